#include "core/memory_registry_store.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

constexpr auto SZ = RegistryValueType::REG_SZ;
const RegistryHandle kHklm = RootHandle(RegistryRoot::HKEY_LOCAL_MACHINE);
const RegistryHandle kHku = RootHandle(RegistryRoot::HKEY_USERS);

TEST(MemoryRegistryStore, IgnoresCaseOfKeysAndValueNames)
{
    MemoryRegistryStore store;
    RegistryHandle key = 0;
    ASSERT_EQ(store.CreateKey(kHklm, "Software\\Vendor", key), 0);
    EXPECT_EQ(store.SetValue(key, "MaxMTU", SZ, {0x31, 0}), 0);
    EXPECT_EQ(store.SetValue(key, "MAXmtu", SZ, {0x32, 0}), 0);
    EXPECT_EQ(store.CloseKey(key), 0);

    const auto values = store.Values(RegistryRoot::HKEY_LOCAL_MACHINE, "SOFTWARE\\vendor");
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], (StoredValue{"MaxMTU", SZ, {0x32, 0}}));
    EXPECT_FALSE(store.KeyExists(RegistryRoot::HKEY_USERS, "Software\\Vendor"));
}

TEST(MemoryRegistryStore, AnswersWithWindowsErrorCodes)
{
    MemoryRegistryStore store;
    RegistryHandle key = 7;
    EXPECT_EQ(store.OpenKey(kHku, ".DEFAULT\\Missing", key), kErrorFileNotFound);
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(store.SetValue(0, "V", SZ, {0}), kErrorInvalidHandle);
    EXPECT_EQ(store.FlushKey(0), kErrorInvalidHandle);
    EXPECT_EQ(store.CloseKey(0), kErrorInvalidHandle);
    EXPECT_EQ(store.DeleteValue(0, "V"), kErrorInvalidHandle);
    EXPECT_EQ(store.CreateKey(kHklm, "A\\\\B", key), 161);
    EXPECT_EQ(store.CreateKey(12345, "A", key), kErrorInvalidHandle);

    ASSERT_EQ(store.CreateKey(kHklm, "A", key), 0);
    EXPECT_EQ(store.DeleteValue(key, "V"), kErrorFileNotFound);
    EXPECT_EQ(store.CloseKey(key), 0);
    EXPECT_EQ(store.CloseKey(key), kErrorInvalidHandle) << "a closed handle is gone";
    EXPECT_EQ(store.OpenHandles(), 0u);
}

TEST(MemoryRegistryStore, QueryGivesAnyTypeAsStoredAndReportsMissingValues)
{
    MemoryRegistryStore store;
    RegistryHandle key = 0;
    ASSERT_EQ(store.CreateKey(kHklm, "A", key), 0);
    const struct {
        const char* name;
        std::uint32_t type;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {"Text", 1, {0x31, 0}},         {"Binary", 3, {0xDE, 0xAD}}, {"Lines", 7, {'a', 0, 0}},
        {"Quad", 11, {1, 2, 3, 4, 5, 6, 7, 8}}, {"Odd", 0x12345678, {}},
    };
    for (const auto& c : cases) ASSERT_EQ(store.SetValue(key, c.name, RegistryValueType{c.type}, c.data), 0);
    for (const auto& c : cases) {
        RegistryValueType type{};
        std::vector<std::uint8_t> data{9};
        EXPECT_EQ(store.QueryValue(key, c.name, type, data), 0) << c.name;
        EXPECT_EQ(static_cast<std::uint32_t>(type), c.type) << c.name;
        EXPECT_EQ(data, c.data) << c.name;
    }

    RegistryValueType type = SZ;
    std::vector<std::uint8_t> data{9};
    EXPECT_EQ(store.QueryValue(key, "Missing", type, data), kErrorFileNotFound);
    EXPECT_EQ(static_cast<std::uint32_t>(type), 0u);
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(store.QueryValue(0, "Text", type, data), kErrorInvalidHandle);
    EXPECT_EQ(store.CloseKey(key), 0);
}

