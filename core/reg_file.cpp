/*
 * Writes registry snapshots as REGEDIT4 text, reads such text back, and builds backup file names
 * and messages. RegFileText puts a key header before each run of values that share a root and
 * sub-key. ValueLine writes each value as quoted text, a dword or a wrapped hex list. ReadRegFile
 * joins lines continued by a backslash, requires the REGEDIT4 header before anything else, and
 * remembers the last key header for the values below it. It reads each value with TakeQuoted and
 * ReadData; any problem empties the snapshot and names the first physical line of that logical
 * line.
 */
#include "core/reg_file.h"

#include "core/number_text.h"

#include <optional>

namespace quorvane {

namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kLineEnd = "\r\n";
// Hex lists are wrapped before this column, as the registry editor does.
constexpr std::size_t kLineWidth = 76;
// The binary type: HexPrefix writes it as a bare hex:, and ReadData maps hex: back to it.
constexpr auto kBinary = static_cast<RegistryValueType>(3);


// In the .reg notation: a backslash or quote inside takes a backslash before it.
std::string RegQuoted(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        // For example a\b"c is written "a\\b\"c"; TakeQuoted undoes exactly these two escapes.
        if (c == '\\' || c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// A text the quoted notation keeps exactly: one NUL, at the end, and no line
// break, which would end the line early.
bool PlainText(const RegistryBytes& data)
{
    // ReadData appends one NUL to every quoted text. So only data that ends in exactly one NUL,
    // with none before it, round-trips as a quoted string; anything else goes out as a hex list.
    if (data.empty() || data.back() != 0) return false;
    for (std::size_t i = 0; i + 1 < data.size(); ++i)
        if (data[i] == 0 || data[i] == '\r' || data[i] == '\n') return false;
    return true;
}

// Lower-case hexadecimal, at least `digits` long. (printf would bring its
// whole formatting machinery into the program.)
std::string Hex(std::uint32_t number, std::size_t digits)
{
    constexpr char kDigits[] = "0123456789abcdef";
    char text[8];
    std::size_t start = sizeof text;
    do {
        text[--start] = kDigits[number & 15];
        number >>= 4;
    } while (number != 0);
    while (sizeof text - start < digits && start > 0) text[--start] = '0';
    return std::string(text + start, text + sizeof text);
}

std::string HexPrefix(RegistryValueType type)
{
    if (type == kBinary) return "hex:";
    // The type number is written in unpadded hexadecimal, so a type of 18 becomes hex(12):.
    return "hex(" + Hex(static_cast<std::uint32_t>(type), 1) + "):";
}

std::string HexList(std::string line, const RegistryBytes& data)
{
    std::string text;
    for (std::size_t i = 0; i < data.size(); ++i) {
        line += Hex(data[i], 2);
        // The last byte takes no comma and never starts a wrap, so a value never ends in a
        // continuation backslash.
        if (i + 1 == data.size()) break;
        line += ',';
        // The first line's length includes the quoted name and prefix passed in. A wrapped line
        // ends in ",\", and the next one starts with two blanks, which the reader strips.
        if (line.size() >= kLineWidth) {
            text += line + "\\" + std::string(kLineEnd);
            line = "  ";
        }
    }
    return text + line;
}

std::string ValueLine(const SnapshotValue& value)
{
    const std::string name = RegQuoted(value.valueName) + '=';
    if (value.state == ValueState::Absent) return name + '-';
    const auto& data = value.data;
    if (value.type == RegistryValueType::REG_SZ && PlainText(data))
        return name + RegQuoted(std::string_view(reinterpret_cast<const char*>(data.data()), data.size() - 1));
    if (value.type == RegistryValueType::REG_DWORD && data.size() == 4)
        return name + "dword:" +
               Hex(data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24, 8);
    // Anything else, including a DWORD that is not four bytes long, keeps its exact bytes as a hex
    // list.
    return HexList(name + HexPrefix(value.type), data);
}

// Reading ------------------------------------------------------------------

// Hexadecimal digits only, at most `most` of them.
std::optional<std::uint32_t> HexNumber(std::string_view digits, std::size_t most = 8)
{
    // The form is base 16 with no blanks or sign, and the digits must be the whole text.
    const auto written = ReadNumber(digits, {.base = 16});
    // The length limit counts leading zeros too, so "000000001" fails when eight digits are
    // allowed.
    if (!written || digits.size() > most) return std::nullopt;
    return static_cast<std::uint32_t>(DigitsValue(written->digits, 16, std::uint64_t{1} << 32));
}

std::string_view TrimmedRight(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::string_view TrimmedLeft(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

// A quoted text at the start of `text`, which is left just past its closing quote.
std::optional<std::string> TakeQuoted(std::string_view& text)
{
    if (text.empty() || text.front() != '"') return std::nullopt;
    std::string result;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            text.remove_prefix(i + 1);
            return result;
        }
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"')) ++i;
        result += text[i];
    }
    // With no closing quote, `text` is left as it was.
    return std::nullopt;
}

std::optional<RegistryBytes> HexBytes(std::string_view list)
{
    RegistryBytes bytes;
    // An empty list, as in "hex:", reads as no bytes.
    list = TrimmedLeft(TrimmedRight(list));
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view item = TrimmedLeft(TrimmedRight(list.substr(0, comma)));
        const auto byte = HexNumber(item, 2);
        // Each item must be exactly two hex digits, so "f" and "0ff" are both refused.
        if (!byte || item.size() != 2) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(*byte));
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
        if (TrimmedLeft(list).empty()) return std::nullopt;  // a comma with nothing after it
    }
    return bytes;
}

// The data after "=": fills state, type and bytes, or says what is wrong.
std::string ReadData(std::string_view data, SnapshotValue& value)
{
    data = TrimmedRight(data);
    // A lone - marks a value that the file deletes.
    if (data == "-") {
        value.state = ValueState::Absent;
        return "";
    }
    value.state = ValueState::Present;
    if (!data.empty() && data.front() == '"') {
        const auto text = TakeQuoted(data);
        if (!text) return "its text has no closing quote";
        if (!data.empty()) return "something follows its closing quote";
        value.type = RegistryValueType::REG_SZ;
        value.data.assign(text->begin(), text->end());
        // The NUL that ValueLine dropped when writing the text.
        value.data.push_back(0);
        return "";
    }
    if (data.starts_with("dword:")) {
        const auto number = HexNumber(data.substr(6));
        if (!number) return "its dword is not a hexadecimal number of at most 8 digits";
        value.type = RegistryValueType::REG_DWORD;
        // Stored little-endian, the reverse of ValueLine: dword:00000201 gives 01 02 00 00.
        value.data = {static_cast<std::uint8_t>(*number), static_cast<std::uint8_t>(*number >> 8),
                      static_cast<std::uint8_t>(*number >> 16), static_cast<std::uint8_t>(*number >> 24)};
        return "";
    }
    std::string_view list;
    if (data.starts_with("hex:")) {
        value.type = kBinary;
        list = data.substr(4);
    } else if (data.starts_with("hex(")) {
        const std::size_t close = data.find("):");
        // The type number runs from "hex(" up to "):", in at most eight hex digits; "hex(2):41,00"
        // gives type 2 and bytes 41 00.
        const auto type = close == std::string_view::npos ? std::nullopt : HexNumber(data.substr(4, close - 4));
        if (!type) return "its hex(type) is not written as hex(n):";
        value.type = static_cast<RegistryValueType>(*type);
        list = data.substr(close + 2);
    } else {
        return "its data is none of \"text\", dword:, hex: or -";
    }
    const auto bytes = HexBytes(list);
    if (!bytes) return "its bytes are not two-digit hexadecimal numbers separated by commas";
    value.data = *bytes;
    return "";
}

// "[HKEY_...\sub\key]": the root and the sub-key, or what is wrong.
std::string ReadKey(std::string_view line, SnapshotValue& key)
{
    if (line.back() != ']') return "its key has no closing bracket";
    line = line.substr(1, line.size() - 2);
    if (!line.empty() && line.front() == '-') return "it deletes a whole key, which no backup does";
    const std::size_t slash = line.find('\\');
    const std::string_view root = line.substr(0, slash);
    // The root must match a kRegistryRoots name exactly, case included, and a non-empty sub-key
    // must follow the backslash.
    for (const auto& candidate : kRegistryRoots)
        if (candidate.name == root) {
            if (slash == std::string_view::npos || slash + 1 == line.size()) return "its key names only a root";
            key.root = candidate.root;
            key.subKey = std::string(line.substr(slash + 1));
            return "";
        }
    return "its key is not under HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER or HKEY_USERS";
}

}  // namespace

