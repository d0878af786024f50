/*
 * Tests SaveExpress, which carries out an express plan against a registry store and returns an
 * outcome along with a report of planned and failed counts, the first error and the first failed
 * operation. MemoryRegistryStore checks the exact values and bytes left behind.
 * test::RecordingStore records every store call and can fail chosen calls through `failWith`,
 * while keeping its own memory store behind it. SaveFailureMessage turns a report and a system
 * error text into the text shown to the user.
 */
#include "core/express_save.h"
#include "tests/core/recording_store.h"

#include "tests/core/saves.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using P = WindowsPlatform;
using C = ConnectionType;
using Bytes = std::vector<std::uint8_t>;
constexpr auto SZ = RegistryValueType::REG_SZ;
constexpr auto DW = RegistryValueType::REG_DWORD;
constexpr auto HKLM = RegistryRoot::HKEY_LOCAL_MACHINE;
constexpr auto HKCU = RegistryRoot::HKEY_CURRENT_USER;

// String data is stored with its terminating NUL, so "1500" is five bytes.
Bytes Text(const std::string& text)
{
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// If no version is chosen, the result is a platform note. An unlisted name (even "Windows 98 "
// with a trailing space) or a missing connection gives NoChange. In every case the store receives
// no calls.
TEST(SaveExpress, PlaceholderOrUnknownChoiceTouchesNothing)
{
    const struct {
        VersionChoice version;
        std::optional<ConnectionType> connection;
        SaveOutcome expected;
    } cases[] = {
        {NoVersionChosen{}, C::Cable, SaveOutcome::PlatformNote},
        {NoVersionChosen{}, std::nullopt, SaveOutcome::PlatformNote},
        {P::Windows98, std::nullopt, SaveOutcome::NoChange},
        {UnlistedVersion{"Windows 98 "}, C::Cable, SaveOutcome::NoChange},
        {UnlistedVersion{""}, C::Restore, SaveOutcome::NoChange},
    };
    for (const auto& c : cases) {
        test::RecordingStore store;
        EXPECT_EQ(SaveExpress(store, c.version, c.connection).outcome, c.expected) << c.version;
        EXPECT_TRUE(store.calls.empty()) << c.version;
    }
}

TEST(SaveExpress, Windows98CableWritesTheExactBytes)
{
    MemoryRegistryStore store;
    const auto result = SaveExpress(store, P::Windows98, C::Cable);
    ASSERT_EQ(result.outcome, SaveOutcome::PlanCarriedOut);
    EXPECT_TRUE(result.report.Succeeded());
    EXPECT_EQ(result.report.planned, 20);

    for (const auto& key : NetTransKeys)
        EXPECT_EQ(store.Values(HKLM, std::string(key.subKey)), (std::vector<StoredValue>{{"MaxMTU", SZ, Text("1500")}}));
    const std::string mstcp(MstcpKey.subKey);
    // DWORDs are stored as four little-endian bytes: 256960 is 0x0003EBC0, giving C0 EB 03 00.
    EXPECT_EQ(store.Value(HKLM, mstcp, "DefaultRcvWindow"), (StoredValue{"DefaultRcvWindow", DW, {0xC0, 0xEB, 3, 0}}));
    // On 98 this value stays REG_SZ, unlike Windows 95's DWORD.
    EXPECT_EQ(store.Value(HKLM, mstcp, "PMTUBlackHoleDetect"), (StoredValue{"PMTUBlackHoleDetect", SZ, Text("0")}));
    EXPECT_EQ(store.Value(HKLM, std::string(MstcpParametersKey.subKey), "MaxDupAcks"),
              (StoredValue{"MaxDupAcks", DW, {3, 0, 0, 0}}));
    EXPECT_EQ(store.Value(HKLM, std::string(IcsGeneralKey.subKey), "internetMTU"),
              (StoredValue{"internetMTU", SZ, Text("1492")}));
    const std::string user(UserInternetSettingsKey.subKey);
    // The text "00000020" is read as decimal, so it stores as byte 20, not 0x20.
    EXPECT_EQ(store.Values(HKCU, user), (std::vector<StoredValue>{{"MaxConnectionsPer1_0Server", DW, {20, 0, 0, 0}},
                                                                  {"MaxConnectionsPerServer", DW, {10, 0, 0, 0}}}));
    // Every key handle the save opened has been closed.
    EXPECT_EQ(store.OpenHandles(), 0u);
}

// Pairs within one family must leave identical registries, and a second save on top of the first
// must change nothing.
TEST(SaveExpress, SameFamilyGivesSameRegistryAndRepeatingChangesNothing)
{
    for (auto connection : {C::Cable, C::Dedicated, C::DialIn}) {
        for (auto [a, b] : {std::pair{P::Windows98, P::WindowsMe}, std::pair{P::Windows2000, P::WindowsXP}}) {
            MemoryRegistryStore once, other, twice;
            SaveExpress(once, a, connection);
            SaveExpress(other, b, connection);
            SaveExpress(twice, a, connection);
            SaveExpress(twice, a, connection);
            EXPECT_EQ(once.Contents(), other.Contents());
            EXPECT_EQ(once.Contents(), twice.Contents());
        }
    }
}

TEST(SaveExpress, RestoreRemovesTheValuesButKeepsCreatedKeys)
{
    MemoryRegistryStore store;
    WriteRegistryValue(store, HKLM, std::string(MstcpKey.subKey), "Unrelated", SZ, std::string("x"));
    SaveExpress(store, P::Windows98, C::Dedicated);
    const auto result = SaveExpress(store, P::Windows98, C::Restore);
    // The restore lists DefaultMSS, which the Dedicated save never wrote, yet the report still
    // succeeds.
    EXPECT_TRUE(result.report.Succeeded()) << "missing DefaultMSS counts as deleted";
    for (const auto& key : NetTransKeys) {
        EXPECT_TRUE(store.KeyExists(HKLM, std::string(key.subKey)));
        EXPECT_TRUE(store.Values(HKLM, std::string(key.subKey)).empty());
    }
    // Only the unrelated value stays in MSTCP.
    EXPECT_EQ(store.Values(HKLM, std::string(MstcpKey.subKey)).size(), 1u);
    EXPECT_TRUE(store.Values(HKCU, std::string(UserInternetSettingsKey.subKey)).empty());
}

TEST(SaveExpress, NT4RestoreLeavesTheDefaultUserAlone)
{
    MemoryRegistryStore store;
    SaveExpress(store, P::WindowsXP, C::Cable);
    SaveExpress(store, P::WindowsNT4, C::Restore);
    const std::string defaultUser(DefaultUserInternetSettingsKey.subKey);
    EXPECT_EQ(store.Values(RegistryRoot::HKEY_USERS, defaultUser).size(), 2u);
    // XP wrote seven Tcpip values and the NT4 restore removes four of them, so three remain.
    EXPECT_EQ(store.Values(HKLM, std::string(TcpipParametersKey.subKey)).size(), 3u)
        << "GlobalMaxTcpWindowSize, Tcp1323Opts and SackOpts are not NT4's";
}

TEST(SaveExpress, FailedCallsDoNotStopThePlanAndReachTheReport)
{
    test::RecordingStore store;
    // Refuse every key under HKLM, as for a user who is not an administrator.
    store.failWith = [](const test::StoreCall& call) {
        // Only CreateKey calls made directly on the HKLM root handle fail, and 0 lets any other
        // call through.
        return call.function == "CreateKey" && call.handle == RootHandle(HKLM) ? kErrorAccessDenied : 0L;
    };
    const auto result = SaveExpress(store, P::WindowsXP, C::DialIn);

    EXPECT_EQ(result.outcome, SaveOutcome::PlanCarriedOut);
    EXPECT_EQ(result.report.planned, 11);
    // Seven XP operations fall under HKLM. The two default-user and two current-user operations
    // still succeed.
    EXPECT_EQ(result.report.failed, 7);
    EXPECT_EQ(result.report.firstError, kErrorAccessDenied);
    ASSERT_TRUE(result.report.firstFailed);
    EXPECT_EQ(result.report.firstFailed->valueName, "GlobalMaxTcpWindowSize");
    // Each refused operation records one call, and each operation that succeeds records four.
    EXPECT_EQ(store.calls.size(), 7u * 1 + 4u * 4)
        << "every operation ran; each refused create stopped there, with no key to go on with";
    EXPECT_EQ(store.memory.Values(HKCU, std::string(UserInternetSettingsKey.subKey)).size(), 2u)
        << "the writes after the failures still happened";

    const std::string message = SaveFailureMessage(result.report, "Access is denied.");
    // The message gives the count, the full path of the first failure, a CRLF and then the system
    // text.
    EXPECT_NE(message.find("7 of the 11 planned changes could not be made"), std::string::npos) << message;
    EXPECT_NE(message.find("HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Tcpip\\Parameters\\"
                           "GlobalMaxTcpWindowSize\r\nAccess is denied."),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("administrator"), std::string::npos);
}

TEST(SaveExpress, RestoreWithoutWriteAccessFailsOnlyForValuesStillThere)
{
    test::RecordingStore store;
    // A user who may read but not change the machine's keys.
    store.failWith = [](const test::StoreCall& call) {
        return call.function == "DeleteValue" ? kErrorAccessDenied : 0L;
    };
    // With nothing stored yet, a restore succeeds even though every DeleteValue would fail.
    const auto atDefaults = SaveExpress(store, P::WindowsXP, C::Restore);
    EXPECT_TRUE(atDefaults.report.Succeeded()) << atDefaults.report.failed << " failed";

    // Saving into `store.memory` itself makes no call through `store`, so `failWith` is not
    // consulted.
    SaveExpress(store.memory, P::WindowsXP, C::Cable);
    const auto changed = SaveExpress(store, P::WindowsXP, C::Restore);
    EXPECT_EQ(changed.report.planned, 12);
    // DefaultMSS is absent, so its delete is not counted as a failure.
    EXPECT_EQ(changed.report.failed, 11) << "the save wrote 11 of the 12 values a restore removes";
    EXPECT_EQ(changed.report.firstError, kErrorAccessDenied);
}

TEST(SaveFailureMessage, MentionsAdministratorOnlyWhenAccessWasDenied)
{
    test::RecordingStore store;
    // FlushKey fails with an error other than access denied, so all six NT4 operations fail.
    store.failWith = [](const test::StoreCall& call) { return call.function == "FlushKey" ? 1018L : 0L; };
    const auto result = SaveExpress(store, P::WindowsNT4, C::Cable);
    EXPECT_EQ(result.report.failed, 6);
    const std::string message = SaveFailureMessage(result.report, "Illegal operation on a deleted key.");
    EXPECT_EQ(message.find("administrator"), std::string::npos) << message;
    EXPECT_NE(message.find("\\TcpWindowSize\r\nIllegal operation"), std::string::npos) << message;
}

}  // namespace
}  // namespace quorvane
