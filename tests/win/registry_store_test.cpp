// The Win32 store against the real registry (Wine's, in the test prefix).
#include "core/registry.h"
#include "core/save_report.h"
#include "info/sys_info.h"
#include "platform/win32_registry_store.h"
#include "tests/win/machine_registry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <optional>

namespace quorvane {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Drives Win32RegistryStore and the free functions built on it (WriteRegistryValue,
// DeleteRegistryValue, CarryOut, RunPlan, DeleteEmptyKey, SubKeyNames, ReadStoredValue) against
// the real registry. Each result is then checked with raw Win32 calls rather than through the
// store: Read, ValueCount and KeyExists are those separate readers. Win32StoreTest deletes its
// scratch keys under the current user and one machine key both before and after each test, so one
// test's leftovers do not reach the next. ReadOnlyKeyTest builds a machine key others may only
// read, to see how a plan of deletes behaves when the registry refuses them.
const auto SZ = static_cast<RegistryValueType>(REG_SZ);
const auto DW = static_cast<RegistryValueType>(REG_DWORD);
// The store's type and root enums take the Win32 numbers: REG_SZ and REG_DWORD cast straight
// through, and 0x80000002 and 0x80000001 are the values of HKEY_LOCAL_MACHINE and
// HKEY_CURRENT_USER.
const auto HKLM = static_cast<RegistryRoot>(0x80000002u);
const auto HKCU = static_cast<RegistryRoot>(0x80000001u);

// A value as the registry holds it, type and raw bytes; the defaulted == lets one EXPECT_EQ
// compare a read with an expected pair.
struct Stored {
    DWORD type;
    Bytes data;
    bool operator==(const Stored&) const = default;
};

// Opens the key with read access only and queries into a 64-byte buffer; RegQueryValueExA sets
// size to the bytes actually stored, and the vector is cut to that. A missing key, a missing value
// or a value over 64 bytes makes the query fail, and each comes back as nullopt.
std::optional<Stored> Read(HKEY root, const char* subKey, const char* name)
{
    HKEY key;
    if (RegOpenKeyExA(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    Stored stored{0, Bytes(64)};
    DWORD size = static_cast<DWORD>(stored.data.size());
    const LONG result = RegQueryValueExA(key, name, nullptr, &stored.type, stored.data.data(), &size);
    // The key is closed before the result is checked, so neither path leaves it open.
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return std::nullopt;
    stored.data.resize(size);
    return stored;
}

// Counts the values held directly in the key, not in its sub-keys; a key that cannot be opened
// counts as 0, and since the query's result is not checked a failed query also leaves 0.
DWORD ValueCount(HKEY root, const char* subKey)
{
    HKEY key;
    DWORD values = 0;
    if (RegOpenKeyExA(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(key);
    return values;
}

bool KeyExists(HKEY root, const char* subKey)
{
    HKEY key;
    if (RegOpenKeyExA(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

class Win32StoreTest : public testing::Test {
protected:
    static constexpr char kScratch[] = "Software\\Quorvane Tests";
    static constexpr char kNetTrans7[] = "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0007";

    // Cleaning before each test as well as after clears what an aborted earlier run left behind.
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    // RegDeleteKeyA removes only a key without sub-keys, so the nested scratch keys go deepest
    // first and the scratch root last; failures for keys that are not there are ignored.
    static void Clean()
    {
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kNetTrans7);
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Quorvane Tests\\Deep\\Er");
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Quorvane Tests\\Deep");
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Quorvane Tests\\{A1}");
        RegDeleteKeyA(HKEY_CURRENT_USER, kScratch);
    }

    Win32RegistryStore store;
};

TEST_F(Win32StoreTest, WriteCreatesTheMissingKeyWithOnlyThatValue)
{
    // The test only means something if the machine key starts absent, so it stops here otherwise.
    ASSERT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kNetTrans7));
    EXPECT_EQ(WriteRegistryValue(store, HKLM, kNetTrans7, "MaxMTU", SZ, std::string("1500")), 0);
    // REG_SZ data is stored with its terminating NUL: the text 1500 becomes five bytes, 31 35 30
    // 30 00.
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kNetTrans7, "MaxMTU"), (Stored{REG_SZ, {0x31, 0x35, 0x30, 0x30, 0x00}}));
    // A single value shows the write created the key without putting anything beside it.
    EXPECT_EQ(ValueCount(HKEY_LOCAL_MACHINE, kNetTrans7), 1u);
}

TEST_F(Win32StoreTest, WritesTheExactBytes)
{
    const struct {
        const char* name;
        RegistryValueType type;
        RegistryData data;
        Stored expected;
    } cases[] = {
        {"Twenty", DW, std::string("00000020"), {REG_DWORD, {0x14, 0, 0, 0}}},
        {"Window", DW, std::string("256960"), {REG_DWORD, {0xC0, 0xEB, 0x03, 0x00}}},
        {"Check", SZ, std::int16_t{1}, {REG_SZ, {0x31, 0x00}}},
        {"Zero", DW, std::int16_t{0}, {REG_DWORD, {0, 0, 0, 0}}},
        {"EmptyText", SZ, std::string(""), {REG_SZ, {0x00}}},
        {"EmptyNumber", DW, std::string(""), {REG_DWORD, {0, 0, 0, 0}}},
        {"Garbage", DW, std::string("fast"), {REG_DWORD, {0, 0, 0, 0}}},
    };
    // Each case is converted by its declared registry type, not by the C++ type of its data:
    // "00000020" as a DWORD is decimal 20, stored 14 00 00 00; "256960" is 0x0003EBC0, stored C0
    // EB 03 00; the number 1 as REG_SZ becomes the text 1; empty or non-numeric text as a DWORD
    // stores 0.
    for (const auto& c : cases) {
        EXPECT_EQ(WriteRegistryValue(store, HKCU, kScratch, c.name, c.type, c.data), 0) << c.name;
        EXPECT_EQ(Read(HKEY_CURRENT_USER, kScratch, c.name), c.expected) << c.name;
    }
}

TEST_F(Win32StoreTest, RewritingReplacesDataAndType)
{
    WriteRegistryValue(store, HKCU, kScratch, "DefaultRcvWindow", SZ, std::string("261360"));
    // Writing the same name as a DWORD replaces the string rather than adding a second value:
    // 261360 is 0x0003FCF0, stored F0 FC 03 00.
    WriteRegistryValue(store, HKCU, kScratch, "DefaultRcvWindow", DW, std::string("261360"));
    EXPECT_EQ(Read(HKEY_CURRENT_USER, kScratch, "DefaultRcvWindow"), (Stored{REG_DWORD, {0xF0, 0xFC, 0x03, 0x00}}));
    WriteRegistryValue(store, HKCU, kScratch, "DefaultRcvWindow", SZ, std::string("2144"));
    // Back to text replaces the type again; one value after three writes shows no copy is left.
    EXPECT_EQ(Read(HKEY_CURRENT_USER, kScratch, "DefaultRcvWindow"), (Stored{REG_SZ, {'2', '1', '4', '4', 0}}));
    EXPECT_EQ(ValueCount(HKEY_CURRENT_USER, kScratch), 1u);
}

TEST_F(Win32StoreTest, CreatesEveryMissingParent)
{
    // Neither Deep nor Er exists before this write, so both levels must be created by the one
    // call.
    EXPECT_EQ(WriteRegistryValue(store, HKCU, "Software\\Quorvane Tests\\Deep\\Er", "V", SZ, std::string("1")), 0);
    EXPECT_TRUE(Read(HKEY_CURRENT_USER, "Software\\Quorvane Tests\\Deep\\Er", "V"));
}

TEST_F(Win32StoreTest, DeletesValuesAndMissingOnesAreHarmless)
{
    WriteRegistryValue(store, HKCU, kScratch, "Gone", SZ, std::string("1"));
    WriteRegistryValue(store, HKCU, kScratch, "Kept", SZ, std::string("1"));
    EXPECT_EQ(CarryOut(store, {RegistryOperationKind::DeleteValue, HKCU, kScratch, "Gone"}), 0);
    EXPECT_FALSE(Read(HKEY_CURRENT_USER, kScratch, "Gone"));

    // Called directly, deleting a value that is gone, or one under a key that is missing, returns
    // ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(DeleteRegistryValue(store, HKCU, kScratch, "Gone"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DeleteRegistryValue(store, HKCU, "Software\\Quorvane Tests\\Missing", "Gone"), ERROR_FILE_NOT_FOUND);
    // Yet the same operation inside a plan counts as done, and deleting from a missing key does
    // not create it.
    EXPECT_EQ(CarryOut(store, {RegistryOperationKind::DeleteValue, HKCU, "Software\\Quorvane Tests\\Missing", "Gone"}),
              0);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Quorvane Tests\\Missing"));
    EXPECT_EQ(ValueCount(HKEY_CURRENT_USER, kScratch), 1u);
}

// An undo takes back the keys its save made through DeleteEmptyKey: only a
// key that holds nothing goes, and one that holds anything stays without failure.
TEST_F(Win32StoreTest, DeleteEmptyKeyRemovesOnlyAKeyThatHoldsNothing)
{
    const std::string deep = "Software\\Quorvane Tests\\Deep";
    WriteRegistryValue(store, HKCU, deep + "\\Er", "V", SZ, std::string("1"));
    const auto removeEmpty = [this](const std::string& subKey) { return DeleteEmptyKey(store, HKCU, subKey); };
    EXPECT_EQ(removeEmpty(deep + "\\Er"), 0) << "a value: left, no failure";
    EXPECT_EQ(removeEmpty(deep), 0) << "a sub-key: left, no failure";
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Quorvane Tests\\Deep\\Er"));

    // With V gone the order matters: Er must go before Deep, since Deep still holds Er until then.
    EXPECT_EQ(DeleteRegistryValue(store, HKCU, deep + "\\Er", "V"), 0);
    EXPECT_EQ(removeEmpty(deep + "\\Er"), 0);
    EXPECT_EQ(removeEmpty(deep), 0);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Quorvane Tests\\Deep"));
    EXPECT_EQ(removeEmpty(deep), 0) << "a key not there is gone, as asked";
    // The scratch root above Deep stays, since only the named key is removed.
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kScratch));
}

TEST_F(Win32StoreTest, QueryReadsAnyTypeAndSizeAndReportsMissingValues)
{
    HKEY key;
    // The values are written with raw Win32 calls so that the store's reading side is checked on
    // its own.
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, kScratch, &key), ERROR_SUCCESS);
    const struct {
        const char* name;
        DWORD type;
        Bytes data;
    } cases[] = {
        {"Text", REG_SZ, {'1', '5', '0', '0', 0}},
        {"Number", REG_DWORD, {0xC0, 0xEB, 0x03, 0x00}},
        {"Binary", REG_BINARY, {0xDE, 0xAD, 0xBE, 0xEF}},
        {"Lines", REG_MULTI_SZ, {'a', 0, 'b', 0, 0}},
        {"Quad", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"Empty", REG_BINARY, {}},
        {"Large", REG_BINARY, Bytes(5000, 0x5A)},
    };
    // Large, at 5000 bytes, and Empty, at none, check that QueryValue sizes its buffer from the
    // stored value rather than from a fixed length.
    for (const auto& c : cases)
        ASSERT_EQ(RegSetValueExA(key, c.name, 0, c.type, c.data.data(), static_cast<DWORD>(c.data.size())),
                  ERROR_SUCCESS)
            << c.name;
    RegCloseKey(key);