std::string RegFileText(const RegistrySnapshot& snapshot)
{
    std::string text = std::string(kHeader) + std::string(kLineEnd);
    const SnapshotValue* previous = nullptr;
    for (const auto& value : snapshot) {
        // A header is written whenever the root or sub-key differs from the value before, so
        // values of one key that are not adjacent get the header again.
        if (!previous || previous->root != value.root || previous->subKey != value.subKey) {
            text += std::string(kLineEnd) + '[' + std::string(RootName(value.root)) + '\\' + value.subKey + ']';
            text += kLineEnd;
        }
        previous = &value;
        if (value.state == ValueState::Unreadable)
            text += "; " + RegQuoted(value.valueName) + " could not be read, so it is left out";
        else
            text += ValueLine(value);
        text += kLineEnd;
    }
    return text + std::string(kLineEnd);
}

RegFileReading ReadRegFile(std::string_view text)
{
    RegFileReading reading;
    std::optional<SnapshotValue> key;  // root and sub-key of the values that follow
    bool headerSeen = false;
    int lineNumber = 0;
    // Clears whatever was read, so a failed reading never holds part of the file, and returns a
    // copy for ReadRegFile to return.
    auto fail = [&](int line, const std::string& what) {
        reading.snapshot.clear();
        reading.problem = "line " + std::to_string(line) + ": " + what;
        return reading;
    };

    while (!text.empty()) {
        // One logical line: a hex list may go on over lines that end in a backslash.
        const int firstLine = ++lineNumber;
        std::string line;
        for (;;) {
            const std::size_t end = text.find('\n');
            std::string_view physical = TrimmedRight(text.substr(0, end));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            // Continuation lines lose their leading blanks, such as the two blanks HexList indents
            // with.
            if (!line.empty()) physical = TrimmedLeft(physical);
            if (physical.empty() || physical.back() != '\\') {
                line += physical;
                break;
            }
            // The backslash is dropped, and the next physical line is appended to this one.
            line += physical.substr(0, physical.size() - 1);
            // A backslash on the file's last line has nothing to continue with.
            if (text.empty()) return fail(firstLine, "its last line ends in a backslash");
            ++lineNumber;
        }

        const std::string_view content = TrimmedLeft(line);
        if (!headerSeen) {
            // Blank lines may come before the header; the first other line must read REGEDIT4,
            // blanks aside.
            if (content.empty()) continue;
            if (content != kHeader) return fail(firstLine, "this is not a REGEDIT4 file");
            headerSeen = true;
            continue;
        }
        // Comments include the lines RegFileText writes for unreadable values.
        if (content.empty() || content.front() == ';') continue;
        if (content.front() == '[') {
            SnapshotValue header;
            if (auto problem = ReadKey(content, header); !problem.empty()) return fail(firstLine, problem);
            key = header;
            continue;
        }
        if (content.front() == '@') return fail(firstLine, "it sets a key's default value, which no backup does");
        if (content.front() != '"') return fail(firstLine, "it is not a key, a value or a comment");
        if (!key) return fail(firstLine, "a value comes before any key");
        std::string_view rest = content;
        // The value starts as a copy of the current key, carrying its root and sub-key.
        SnapshotValue value = *key;
        const auto name = TakeQuoted(rest);
        if (!name) return fail(firstLine, "its value name has no closing quote");
        rest = TrimmedLeft(rest);
        if (rest.empty() || rest.front() != '=') return fail(firstLine, "its value name is not followed by =");
        value.valueName = *name;
        if (auto problem = ReadData(TrimmedLeft(rest.substr(1)), value); !problem.empty())
            return fail(firstLine, problem);
        reading.snapshot.push_back(std::move(value));
    }
    if (!headerSeen) return fail(1, "the file is empty");
    return reading;
}

