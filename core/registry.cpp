/*
 * Carries out registry operations through a RegistryStore and decodes what comes back. Every
 * routine returns the store's Windows error codes. Data is first turned into the exact bytes a
 * value holds: a text, a 16-bit number or raw bytes. A routine that opens or creates a key closes
 * it on every path past a successful open. CarryOut picks the write or delete routine for one
 * RegistryOperation, and a delete counts as done whenever the value is known to be gone. Root
 * names come from a lookup in the kRegistryRoots table.
 */
#include "core/registry.h"

#include "core/number_text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quorvane {

namespace {

// Linear search of kRegistryRoots. A RegistryRoot cast from a number not in the table gives null,
// which RootName and RootAbbreviation turn into "?".
const RootNames* NamesOf(RegistryRoot root)
{
    for (const auto& names : kRegistryRoots)
        if (names.root == root) return &names;
    return nullptr;
}

}  // namespace

std::string_view RootName(RegistryRoot root)
{
    const RootNames* names = NamesOf(root);
    return names ? names->name : "?";
}

std::string_view RootAbbreviation(RegistryRoot root)
{
    const RootNames* names = NamesOf(root);
    return names ? names->abbreviation : "?";
}

bool SameRegistryName(std::string_view a, std::string_view b)
{
    // Only ASCII A-Z are folded, by adding 32. ANSI letters above 127 must match byte for byte.
    // The sizes are compared first, so std::equal never reads past the end of b.
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

std::int32_t DwordFromText(std::string_view text)
{
    const auto written = ReadNumber(text, {.blanks = true, .sign = true, .fraction = true});
    if (!written) return 0;
    // Magnitudes beyond this are out of range whatever the sign; stop growing.
    constexpr std::int64_t kCap = std::int64_t{1} << 32;
    auto magnitude = static_cast<std::int64_t>(DigitsValue(written->digits, 10, kCap));
    if (const std::string_view fraction = written->fraction; !fraction.empty()) {
        const char first = fraction.front();
        const bool restNonZero = fraction.find_first_not_of('0', 1) != std::string_view::npos;
        // Rounding works on the magnitude, so negatives round the same way as positives. "2.5"
        // stays 2 (even), "3.5" gives 4, "2.51" gives 3, and "-2.7" gives magnitude 3 and so -3.
        const bool roundUp = first > '5' || (first == '5' && (restNonZero || magnitude % 2 == 1));
        // The min keeps a rounded magnitude at the cap, so it still fails the range test below.
        if (roundUp) magnitude = std::min(kCap, magnitude + 1);
    }
    const std::int64_t value = written->negative ? -magnitude : magnitude;
    // "-2147483648" fits and is returned. "2147483648" has magnitude 2^31, is above the maximum,
    // and gives 0.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(value);
}

std::vector<std::uint8_t> EncodeRegistryData(RegistryValueType type, const RegistryData& data)
{
    if (const auto* bytes = std::get_if<RegistryBytes>(&data)) return *bytes;
    if (type == RegistryValueType::REG_DWORD) {
        // An int16 is sign-extended: -1 becomes bits 0xFFFFFFFF, so the four bytes are FF FF FF
        // FF. 300 gives 2C 01 00 00, lowest byte first.
        const std::int32_t number = std::holds_alternative<std::int16_t>(data)
                                        ? std::get<std::int16_t>(data)
                                        : DwordFromText(std::get<std::string>(data));
        const auto bits = static_cast<std::uint32_t>(number);
        return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    }
    // Texts are already in the ANSI code page; they pass through byte for byte.
    const std::string text = std::holds_alternative<std::int16_t>(data)
                                 ? std::to_string(std::get<std::int16_t>(data))
                                 : std::get<std::string>(data);
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // The terminating NUL is part of the value's bytes: "ab" is written as 3 bytes, 61 62 00.
    bytes.push_back(0);
    return bytes;
}

namespace {

// Keeps the first failure of a routine's calls.
struct FirstError {
    long code = kErrorSuccess;
    void operator()(long result)
    {
        // Once a failure is recorded, later results are ignored, but the calls themselves still
        // run.
        if (code == kErrorSuccess) code = result;
    }
};

}  // namespace

long WriteRegistryValue(RegistryStore& store, RegistryRoot root, const std::string& subKey,
                        const std::string& valueName, RegistryValueType type, const RegistryData& data)
{
    RegistryHandle key = 0;
    // Create rather than open, so a write works whether or not the key exists. The delete routine
    // below only opens, so a delete never makes a key.
    const long created = store.CreateKey(RootHandle(root), subKey, key);
    if (created != kErrorSuccess) return created;
    FirstError error;
    error(store.SetValue(key, valueName, type, EncodeRegistryData(type, data)));
    error(store.FlushKey(key));
    error(store.CloseKey(key));
    return error.code;
}

long DeleteRegistryValue(RegistryStore& store, RegistryRoot root, const std::string& subKey,
                         const std::string& valueName)
{
    RegistryHandle key = 0;
    const long opened = store.OpenKey(RootHandle(root), subKey, key);
    if (opened != kErrorSuccess) return opened;
    FirstError error;
    error(store.DeleteValue(key, valueName));
    error(store.CloseKey(key));
    return error.code;
}

namespace {

// Only a clear "not there" counts; a read that fails otherwise proves nothing.
bool ValueIsAbsent(RegistryStore& store, const RegistryOperation& operation)
{
    RegistryHandle key = 0;
    const long opened = store.OpenKey(RootHandle(operation.root), operation.subKey, key);
    if (opened == kErrorFileNotFound) return true;
    if (opened != kErrorSuccess) return false;
    RegistryValueType type{};
    std::vector<std::uint8_t> data;
    const long read = store.QueryValue(key, operation.valueName, type, data);
    // The close result is ignored. Only the query decides the answer, and a missing key already
    // counted as absent above.
    store.CloseKey(key);
    return read == kErrorFileNotFound;
}

}  // namespace

std::vector<std::string> SubKeyNames(RegistryStore& store, RegistryRoot root, const std::string& subKey,
                                     std::size_t limit)
{
    std::vector<std::string> names;
    RegistryHandle key = 0;
    if (store.OpenKey(RootHandle(root), subKey, key) != kErrorSuccess) return names;
    std::string name;
    // The loop stops at the limit or at the first call that does not succeed: kErrorNoMoreItems,
    // or any error part-way. The names gathered before that are still returned.
    for (std::uint32_t index = 0; names.size() < limit && store.SubKeyName(key, index, name) == kErrorSuccess; ++index)
        names.push_back(name);
    store.CloseKey(key);
    return names;
}

std::optional<ReadValue> ReadStoredValue(RegistryStore& store, RegistryRoot root, const std::string& subKey,
                                         const std::string& valueName)
{
    RegistryHandle key = 0;
    if (store.OpenKey(RootHandle(root), subKey, key) != kErrorSuccess) return std::nullopt;
    ReadValue value;
    const long read = store.QueryValue(key, valueName, value.type, value.data);
    store.CloseKey(key);
    // Any failure gives nothing, so "not there" and "access denied" cannot be told apart here.
    if (read != kErrorSuccess) return std::nullopt;
    return value;
}

std::vector<std::string> MultiStringFromBytes(const RegistryBytes& data)
{
    std::vector<std::string> strings;
    std::string current;
    for (const std::uint8_t byte : data) {
        if (byte != 0) {
            current.push_back(static_cast<char>(byte));
            continue;
        }
        // An empty string ends the list. "a\0b\0\0" gives {"a","b"}, "a\0\0b\0" gives {"a"}, and
        // data starting with NUL gives an empty list.
        if (current.empty()) return strings;
        strings.push_back(std::move(current));
        current.clear();
    }
    // A last string with no NUL after it is kept: "a\0b" gives {"a","b"}.
    if (!current.empty()) strings.push_back(std::move(current));
    return strings;
}

std::string TextFromBytes(const RegistryBytes& data)
{
    std::string text(data.begin(), data.end());
    // With no NUL, find returns npos and substr keeps the whole data.
    return text.substr(0, text.find('\0'));
}

std::optional<std::uint32_t> DwordFromBytes(const ReadValue& value)
{
    // Any other type, or any size but 4, gives nothing. The bytes 2C 01 00 00 give 300.
    if (value.type != RegistryValueType::REG_DWORD || value.data.size() != 4) return std::nullopt;
    return std::uint32_t{value.data[0]} | std::uint32_t{value.data[1]} << 8 | std::uint32_t{value.data[2]} << 16 |
           std::uint32_t{value.data[3]} << 24;
}

long DeleteEmptyKey(RegistryStore& store, RegistryRoot root, const std::string& subKey)
{
    RegistryHandle key = 0;
    const long opened = store.OpenKey(RootHandle(root), subKey, key);
    if (opened == kErrorFileNotFound) return kErrorSuccess;
    if (opened != kErrorSuccess) return opened;
    bool empty = false;
    const long asked = store.IsKeyEmpty(key, empty);
    // The key is closed before the delete, which names it by path from the root rather than by
    // handle.
    store.CloseKey(key);
    if (asked != kErrorSuccess) return asked;
    if (!empty) return kErrorSuccess;
    const long deleted = store.DeleteKey(RootHandle(root), subKey);
    // A key that vanished between the check and the delete counts as deleted.
    return deleted == kErrorFileNotFound ? kErrorSuccess : deleted;
}

long CarryOut(RegistryStore& store, const RegistryOperation& operation)
{
    // Every kind other than SetValue is handled as a delete.
    if (operation.kind == RegistryOperationKind::SetValue)
        return WriteRegistryValue(store, operation.root, operation.subKey, operation.valueName,
                                  operation.valueType, operation.data);
    const long result = DeleteRegistryValue(store, operation.root, operation.subKey, operation.valueName);
    if (result == kErrorSuccess || result == kErrorFileNotFound) return kErrorSuccess;
    // Any other delete failure is checked again against the registry. Only a value still readable
    // there, or a check that fails for another reason, returns the original error.
    return ValueIsAbsent(store, operation) ? kErrorSuccess : result;
}

}  // namespace quorvane