    RegistryHandle opened = 0;
    ASSERT_EQ(store.OpenKey(RootHandle(HKCU), kScratch, opened), 0);
    for (const auto& c : cases) {
        RegistryValueType type{};
        // Starting from one byte (9) shows QueryValue replaces the vector's contents rather than
        // appending to them.
        Bytes data{9};
        EXPECT_EQ(store.QueryValue(opened, c.name, type, data), 0) << c.name;
        EXPECT_EQ(static_cast<DWORD>(type), c.type) << c.name;
        EXPECT_EQ(data, c.data) << c.name;
    }
    RegistryValueType type = SZ;
    Bytes data{9};
    // A missing value reports ERROR_FILE_NOT_FOUND and resets both outputs: type to 0 though it
    // came in as REG_SZ, and data to empty.
    EXPECT_EQ(store.QueryValue(opened, "Missing", type, data), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(static_cast<DWORD>(type), 0u);
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(store.CloseKey(opened), 0);
}

using test::AllowEveryone;

// A machine key everyone may read but nobody may change, as a user who is not
// an administrator sees the keys Quorvane tunes. The fixture's own handle was
// opened before the lock, so it can still undo it.
class ReadOnlyKeyTest : public testing::Test {
protected:
    static constexpr char kParent[] = "SOFTWARE\\Quorvane Tests";
    static constexpr char kReadOnly[] = "SOFTWARE\\Quorvane Tests\\Read Only";

