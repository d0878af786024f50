#include "core/advanced_save.h"
#include "core/express_save.h"
#include "core/undo_history.h"
#include "tests/core/recording_store.h"

#include "tests/core/saves.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace quorvane {
namespace {

using P = WindowsPlatform;
using C = ConnectionType;
constexpr auto SZ = RegistryValueType::REG_SZ;
constexpr auto DW = RegistryValueType::REG_DWORD;

// Some of the values the saves touch are there already, some with another
// type than a save writes, some not at all; beside them lie values of others.
void PartlyPresent(RegistryStore& store)
{
    const auto binary = static_cast<RegistryValueType>(3);
    test::StoreValue(store, NetTransKeys[0], "MaxMTU", DW, {0x78, 0x05, 0, 0});
    test::StoreValue(store, NetTransKeys[1], "MaxMTU", SZ, {'1', '4', '9', '2', 0});
    test::StoreValue(store, NetTransKeys[1], "DriverDesc", SZ, {'T', 'C', 'P', 0});
    test::StoreValue(store, MstcpKey, "DefaultRcvWindow", SZ, {'8', '7', '6', '0', 0});
    test::StoreValue(store, MstcpKey, "DefaultTTL", DW, {32, 0, 0, 0});
    test::StoreValue(store, MstcpKey, "PMTUDiscovery", binary, {1});
    test::StoreValue(store, MstcpKey, "DefaultMSS", SZ, {'5', '3', '6'});  // no NUL
    test::StoreValue(store, TcpipParametersKey, "TcpWindowSize", SZ, {0});
    test::StoreValue(store, TcpipParametersKey, "DefaultTTL", DW, {128, 0, 0, 0});
    test::StoreValue(store, TcpipParametersKey, "Hostname", SZ, {'p', 'c', 0});
    test::StoreValue(store, UserInternetSettingsKey, "MaxConnectionsPerServer", DW, {4, 0, 0, 0});
    test::StoreValue(store, DefaultUserInternetSettingsKey, "MaxConnectionsPer1_0Server", SZ, {'2', 0});
}

// Every value of every key; keys a save made stay behind empty, as after a
// restore, and are left out.
std::map<std::string, std::vector<StoredValue>> Values(const MemoryRegistryStore& store)
{
    auto contents = test::ContentsBesideRecords(store);
    std::erase_if(contents, [](const auto& key) { return key.second.empty(); });
    return contents;
}

TEST(UndoHistory, UndoingAnExpressSaveGivesBackTheRegistryByteForByte)
{
    for (const auto platform : kPlatforms)
        for (const auto connection : {C::Cable, C::Dedicated, C::DialIn, C::Restore}) {
            MemoryRegistryStore store;
            PartlyPresent(store);
            const auto before = Values(store);
            UndoHistory undo(store);
            SaveExpress(store, platform, connection, &undo);
            ASSERT_NE(Values(store), before);
            EXPECT_TRUE(undo.UndoLast().report.Succeeded());
            EXPECT_EQ(Values(store), before) << PlatformText(platform) << ' ' << static_cast<int>(connection);
            EXPECT_FALSE(undo.CanUndo());
            EXPECT_EQ(store.OpenHandles(), 0u);
        }
}

TEST(UndoHistory, UndoingAnAdvancedSaveGivesBackTheRegistryByteForByte)
{
    AdvancedSettings restore;
    restore.SelectMtuChoice(MtuPreset::WindowsDefault);
    const struct {
        VersionChoice version;
        const AdvancedSettings* settings;
    } cases[] = {{P::Windows98, nullptr}, {P::WindowsXP, nullptr}, {P::Windows95, &restore}};
    for (const auto& c : cases) {
        const AdvancedSettings settings = c.settings ? *c.settings : AdvancedSettings();
        MemoryRegistryStore store;
        PartlyPresent(store);
        const auto before = Values(store);
        UndoHistory undo(store);
        const SaveResult saved = SaveAdvanced(store, settings, c.version, &undo);
        ASSERT_EQ(saved.outcome, SaveOutcome::PlanCarriedOut) << c.version;
        EXPECT_TRUE(saved.report.Succeeded()) << c.version;
        ASSERT_NE(Values(store), before) << c.version;
        EXPECT_TRUE(undo.UndoLast().report.Succeeded()) << c.version;
        EXPECT_EQ(Values(store), before) << c.version;
    }
}

// On a registry where the keys of the saves are not there yet, an undo gives
// back the whole tree as it was, keys included; a key made by the save that
// meanwhile got someone else's value stays, with the keys above it.
TEST(UndoHistory, UndoTakesBackTheKeysTheSaveMadeWhenTheyAreEmpty)
{
    AdvancedSettings settings;
    const struct {
        const char* name;
        std::function<SaveResult(RegistryStore&, UndoHistory&)> save;
    } saves[] = {
        {"Express 98 Cable", [](auto& store, auto& undo) { return SaveExpress(store, P::Windows98, C::Cable, &undo); }},
        {"Express XP DialIn",
         [](auto& store, auto& undo) { return SaveExpress(store, P::WindowsXP, C::DialIn, &undo); }},
        {"Advanced Me",
         [&](auto& store, auto& undo) { return SaveAdvanced(store, settings, P::WindowsMe, &undo); }},
        {"Advanced NT4",
         [&](auto& store, auto& undo) { return SaveAdvanced(store, settings, P::WindowsNT4, &undo); }},
    };
    for (const auto& save : saves)
        for (const bool foreignValue : {false, true}) {
            MemoryRegistryStore store;
            test::StoreValue(store, {RegistryRoot::HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control"}, "Other",
                             SZ, {'x', 0});
            const auto before = test::ContentsBesideRecords(store);
            UndoHistory undo(store);
            ASSERT_TRUE(save.save(store, undo).report.Succeeded()) << save.name;
            const RegistryKey foreignKey{RegistryRoot::HKEY_CURRENT_USER, UserInternetSettingsKey.subKey};
            if (foreignValue) test::StoreValue(store, foreignKey, "Someone", DW, {1, 0, 0, 0});

            EXPECT_TRUE(undo.UndoLast().report.Succeeded()) << save.name;
            if (!foreignValue) {
                EXPECT_EQ(test::ContentsBesideRecords(store), before) << save.name;
                continue;
            }
            auto expected = before;
            std::string path = "hkey_current_user\\software\\microsoft\\windows\\currentversion\\internet settings";
            expected[path] = {{"Someone", DW, {1, 0, 0, 0}}};
            // The keys above it stay too, up to the root.
            for (std::size_t cut; (cut = path.rfind('\\')) != std::string::npos;) {
                path.resize(cut);
                if (path.find('\\') != std::string::npos) expected.try_emplace(path);
            }
            EXPECT_EQ(test::ContentsBesideRecords(store), expected) << save.name;
        }
}

TEST(UndoHistory, TwoUndosStepBackThroughTwoSaves)
{
    MemoryRegistryStore store;
    PartlyPresent(store);
    const auto first = Values(store);
    UndoHistory undo(store);
    SaveExpress(store, P::Windows98, C::Cable, &undo);
    const auto second = Values(store);
    SaveExpress(store, P::Windows98, C::Dedicated, &undo);

    EXPECT_TRUE(undo.UndoLast().report.Succeeded());
    EXPECT_EQ(Values(store), second);
    EXPECT_TRUE(undo.CanUndo());
    EXPECT_TRUE(undo.UndoLast().report.Succeeded());
    EXPECT_EQ(Values(store), first);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_EQ(undo.UndoLast().report.planned, 0) << "nothing left to undo does nothing";
    EXPECT_EQ(Values(store), first);
}

TEST(UndoHistory, OnlyASaveThatCarriesOutItsPlanIsRecorded)
{
    test::RecordingStore store;
    UndoHistory undo(store);
    SaveExpress(store, NoVersionChosen{}, C::Cable, &undo);
    SaveExpress(store, UnlistedVersion{"Windows 7"}, C::Cable, &undo);
    SaveExpress(store, P::Windows98, std::nullopt, &undo);
    EXPECT_TRUE(store.calls.empty());
    EXPECT_FALSE(undo.CanUndo());
}

TEST(UndoHistory, AFailedUndoIsReportedAsASaveIsAndCanBeTriedAgain)
{
    test::RecordingStore store;
    PartlyPresent(store.memory);
    const auto before = Values(store.memory);
    UndoHistory undo(store);
    SaveExpress(store, P::WindowsXP, C::Cable, &undo);

    // The record's own marks go through; every value's write is refused.
    store.failWith = [](const test::StoreCall& call) {
        const bool value = call.function == "SetValue" || call.function == "DeleteValue";
        return value && !call.record ? kErrorAccessDenied : 0L;
    };
    const SaveReport refused = undo.UndoLast().report;
    EXPECT_EQ(refused.planned, 11);
    EXPECT_EQ(refused.failed, 11);
    EXPECT_EQ(refused.firstError, kErrorAccessDenied);
    ASSERT_TRUE(refused.firstFailed);
    EXPECT_EQ(refused.firstFailed->valueName, "GlobalMaxTcpWindowSize");
    const std::string message = SaveFailureMessage(refused, "Access is denied.");
    EXPECT_NE(message.find("11 of the 11 planned changes could not be made"), std::string::npos) << message;
    EXPECT_TRUE(undo.CanUndo());

    store.failWith = [](const test::StoreCall&) { return 0L; };
    EXPECT_TRUE(undo.UndoLast().report.Succeeded());
    EXPECT_EQ(Values(store.memory), before);
}

TEST(UndoHistory, AValueThatCouldNotBeReadBeforeTheSaveIsReportedNotPutBack)
{
    test::RecordingStore store;
    PartlyPresent(store.memory);
    UndoHistory undo(store);
    store.failWith = [](const test::StoreCall& call) {
        return call.function == "QueryValue" && call.argument == "DefaultTTL" ? kErrorAccessDenied : 0L;
    };
    ASSERT_TRUE(SaveExpress(store, P::WindowsXP, C::Cable, &undo).report.Succeeded());
    store.failWith = [](const test::StoreCall&) { return 0L; };

    const SaveReport report = undo.UndoLast().report;
    EXPECT_FALSE(report.Succeeded());
    EXPECT_EQ(report.planned, 11);
    EXPECT_EQ(report.failed, 1);
    EXPECT_EQ(report.firstError, kErrorAccessDenied);
    ASSERT_TRUE(report.firstFailed);
    EXPECT_EQ(report.firstFailed->subKey, TcpipParametersKey.subKey);
    EXPECT_EQ(report.firstFailed->valueName, "DefaultTTL");
    const std::string message = SaveFailureMessage(report, "Access is denied.");
    EXPECT_NE(message.find("1 of the 11 planned changes could not be made"), std::string::npos) << message;
    EXPECT_EQ(store.memory.Value(RegistryRoot::HKEY_USERS, std::string(DefaultUserInternetSettingsKey.subKey),
                                 "MaxConnectionsPer1_0Server"),
              (StoredValue{"MaxConnectionsPer1_0Server", SZ, {'2', 0}}))
        << "the values that were read are back";
    EXPECT_FALSE(undo.CanUndo()) << "trying again cannot learn what was never read";
}

}  // namespace
}  // namespace quorvane
