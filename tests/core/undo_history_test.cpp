#include "core/express_save.h"
#include "core/undo_history.h"
#include "tests/core/recording_store.h"

#include <gtest/gtest.h>

#include <map>

namespace quorvane {
namespace {

using Bytes = RegistryBytes;
using P = WindowsPlatform;
using C = ConnectionType;
constexpr auto SZ = RegistryValueType::REG_SZ;
constexpr auto DW = RegistryValueType::REG_DWORD;
constexpr auto Set = RegistryOperationKind::SetValue;

void Store(RegistryStore& store, const RegistryKey& place, const std::string& name, RegistryValueType type,
           Bytes data)
{
    RegistryHandle key = 0;
    store.CreateKey(RootHandle(place.root), std::string(place.subKey), key);
    store.SetValue(key, name, type, data);
    store.CloseKey(key);
}

// Some of the values the saves touch are there already, some with another
// type than a save writes, some not at all; beside them lie values of others.
void PartlyPresent(RegistryStore& store)
{
    const auto binary = static_cast<RegistryValueType>(3);
    Store(store, NetTransKeys[0], "MaxMTU", DW, {0x78, 0x05, 0, 0});
    Store(store, NetTransKeys[1], "MaxMTU", SZ, {'1', '4', '9', '2', 0});
    Store(store, NetTransKeys[1], "DriverDesc", SZ, {'T', 'C', 'P', 0});
    Store(store, MstcpKey, "DefaultRcvWindow", SZ, {'8', '7', '6', '0', 0});
    Store(store, MstcpKey, "DefaultTTL", DW, {32, 0, 0, 0});
    Store(store, MstcpKey, "PMTUDiscovery", binary, {1});
    Store(store, MstcpKey, "DefaultMSS", SZ, {'5', '3', '6'});  // no NUL
    Store(store, TcpipParametersKey, "TcpWindowSize", SZ, {0});
    Store(store, TcpipParametersKey, "DefaultTTL", DW, {128, 0, 0, 0});
    Store(store, TcpipParametersKey, "Hostname", SZ, {'p', 'c', 0});
    Store(store, UserInternetSettingsKey, "MaxConnectionsPerServer", DW, {4, 0, 0, 0});
    Store(store, DefaultUserInternetSettingsKey, "MaxConnectionsPer1_0Server", SZ, {'2', 0});
}

// Every value of every key; keys a save made stay behind empty, as after a
// restore, and are left out.
std::map<std::string, std::vector<StoredValue>> Values(const MemoryRegistryStore& store)
{
    auto contents = store.Contents();
    std::erase_if(contents, [](const auto& key) { return key.second.empty(); });
    return contents;
}

RegistryOperation Write(const RegistryKey& key, const char* name, RegistryValueType type, RegistryData data)
{
    return {Set, key.root, std::string(key.subKey), name, type, std::move(data)};
}

// The shape of the Advanced save for Windows 98: switch states as 16-bit
// integers, the MSS as text, then "Use Windows' Default" for every version.
std::vector<std::vector<RegistryOperation>> AdvancedPlans()
{
    std::vector<RegistryOperation> writes = {
        Write(MstcpKey, "Tcp1323Opts", SZ, std::string("3")),
        Write(MstcpKey, "SackOpts", SZ, std::string("1")),
        Write(MstcpParametersKey, "MaxDupAcks", DW, std::string("3")),
        Write(IcsGeneralKey, "internetMTU", SZ, std::string("1460")),
    };
    for (const auto& key : NetTransKeys) writes.push_back(Write(key, "MaxMTU", SZ, std::string("1500")));
    for (auto operation : {Write(MstcpKey, "DefaultRcvWindow", DW, std::string("256960")),
                           Write(MstcpKey, "DefaultTTL", SZ, std::string("128")),
                           Write(MstcpKey, "PMTUDiscovery", SZ, std::int16_t{1}),
                           Write(MstcpKey, "PMTUBlackHoleDetect", DW, std::int16_t{0}),
                           Write(MstcpKey, "DefaultMSS", SZ, std::string("1460")),
                           Write(UserInternetSettingsKey, "MaxConnectionsPer1_0Server", DW, std::string("00000020")),
                           Write(UserInternetSettingsKey, "MaxConnectionsPerServer", DW, std::string("00000010"))})
        writes.push_back(operation);
    auto defaults = ExpressPlan(P::Windows98, C::Restore);
    for (const auto& operation : ExpressPlan(P::WindowsXP, C::Restore)) defaults.push_back(operation);
    return {writes, defaults};
}

TEST(UndoHistory, UndoingAnExpressSaveGivesBackTheRegistryByteForByte)
{
    for (const auto platform : kPlatforms)
        for (const auto connection : {C::Cable, C::Dedicated, C::DialIn, C::Restore}) {
            MemoryRegistryStore store;
            PartlyPresent(store);
            const auto before = Values(store);
            UndoHistory undo;
            SaveExpress(store, PlatformText(platform), connection, &undo);
            ASSERT_NE(Values(store), before);
            EXPECT_TRUE(undo.UndoLast(store).Succeeded());
            EXPECT_EQ(Values(store), before) << PlatformText(platform) << ' ' << static_cast<int>(connection);
            EXPECT_FALSE(undo.CanUndo());
            EXPECT_EQ(store.OpenHandles(), 0u);
        }
}

TEST(UndoHistory, UndoingAnAdvancedSaveGivesBackTheRegistryByteForByte)
{
    for (const auto& plan : AdvancedPlans()) {
        MemoryRegistryStore store;
        PartlyPresent(store);
        const auto before = Values(store);
        UndoHistory undo;
        EXPECT_TRUE(RunPlan(store, plan, &undo).Succeeded());
        ASSERT_NE(Values(store), before);
        EXPECT_TRUE(undo.UndoLast(store).Succeeded());
        EXPECT_EQ(Values(store), before) << plan.size() << " operations";
    }
}

TEST(UndoHistory, TwoUndosStepBackThroughTwoSaves)
{
    MemoryRegistryStore store;
    PartlyPresent(store);
    const auto first = Values(store);
    UndoHistory undo;
    SaveExpress(store, "Windows 98", C::Cable, &undo);
    const auto second = Values(store);
    SaveExpress(store, "Windows 98", C::Dedicated, &undo);

    EXPECT_TRUE(undo.UndoLast(store).Succeeded());
    EXPECT_EQ(Values(store), second);
    EXPECT_TRUE(undo.CanUndo());
    EXPECT_TRUE(undo.UndoLast(store).Succeeded());
    EXPECT_EQ(Values(store), first);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_EQ(undo.UndoLast(store).planned, 0) << "nothing left to undo does nothing";
    EXPECT_EQ(Values(store), first);
}

TEST(UndoHistory, OnlyASaveThatCarriesOutItsPlanIsRecorded)
{
    test::RecordingStore store;
    UndoHistory undo;
    SaveExpress(store, "-- Version of Windows --", C::Cable, &undo);
    SaveExpress(store, "Windows 7", C::Cable, &undo);
    SaveExpress(store, "Windows 98", std::nullopt, &undo);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_TRUE(store.calls.empty());
}

TEST(UndoHistory, AFailedUndoIsReportedAsASaveIsAndCanBeTriedAgain)
{
    test::RecordingStore store;
    PartlyPresent(store.memory);
    const auto before = Values(store.memory);
    UndoHistory undo;
    SaveExpress(store, "Windows XP", C::Cable, &undo);

    store.failWith = [](const test::StoreCall& call) {
        return call.function == "SetValue" || call.function == "DeleteValue" ? kErrorAccessDenied : 0L;
    };
    const SaveReport refused = undo.UndoLast(store);
    EXPECT_EQ(refused.planned, 11);
    EXPECT_EQ(refused.failed, 11);
    EXPECT_EQ(refused.firstError, kErrorAccessDenied);
    ASSERT_TRUE(refused.firstFailed);
    EXPECT_EQ(refused.firstFailed->valueName, "GlobalMaxTcpWindowSize");
    const std::string message = SaveFailureMessage(refused, "Access is denied.");
    EXPECT_NE(message.find("11 of the 11 planned changes could not be made"), std::string::npos) << message;
    EXPECT_TRUE(undo.CanUndo());

    store.failWith = [](const test::StoreCall&) { return 0L; };
    EXPECT_TRUE(undo.UndoLast(store).Succeeded());
    EXPECT_EQ(Values(store.memory), before);
}

}  // namespace
}  // namespace quorvane