    void SetUp() override
    {
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kReadOnly, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                                  nullptr),
                  ERROR_SUCCESS);
        // Present gets its five bytes, the text 1500 with its NUL, before the lock, since nothing
        // may write it afterwards.
        ASSERT_EQ(RegSetValueExA(key_, "Present", 0, REG_SZ, reinterpret_cast<const BYTE*>("1500"), 5),
                  ERROR_SUCCESS);
        ASSERT_TRUE(AllowEveryone(key_, KEY_READ));
    }
    void TearDown() override
    {
        // If SetUp stopped before creating the key there is nothing to unlock or delete.
        if (!key_) return;
        // Full access goes back first; without it the delete below would be refused.
        EXPECT_TRUE(AllowEveryone(key_, KEY_ALL_ACCESS));
        RegCloseKey(key_);
        EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, kReadOnly), ERROR_SUCCESS);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kParent);  // only if nothing else is left in it
    }

    HKEY key_ = nullptr;
    Win32RegistryStore store;
};

TEST_F(ReadOnlyKeyTest, RefusedDeleteFailsOnlyForAValueStillThere)
{
    ASSERT_EQ(DeleteRegistryValue(store, HKLM, kReadOnly, "Missing"), ERROR_ACCESS_DENIED)
        << "the lock must refuse deletes for this test to mean anything";
    // Three deletes: a value absent from the locked key, one present in it, and one under a key
    // that does not exist.
    const std::vector<RegistryOperation> restore = {
        {RegistryOperationKind::DeleteValue, HKLM, kReadOnly, "Missing"},
        {RegistryOperationKind::DeleteValue, HKLM, kReadOnly, "Present"},
        {RegistryOperationKind::DeleteValue, HKLM, "SOFTWARE\\Quorvane Tests\\Missing Key", "Present"},
    };
    const SaveReport report = RunPlan(store, restore);
    // Only the second fails: a refused delete of a value that is not there counts as done, as does
    // a delete under a missing key, so the report names Present as its first failure.
    EXPECT_EQ(report.failed, 1);
    EXPECT_EQ(report.firstError, ERROR_ACCESS_DENIED);
    ASSERT_TRUE(report.firstFailed);
    EXPECT_EQ(report.firstFailed->valueName, "Present");

    std::string value;
    EXPECT_TRUE(GetKeyValue(kReadOnly, "Present", value)) << "reading needs no more than the lock allows";
    EXPECT_EQ(value, "1500");
}

