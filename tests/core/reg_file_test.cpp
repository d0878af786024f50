/*
 * Round-trips registry snapshots through RegFileText and ReadRegFile and pins the REGEDIT4
 * notation written: quoted text, dword, hex and hex(n) lines, '-' for an absent value, and a [key]
 * line before each run of values under one key. Further tests cover order kept when a key recurs,
 * an unreadable value turned into a comment and dropped, and text in the registry editor's looser
 * style read correctly. They also check that each refused input names its line and gives an empty
 * snapshot, and the format of the backup file name.
 */
#include "core/reg_file.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Bytes = RegistryBytes;
// Short aliases keep each case of the tables on one line.
constexpr auto SZ = RegistryValueType::REG_SZ;
constexpr auto DW = RegistryValueType::REG_DWORD;
constexpr auto HKLM = RegistryRoot::HKEY_LOCAL_MACHINE;
constexpr auto HKCU = RegistryRoot::HKEY_CURRENT_USER;
constexpr auto HKU = RegistryRoot::HKEY_USERS;
// The default key for the Present and Absent helpers.
const std::string kMstcp = "System\\CurrentControlSet\\Services\\VxD\\MSTCP";

// Makes a value type from its number, for the types these tests name only by number.
RegistryValueType Type(unsigned number) { return static_cast<RegistryValueType>(number); }

Bytes Text(const std::string& text)
{
    Bytes bytes(text.begin(), text.end());
    // Adds the terminating NUL that text data carries in the registry, so Text("") is one zero
    // byte.
    bytes.push_back(0);
    return bytes;
}

SnapshotValue Present(const std::string& name, RegistryValueType type, Bytes data, RegistryRoot root = HKLM,
                      const std::string& subKey = kMstcp)
{
    return {root, subKey, name, ValueState::Present, type, std::move(data)};
}

SnapshotValue Absent(const std::string& name, RegistryRoot root = HKLM, const std::string& subKey = kMstcp)
{
    // An absent value has no type and no data; in the file it becomes a '-' line that deletes it.
    return {root, subKey, name, ValueState::Absent, {}, {}};
}

