// Registry vocabulary and the two routines every save goes through.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/detail/hide_windows_macros.h"

namespace quorvane {

// Windows error codes the core itself cares about.
constexpr long kErrorSuccess = 0;
constexpr long kErrorFileNotFound = 2;
constexpr long kErrorAccessDenied = 5;
constexpr long kErrorInvalidHandle = 6;
constexpr long kErrorNoMoreItems = 259;

// A key handle as the registry hands it out; 0 means no key.
using RegistryHandle = std::uintptr_t;

enum class RegistryRoot : std::uint32_t {
    HKEY_CURRENT_USER = 0x80000001u,
    HKEY_LOCAL_MACHINE = 0x80000002u,
    HKEY_USERS = 0x80000003u,
};

// Only the types the core writes are named. The underlying type is fixed, so
// any type number the registry reports (REG_BINARY, REG_MULTI_SZ, ...) fits too.
enum class RegistryValueType : std::uint32_t {
    REG_SZ = 1,
    REG_DWORD = 4,
    REG_MULTI_SZ = 7,  // read only: the list of adapters bound to TCP/IP
};

// Bytes handed to the registry exactly as they are, whatever the value's type.
using RegistryBytes = std::vector<std::uint8_t>;

// A text (the usual case), a 16-bit integer (check box states), or bytes
// as they were read (what an undo puts back).
using RegistryData = std::variant<std::string, std::int16_t, RegistryBytes>;

enum class RegistryOperationKind { SetValue, DeleteValue };

struct RegistryOperation {
    RegistryOperationKind kind = RegistryOperationKind::SetValue;
    RegistryRoot root = RegistryRoot::HKEY_LOCAL_MACHINE;
    std::string subKey;
    std::string valueName;
    RegistryValueType valueType = RegistryValueType::REG_SZ;  // SetValue only
    RegistryData data;                                        // SetValue only

    bool operator==(const RegistryOperation&) const = default;
};

// The registry calls the core needs, each returning a Windows error code.
// A failed create or open leaves `key` at 0.
class RegistryStore {
public:
    virtual ~RegistryStore() = default;
    virtual long CreateKey(RegistryHandle root, const std::string& subKey, RegistryHandle& key) = 0;
    virtual long SetValue(RegistryHandle key, const std::string& valueName, RegistryValueType type,
                          const std::vector<std::uint8_t>& data) = 0;
    virtual long FlushKey(RegistryHandle key) = 0;
    virtual long CloseKey(RegistryHandle key) = 0;
    virtual long OpenKey(RegistryHandle root, const std::string& subKey, RegistryHandle& key) = 0;
    virtual long DeleteValue(RegistryHandle key, const std::string& valueName) = 0;
    // Type and bytes of one value, of any type and size; kErrorFileNotFound when
    // it is not there. On failure `type` is 0 and `data` is empty.
    virtual long QueryValue(RegistryHandle key, const std::string& valueName, RegistryValueType& type,
                            std::vector<std::uint8_t>& data) = 0;
    // Whether an open key holds neither values nor sub-keys.
    virtual long IsKeyEmpty(RegistryHandle key, bool& empty) = 0;
    // Removes a key that has no sub-keys (Windows 95 would take them along,
    // so callers make sure there are none).
    virtual long DeleteKey(RegistryHandle root, const std::string& subKey) = 0;
    // The name of an open key's sub-key number `index`, in the registry's
    // order; kErrorNoMoreItems past the last. On failure `name` is empty.
    virtual long SubKeyName(RegistryHandle key, std::uint32_t index, std::string& name) = 0;
};

constexpr RegistryHandle RootHandle(RegistryRoot root) { return static_cast<RegistryHandle>(root); }

// The roots the program knows, with their full names and the short ones the
// preview shows.
struct RootNames {
    RegistryRoot root;
    std::string_view name;          // "HKEY_LOCAL_MACHINE"
    std::string_view abbreviation;  // "HKLM"
};
inline constexpr RootNames kRegistryRoots[] = {
    {RegistryRoot::HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", "HKLM"},
    {RegistryRoot::HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "HKCU"},
    {RegistryRoot::HKEY_USERS, "HKEY_USERS", "HKU"},
};
std::string_view RootName(RegistryRoot root);
std::string_view RootAbbreviation(RegistryRoot root);

// Key and value names are the same to the registry whatever the case of
// their ASCII letters.
bool SameRegistryName(std::string_view a, std::string_view b);

// Decimal reading of a REG_DWORD text: leading zeros stay decimal, a fraction
// rounds half to even, anything unreadable or out of 32-bit range gives 0.
std::int32_t DwordFromText(std::string_view text);

// The exact bytes a write hands to the store; RegistryBytes pass unchanged.
std::vector<std::uint8_t> EncodeRegistryData(RegistryValueType type, const RegistryData& data);

// Both routines return the first error code of their calls (0 when every
// call succeeded). Without a key (a failed create or open) they stop there;
// once the key is open every step runs, so it is always closed.
long WriteRegistryValue(RegistryStore& store, RegistryRoot root, const std::string& subKey,
                        const std::string& valueName, RegistryValueType type, const RegistryData& data);
long DeleteRegistryValue(RegistryStore& store, RegistryRoot root, const std::string& subKey,
                         const std::string& valueName);

// The names of a key's sub-keys, at most `limit` of them; an empty list when
// the key is not there or cannot be read.
std::vector<std::string> SubKeyNames(RegistryStore& store, RegistryRoot root, const std::string& subKey,
                                     std::size_t limit = 1000);

// One value read whole; nothing when the key or value is not there or cannot be read.
struct ReadValue {
    RegistryValueType type{};
    RegistryBytes data;
};
std::optional<ReadValue> ReadStoredValue(RegistryStore& store, RegistryRoot root, const std::string& subKey,
                                         const std::string& valueName);
// The strings of a REG_MULTI_SZ's bytes, up to the empty string that ends
// the list (or the end of the data when that is missing).
std::vector<std::string> MultiStringFromBytes(const RegistryBytes& data);
// A REG_SZ's text up to its first NUL; a REG_DWORD's number, little-endian.
std::string TextFromBytes(const RegistryBytes& data);
std::optional<std::uint32_t> DwordFromBytes(const ReadValue& value);

// Removes a key only while it holds neither values nor sub-keys: an undo's
// way of taking back a key its save made. A key not there counts as done; a
// key that holds anything is left, and that is no failure: it holds what
// others put there.
long DeleteEmptyKey(RegistryStore& store, RegistryRoot root, const std::string& subKey);

// One operation through the matching routine. A delete of a value or key that
// is not there counts as done: the value is gone, as asked. That holds even when
// the registry refuses the delete (a user without write access restoring the
// defaults twice): after a refused delete the key is opened again and read,
// and only a value still there is a failure.
long CarryOut(RegistryStore& store, const RegistryOperation& operation);

}  // namespace quorvane

#include "core/detail/restore_windows_macros.h"