TEST_F(Win32StoreTest, CallsOnAFailedHandleFailWithoutHarm)
{
    RegistryHandle key = 0;
    EXPECT_NE(store.OpenKey(RootHandle(HKCU), "Software\\Quorvane Tests\\Missing", key), 0);
    // A failed OpenKey leaves the handle at 0, and each later call on 0 returns a nonzero error
    // instead of acting on a key.
    EXPECT_EQ(key, 0u);
    EXPECT_NE(store.SetValue(0, "V", SZ, {0}), 0);
    EXPECT_NE(store.FlushKey(0), 0);
    EXPECT_NE(store.CloseKey(0), 0);
    EXPECT_NE(store.DeleteValue(0, "V"), 0);
    RegistryValueType type{};
    Bytes data;
    EXPECT_NE(store.QueryValue(0, "V", type, data), 0);
}

TEST_F(Win32StoreTest, ListsSubKeysAndReadsAMultiString)
{
    // Two empty sub-keys under the scratch root, one with braces in its name.
    for (const char* path : {"Software\\Quorvane Tests\\Deep", "Software\\Quorvane Tests\\{A1}"}) {
        HKEY key;
        ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, path, &key), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    HKEY key;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kScratch, &key), ERROR_SUCCESS);
    // Each string ends in its own NUL and the literal adds one more, so sizeof lines covers the
    // double NUL that closes a REG_MULTI_SZ list.
    const char lines[] = "\\Device\\{A1}\0\\Device\\NdisWanIp\0";
    ASSERT_EQ(RegSetValueExA(key, "Bind", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(lines), sizeof lines),
              ERROR_SUCCESS);
    RegCloseKey(key);

    auto names = SubKeyNames(store, HKCU, kScratch);
    // The test does not rely on any order from SubKeyNames, so the names are sorted; Deep comes
    // before {A1} because the brace sorts after the letters.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Deep", "{A1}"}));
    // A missing key gives an empty list rather than an error.
    EXPECT_TRUE(SubKeyNames(store, HKCU, "Software\\Quorvane Tests\\Missing").empty());

    const auto bind = ReadStoredValue(store, HKCU, kScratch, "Bind");
    ASSERT_TRUE(bind);
    EXPECT_EQ(bind->type, static_cast<RegistryValueType>(REG_MULTI_SZ));
    // The stored bytes split back into the two device paths, with no empty entry for the closing
    // NUL.
    EXPECT_EQ(MultiStringFromBytes(bind->data), (std::vector<std::string>{"\\Device\\{A1}", "\\Device\\NdisWanIp"}));
}

}  // namespace
}  // namespace quorvane