TEST(RegFile, EveryValueReadsBackAsItWasWritten)
{
    const struct {
        const char* what;
        SnapshotValue value;
    } cases[] = {
        {"text", Present("DefaultTTL", SZ, Text("64"))},
        {"empty text", Present("Empty", SZ, Text(""))},
        {"quotes and backslashes", Present("Say \"hi\"\\there\\", SZ, Text("C:\\dir\\\"quoted\"\\"))},
        {"= in name and text", Present("a=b", SZ, Text("x=\"y\"=z"))},
        {"high-ANSI bytes", Present("Gr\xFC\xDF" "e \xA9", SZ, Text("caf\xE9 \x80\xFF"))},
        {"DWORD 0", Present("Zero", DW, {0, 0, 0, 0})},
        {"DWORD 0xFFFFFFFF", Present("All", DW, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"DWORD 64208", Present("Window", DW, {0xD0, 0xFA, 0, 0})},
        {"absent", Absent("MaxMTU")},
        {"text without its NUL", Present("Bare", SZ, {'1', '5'})},
        {"text with a NUL inside", Present("Split", SZ, {'a', 0, 'b', 0})},
        {"text with a line break", Present("Lines", SZ, Text("one\r\ntwo"))},
        {"text of no bytes", Present("Nothing", SZ, {})},
        {"DWORD of three bytes", Present("Short", DW, {1, 2, 3})},
        {"binary", Present("Bin", Type(3), {0x00, 0x7F, 0x80, 0xFF})},
        {"empty binary", Present("NoBytes", Type(3), {})},
        {"expandable text", Present("Path", Type(2), Text("%SystemRoot%\\x"))},
        {"multiple texts", Present("Multi", Type(7), {'a', 0, 'b', 0, 0})},
        {"a type above 9", Present("Quad", Type(11), {1, 2, 3, 4, 5, 6, 7, 8})},
        {"long binary over several lines", Present("Long", Type(3), Bytes(300, 0xAB))},
        {"current user", Present("MaxConnectionsPerServer", DW, {10, 0, 0, 0}, HKCU, "Software\\Internet Settings")},
        {"default user", Absent("MaxConnectionsPerServer", HKU, ".DEFAULT\\Software\\Internet Settings")},
    };
    for (const auto& c : cases) {
        // Each case is a snapshot of its own, written and read back. It must compare equal in
        // every field, including root, type and any missing or inner NUL bytes.
        const RegistrySnapshot snapshot = {c.value};
        const RegFileReading reading = ReadRegFile(RegFileText(snapshot));
        EXPECT_TRUE(reading.Read()) << c.what << ": " << reading.problem;
        EXPECT_EQ(reading.snapshot, snapshot) << c.what << "\n" << RegFileText(snapshot);
    }
}

TEST(RegFile, KeepsTheOrderOfValuesOfKeysThatComeBack)
{
    const RegistrySnapshot snapshot = {
        Present("Tcp1323Opts", SZ, Text("3")), Absent("MaxDupAcks", HKLM, kMstcp + "\\Parameters"),
        Present("DefaultTTL", SZ, Text("64")), Absent("MaxConnectionsPerServer", HKCU, "Software\\X"),
        Absent("DefaultMSS", HKU, "Software\\X"),
    };
    // The MSTCP values are split by a value under another key. Read-back order matching the
    // snapshot shows that a key's section is written again when the key comes back, instead of all
    // its values being grouped together.
    EXPECT_EQ(ReadRegFile(RegFileText(snapshot)).snapshot, snapshot);
}

TEST(RegFile, WritesTheRegistryEditorsNotation)
{
    const RegistrySnapshot snapshot = {
        Present("MaxMTU", SZ, Text("1500"), HKLM, "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0000"),
        Present("DefaultRcvWindow", DW, {0xD0, 0xFA, 0, 0}),
        Present("Old", Type(2), {'%', 0}),
        Absent("DefaultMSS"),
        Present("MaxConnectionsPerServer", DW, {10, 0, 0, 0}, HKCU, "Software\\Internet Settings"),
    };
    // DWORD bytes are little-endian, so D0 FA 00 00 is written as dword:0000fad0, in eight
    // lowercase digits. A type 2 value goes out as hex(2) with bytes separated by commas, and the
    // HKCU root is spelled out in full.
    EXPECT_EQ(RegFileText(snapshot),
              "REGEDIT4\r\n"
              "\r\n"
              "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\NetTrans\\0000]\r\n"
              "\"MaxMTU\"=\"1500\"\r\n"
              "\r\n"
              "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\VxD\\MSTCP]\r\n"
              "\"DefaultRcvWindow\"=dword:0000fad0\r\n"
              "\"Old\"=hex(2):25,00\r\n"
              "\"DefaultMSS\"=-\r\n"
              "\r\n"
              "[HKEY_CURRENT_USER\\Software\\Internet Settings]\r\n"
              "\"MaxConnectionsPerServer\"=dword:0000000a\r\n"
              "\r\n");
}

TEST(RegFile, AnUnreadableValueIsLeftOutWithACommentSayingSo)
{
    SnapshotValue unreadable = Absent("SackOpts");
    // The Unreadable state is set after Absent builds the value, since the helpers make only
    // Present or Absent.
    unreadable.state = ValueState::Unreadable;
    const RegistrySnapshot snapshot = {Present("DefaultTTL", SZ, Text("64")), unreadable, Absent("DefaultMSS")};
    const std::string text = RegFileText(snapshot);
    EXPECT_NE(text.find("; \"SackOpts\" could not be read, so it is left out\r\n"), std::string::npos) << text;
    // The read-back snapshot holds only the two readable values, because the comment line yields
    // nothing.
    EXPECT_EQ(ReadRegFile(text).snapshot, (RegistrySnapshot{snapshot[0], snapshot[2]}));
}

TEST(RegFile, ReadsWhatTheRegistryEditorWrites)
{
    // Uses LF line ends, a comment line, a backslash continuation with leading blanks, blanks
    // around '=' and after the text, uppercase hex and a dword of fewer than eight digits, all of
    // which must be accepted.
    const char* text =
        "REGEDIT4\n"
        "; made by hand\n"
        "\n"
        "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\VxD\\MSTCP]\n"
        "\"Bin\"=hex:01,02,\\\n"
        "  AB,cd\n"
        "\"Ttl\" = \"64\"   \n"
        "\"Win\"=dword:FAD0\n";
    const RegFileReading reading = ReadRegFile(text);
    ASSERT_TRUE(reading.Read()) << reading.problem;
    // dword:FAD0 is padded out to four little-endian bytes, D0 FA 00 00, and the bytes on the
    // continuation line join those of the first line.
    EXPECT_EQ(reading.snapshot, (RegistrySnapshot{Present("Bin", Type(3), {1, 2, 0xAB, 0xCD}),
                                                  Present("Ttl", SZ, Text("64")),
                                                  Present("Win", DW, {0xD0, 0xFA, 0, 0})}));
}

TEST(RegFile, WhatCannotBeReadIsNamedWithItsLine)
{
    const std::string key = "[HKEY_LOCAL_MACHINE\\Software\\X]\r\n";
    const struct {
        std::string text;
        const char* problem;
    } cases[] = {
        {"", "line 1: the file is empty"},
        {"\r\n\r\n", "line 1: the file is empty"},
        {"Windows Registry Editor Version 5.00\r\n", "line 1: this is not a REGEDIT4 file"},
        {std::string("\xFF\xFE", 2) + "REGEDIT4", "line 1: this is not a REGEDIT4 file"},
        {"REGEDIT4\r\n\"A\"=\"1\"\r\n", "line 2: a value comes before any key"},
        {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\x]\r\n", "line 2: its key is not under HKEY_LOCAL_MACHINE"},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE]\r\n", "line 2: its key names only a root"},
        {"REGEDIT4\r\n[-HKEY_LOCAL_MACHINE\\x]\r\n", "line 2: it deletes a whole key"},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\x\r\n", "line 2: its key has no closing bracket"},
        {"REGEDIT4\r\n" + key + "@=\"x\"\r\n", "line 3: it sets a key's default value"},
        {"REGEDIT4\r\n" + key + "A=\"1\"\r\n", "line 3: it is not a key, a value or a comment"},
        {"REGEDIT4\r\n" + key + "\"A=\"1\"\r\n", "line 3: its value name is not followed by ="},
        {"REGEDIT4\r\n" + key + "\"A\"=\"1\r\n", "line 3: its text has no closing quote"},
        {"REGEDIT4\r\n" + key + "\"A\"=\"1\"x\r\n", "line 3: something follows its closing quote"},
        {"REGEDIT4\r\n" + key + "\"A\"=dword:123456789\r\n", "line 3: its dword is not a hexadecimal number"},
        {"REGEDIT4\r\n" + key + "\"A\"=dword:\r\n", "line 3: its dword is not a hexadecimal number"},
        {"REGEDIT4\r\n" + key + "\"A\"=hex(x):00\r\n", "line 3: its hex(type) is not written as hex(n):"},
        {"REGEDIT4\r\n" + key + "\"A\"=hex:0,1\r\n", "line 3: its bytes are not two-digit hexadecimal"},
        {"REGEDIT4\r\n" + key + "\"A\"=hex:00,\r\n", "line 3: its bytes are not two-digit hexadecimal"},
        {"REGEDIT4\r\n" + key + "\"A\"=1500\r\n", "line 3: its data is none of"},
        {"REGEDIT4\r\n" + key + "\"A\"=hex:00,\\\r\n", "line 3: its last line ends in a backslash"},
        {"REGEDIT4\r\n" + key + "\"A\"=hex:00,\\\r\n  01\r\n\"B\"=?\r\n", "line 5: its data is none of"},
    };
    for (const auto& c : cases) {
        const RegFileReading reading = ReadRegFile(c.text);
        EXPECT_EQ(reading.problem.rfind(c.problem, 0), 0u) << c.text << "\ngave: " << reading.problem;
        // Any problem leaves the snapshot empty, so a file is taken whole or not at all.
        EXPECT_TRUE(reading.snapshot.empty()) << c.text;
    }
}

TEST(BackupFileName, HoldsTheDateAndTimeInSortableOrder)
{
    // Every field is zero-padded to a fixed width, so the names sort in time order.
    EXPECT_EQ(BackupFileName(2026, 5, 4, 9, 3, 7), "Quorvane backup 2026-05-04 09-03-07.reg");
    EXPECT_EQ(BackupFileName(1999, 12, 31, 23, 59, 59), "Quorvane backup 1999-12-31 23-59-59.reg");
}

}  // namespace
}  // namespace quorvane