std::string HexNotation(RegistryValueType type, const RegistryBytes& data)
{
    // Uses the same notation as a value's data in a .reg file, but on one line and without a name:
    // hex:0a,ff for binary bytes 0a and ff.
    std::string text = HexPrefix(type);
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i) text += ',';
        text += Hex(data[i], 2);
    }
    return text;
}

std::string ZeroPadded(int number, std::size_t digits)
{
    std::string text = std::to_string(number);
    // Pads but never cuts: 12345 with four digits stays 12345.
    return text.size() < digits ? std::string(digits - text.size(), '0') + text : text;
}

std::string BackupFileName(int year, int month, int day, int hour, int minute, int second)
{
    const auto padded = ZeroPadded;
    // Each field is zero-padded, and the time fields are joined by hyphens.
    return "Quorvane backup " + padded(year, 4) + '-' + padded(month, 2) + '-' + padded(day, 2) + ' ' +
           padded(hour, 2) + '-' + padded(minute, 2) + '-' + padded(second, 2) + ".reg";
}

std::string BackupSavedText(std::string_view path)
{
    return "The current values were saved to\r\n\r\n" + std::string(path) +
           "\r\n\r\nTo put them back, merge this file with the Registry Editor (double-click it).";
}

std::string BackupNotWrittenText(std::string_view path, std::string_view errorText)
{
    return "The backup could not be written to\r\n\r\n" + std::string(path) + "\r\n\r\n" + std::string(errorText) +
           "\r\n\r\nNothing was changed. Please choose another folder or name.";
}

std::string BackupNotReadBackText(std::string_view path, std::string_view problem)
{
    return "The backup written to\r\n\r\n" + std::string(path) + "\r\n\r\ncould not be read back as written (" +
           std::string(problem) +
           "), so it has been removed. Nothing in the registry was changed. Please choose another folder.";
}

}  // namespace quorvane