TEST(MemoryRegistryStore, DeletesOnlyAKeyWithoutSubKeysAndTellsWhetherOneIsEmpty)
{
    MemoryRegistryStore store;
    RegistryHandle key = 0;
    ASSERT_EQ(store.CreateKey(kHklm, "A\\B", key), 0);
    ASSERT_EQ(store.CloseKey(key), 0);
    ASSERT_EQ(store.CreateKey(kHklm, "A B", key), 0);  // sorts between "a" and "a\b"
    ASSERT_EQ(store.SetValue(key, "V", SZ, {0}), 0);
    ASSERT_EQ(store.CloseKey(key), 0);

    const struct {
        const char* key;
        bool empty;
    } cases[] = {{"A", false}, {"A\\B", true}, {"A B", false}};
    for (const auto& c : cases) {
        ASSERT_EQ(store.OpenKey(kHklm, c.key, key), 0) << c.key;
        bool empty = !c.empty;
        EXPECT_EQ(store.IsKeyEmpty(key, empty), 0) << c.key;
        EXPECT_EQ(empty, c.empty) << c.key;
        EXPECT_EQ(store.CloseKey(key), 0);
    }
    EXPECT_EQ(store.DeleteKey(kHklm, "a"), kErrorAccessDenied) << "it has a sub-key";
    EXPECT_EQ(store.DeleteKey(kHklm, "a\\b"), 0);
    EXPECT_EQ(store.DeleteKey(kHklm, "a\\b"), kErrorFileNotFound);
    EXPECT_EQ(store.DeleteKey(kHklm, "A"), 0);
    EXPECT_TRUE(store.KeyExists(RegistryRoot::HKEY_LOCAL_MACHINE, "A B"));
    bool empty = true;
    EXPECT_EQ(store.IsKeyEmpty(0, empty), kErrorInvalidHandle);
    EXPECT_FALSE(empty);
}

TEST(MemoryRegistryStore, OpensSubKeysBelowAnOpenKey)
{
    MemoryRegistryStore store;
    RegistryHandle parent = 0, child = 0;
    ASSERT_EQ(store.CreateKey(kHklm, "A", parent), 0);
    ASSERT_EQ(store.CreateKey(parent, "B\\C", child), 0);
    EXPECT_EQ(store.SetValue(child, "V", SZ, {0}), 0);
    EXPECT_TRUE(store.Value(RegistryRoot::HKEY_LOCAL_MACHINE, "a\\b\\c", "v"));
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

TEST(MemoryRegistryStore, ListsOnlyTheDirectSubKeysAsTheyWereNamed)
{
    MemoryRegistryStore store;
    RegistryHandle key = 0;
    for (const char* path : {"Cards\\7", "Cards\\12\\Deep", "Cards\\Ab{C}", "Cardsx\\1", "Other\\1"}) {
        ASSERT_EQ(store.CreateKey(RootHandle(RegistryRoot::HKEY_LOCAL_MACHINE), path, key), 0);
        store.CloseKey(key);
    }
    EXPECT_EQ(SubKeyNames(store, RegistryRoot::HKEY_LOCAL_MACHINE, "CARDS"),
              (std::vector<std::string>{"12", "7", "Ab{C}"}));
    EXPECT_EQ(SubKeyNames(store, RegistryRoot::HKEY_LOCAL_MACHINE, "Cards", 2), (std::vector<std::string>{"12", "7"}));
    EXPECT_TRUE(SubKeyNames(store, RegistryRoot::HKEY_LOCAL_MACHINE, "Cards\\7").empty());
    EXPECT_TRUE(SubKeyNames(store, RegistryRoot::HKEY_LOCAL_MACHINE, "Missing").empty());

    std::string name = "stale";
    EXPECT_EQ(store.SubKeyName(0x7777, 0, name), kErrorInvalidHandle);
    EXPECT_EQ(name, "");
    EXPECT_EQ(store.OpenHandles(), 0u);
}

}  // namespace
}  // namespace quorvane
