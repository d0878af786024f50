/*
 * Tests the Advanced-tab save for each Windows version. It checks the ordered registry plan that
 * AdvancedPlan builds and what SaveAdvanced writes into an in-memory store. It also covers the
 * shared delete-only restore plan, the refusal of out-of-range boxes before any store call, how
 * registry failures are reported, and the preview. Expected plans come from per-version row tables
 * flattened by Expand, and stored results are compared against a second store filled by replaying
 * those plans with CarryOut. test::RecordingStore logs each store call, so a test can require that
 * nothing was called, that no SetValue happened, or inject an error per call through failWith.
 */
#include "core/advanced_save.h"
#include "core/express_plan.h"
#include "tests/core/recording_store.h"

#include "tests/core/saves.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <tuple>

namespace quorvane {
namespace {

using P = WindowsPlatform;

// Short aliases keep each row of the tables below on one line.
constexpr auto SZ = RegistryValueType::REG_SZ;
constexpr auto DW = RegistryValueType::REG_DWORD;
constexpr auto HKLM = RegistryRoot::HKEY_LOCAL_MACHINE;
constexpr auto HKCU = RegistryRoot::HKEY_CURRENT_USER;
constexpr auto HKU = RegistryRoot::HKEY_USERS;

const char* const kMstcp = "System\\CurrentControlSet\\Services\\VxD\\MSTCP";
const char* const kMstcpParams = "System\\CurrentControlSet\\Services\\VxD\\MSTCP\\Parameters";
const char* const kIcs = "System\\CurrentControlSet\\Services\\ICSharing\\Settings\\General";
const char* const kTcpip = "System\\CurrentControlSet\\Services\\Tcpip\\Parameters";
const char* const kUser = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
const char* const kDefaultUser = ".DEFAULT\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
// Not a registry key but a marker: Expand compares each row's key text with it and, on a match,
// repeats the row once per NetTrans key instead of using the key.
const char* const kAllNetTrans = "NT";  // the ten transport keys, 0000 to 0009

// Boolean settings are given as 16-bit integers; the XP byte test shows On stored under a DWORD as
// the bytes 1, 0, 0, 0, and the customized test shows a false discovery stored as the text "0".
const RegistryData On = std::int16_t{1};
const RegistryData Off = std::int16_t{0};

// One registry value of a table; delete rows give only root, key and name, and the defaulted type
// and data are never read for them.
struct Row {
    RegistryRoot root;
    const char* key;
    const char* name;
    RegistryValueType type = SZ;  // writes only
    RegistryData data = {};
};

// Flattens the tables in the order given, each in row order, into one plan of the given kind; for
// example Expand({kW98, kW9}, SetValue) gives 4 + (10 + 7) = 21 operations, the marker row
// counting ten.
std::vector<RegistryOperation> Expand(std::initializer_list<std::vector<Row>> tables, RegistryOperationKind kind)
{
    std::vector<RegistryOperation> plan;
    for (const auto& table : tables)
        for (const auto& row : table) {
            // Only a SetValue operation carries the row's type and data; any other kind gets the
            // place alone, which is how the delete-only restore plan is built.
            auto add = [&](const std::string& key) {
                if (kind == RegistryOperationKind::SetValue)
                    plan.push_back({kind, row.root, key, row.name, row.type, row.data});
                else
                    plan.push_back({kind, row.root, key, row.name});
            };
            // A std::string comparison, so the marker is matched by its text rather than by
            // pointer identity.
            if (std::string(row.key) != kAllNetTrans) add(row.key);
            else
                for (int i = 0; i < 10; ++i)
                    add("System\\CurrentControlSet\\Services\\Class\\NetTrans\\000" + std::to_string(i));
        }
    return plan;
}

// The tables with the initial record's results: MTU 1500, MSS 1460, RWIN
// 256960, TTL 128, discovery on, black-hole detection off.
const std::vector<Row> kW98 = {
    {HKLM, kMstcp, "Tcp1323Opts", SZ, std::string("3")},
    {HKLM, kMstcp, "SackOpts", SZ, std::string("1")},
    {HKLM, kMstcpParams, "MaxDupAcks", DW, std::string("3")},
    {HKLM, kIcs, "internetMTU", SZ, std::string("1460")},
};
// The 95 table, also appended after kW98 for 98 and Me; its first row is the marker, so it alone
// contributes ten MaxMTU writes.
const std::vector<Row> kW9 = {
    {HKLM, kAllNetTrans, "MaxMTU", SZ, std::string("1500")},
    {HKLM, kMstcp, "DefaultRcvWindow", DW, std::string("256960")},
    {HKLM, kMstcp, "DefaultTTL", SZ, std::string("128")},
    {HKLM, kMstcp, "PMTUDiscovery", SZ, On},
    {HKLM, kMstcp, "PMTUBlackHoleDetect", DW, Off},
    {HKLM, kMstcp, "DefaultMSS", SZ, std::string("1460")},
    {HKCU, kUser, "MaxConnectionsPer1_0Server", DW, std::string("00000020")},
    {HKCU, kUser, "MaxConnectionsPerServer", DW, std::string("00000010")},
};
// Written before kWNT for 2000 and XP; neither table has the marker row, so XP writes nothing
// under NetTrans. The XP byte test shows the text 00000020 stored as the DWORD 20, so DWORD text
// is read as a decimal number.
const std::vector<Row> kW2K = {
    {HKLM, kTcpip, "GlobalMaxTcpWindowSize", DW, std::string("256960")},
    {HKLM, kTcpip, "Tcp1323Opts", DW, std::string("3")},
    {HKLM, kTcpip, "SackOpts", DW, std::string("1")},
    {HKU, kDefaultUser, "MaxConnectionsPerServer", DW, std::string("00000020")},
    {HKU, kDefaultUser, "MaxConnectionsPer1_0Server", DW, std::string("00000020")},
};
// Alone for NT4 and the tail of the 2000 and XP plans, so the XP plan has 5 + 7 = 12 operations.
const std::vector<Row> kWNT = {
    {HKLM, kTcpip, "TcpWindowSize", DW, std::string("256960")},
    {HKLM, kTcpip, "DefaultTTL", DW, std::string("128")},
    {HKLM, kTcpip, "EnablePMTUDiscovery", DW, On},
    {HKLM, kTcpip, "EnablePMTUBHDetect", DW, Off},
    {HKLM, kTcpip, "DefaultMSS", SZ, std::string("1460")},
    {HKCU, kUser, "MaxConnectionsPer1_0Server", DW, std::string("00000020")},
    {HKCU, kUser, "MaxConnectionsPerServer", DW, std::string("00000010")},
};
// Each place the tables above write, once, as delete rows: 22 rows, one of them the marker, so 21
// + 10 = 31 deletes.
const std::vector<Row> kRestore = {
    {HKLM, kAllNetTrans, "MaxMTU"},
    {HKLM, kMstcp, "DefaultRcvWindow"},
    {HKLM, kMstcp, "DefaultTTL"},
    {HKLM, kMstcp, "PMTUDiscovery"},
    {HKLM, kMstcp, "PMTUBlackHoleDetect"},
    {HKLM, kMstcp, "DefaultMSS"},
    {HKCU, kUser, "MaxConnectionsPer1_0Server"},
    {HKCU, kUser, "MaxConnectionsPerServer"},
    {HKLM, kMstcp, "Tcp1323Opts"},
    {HKLM, kMstcp, "SackOpts"},
    {HKLM, kMstcpParams, "MaxDupAcks"},
    {HKLM, kIcs, "internetMTU"},
    {HKLM, kTcpip, "TcpWindowSize"},
    {HKLM, kTcpip, "DefaultTTL"},
    {HKLM, kTcpip, "EnablePMTUDiscovery"},
    {HKLM, kTcpip, "EnablePMTUBHDetect"},
    {HKLM, kTcpip, "DefaultMSS"},
    {HKLM, kTcpip, "GlobalMaxTcpWindowSize"},
    {HKLM, kTcpip, "Tcp1323Opts"},
    {HKLM, kTcpip, "SackOpts"},
    {HKU, kDefaultUser, "MaxConnectionsPerServer"},
    {HKU, kDefaultUser, "MaxConnectionsPer1_0Server"},
};

// The plan must match exactly, order included, and carrying it out must leave the store as
// replaying the expected plan would.
TEST(SaveAdvanced, EachVersionWritesItsTablesInOrder)
{
    const auto set = RegistryOperationKind::SetValue;
    const struct {
        WindowsPlatform version;
        std::vector<RegistryOperation> expected;
    } cases[] = {
        {P::Windows95, Expand({kW9}, set)},           {P::Windows98, Expand({kW98, kW9}, set)},
        {P::WindowsMe, Expand({kW98, kW9}, set)},     {P::WindowsNT4, Expand({kWNT}, set)},
        {P::Windows2000, Expand({kW2K, kWNT}, set)}, {P::WindowsXP, Expand({kW2K, kWNT}, set)},
    };
    // Default-constructed settings hold the initial record's results, which are the values spelled
    // out in the tables.
    const AdvancedSettings settings;
    for (const auto& c : cases) {
        EXPECT_EQ(AdvancedPlan(settings, c.version), c.expected) << PlatformText(c.version);
        MemoryRegistryStore store, expected;
        const auto result = SaveAdvanced(store, settings, c.version);
        EXPECT_EQ(result.outcome, SaveOutcome::PlanCarriedOut) << c.version;
        EXPECT_TRUE(result.report.Succeeded()) << c.version;
        // The report counts the planned operations, e.g. 12 for XP and 21 for 98 or Me.
        EXPECT_EQ(result.report.planned, static_cast<int>(c.expected.size())) << c.version;
        // The expected store is filled by replaying the expected plan, so the comparison is on
        // final contents, not on the sequence of store calls.
        for (const auto& operation : c.expected) CarryOut(expected, operation);
        EXPECT_EQ(store.Contents(), expected.Contents()) << c.version;
    }
}

// Checks the encoding: a DWORD is four little-endian bytes, e.g. 256960 = 0x03EBC0 gives C0 EB 03
// 00, and REG_SZ is the characters followed by one terminating zero.
TEST(SaveAdvanced, WindowsXPStoresTheExactBytes)
{
    MemoryRegistryStore store;
    SaveAdvanced(store, AdvancedSettings(), P::WindowsXP);
    const std::string tcpip = kTcpip;
    EXPECT_EQ(store.Value(HKLM, tcpip, "TcpWindowSize"), (StoredValue{"TcpWindowSize", DW, {0xC0, 0xEB, 3, 0}}));
    EXPECT_EQ(store.Value(HKLM, tcpip, "DefaultTTL"), (StoredValue{"DefaultTTL", DW, {128, 0, 0, 0}}));
    EXPECT_EQ(store.Value(HKLM, tcpip, "EnablePMTUDiscovery"), (StoredValue{"EnablePMTUDiscovery", DW, {1, 0, 0, 0}}));
    EXPECT_EQ(store.Value(HKLM, tcpip, "DefaultMSS"), (StoredValue{"DefaultMSS", SZ, {'1', '4', '6', '0', 0}}));
    EXPECT_EQ(store.Value(HKU, kDefaultUser, "MaxConnectionsPerServer"),
              (StoredValue{"MaxConnectionsPerServer", DW, {20, 0, 0, 0}}));
    // No XP table carries the marker row, so no NetTrans MaxMTU value may exist.
    EXPECT_EQ(store.Value(HKLM, "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0000", "MaxMTU"), std::nullopt);
}

TEST(SaveAdvanced, WindowsDefaultDeletesEverythingForAnyVersionText)
{
    const auto restore = Expand({kRestore}, RegistryOperationKind::DeleteValue);
    // The 22 restore rows with the marker expanded: 21 + 10 = 31.
    ASSERT_EQ(restore.size(), 31u);
    EXPECT_EQ(RestoreDefaultsPlan(), restore);

    // The restore runs for any version choice, even a name outside the list of platforms.
    for (const VersionChoice& version : {VersionChoice(P::WindowsNT4), VersionChoice(P::Windows98),
                                         VersionChoice(UnlistedVersion{"Windows 7"})}) {
        AdvancedSettings settings;
        test::RecordingStore store;
        // These writes go straight to the memory store behind the recorder, so both profiles exist
        // before the restore and only the restore's own calls are logged.
        SaveAdvanced(store.memory, settings, P::Windows98);
        SaveAdvanced(store.memory, settings, P::WindowsXP);
        // Choosing Windows' default turns the save into the restore plan for every version.
        settings.SelectMtuChoice(MtuPreset::WindowsDefault);
        const auto result = SaveAdvanced(store, settings, version);
        EXPECT_EQ(result.outcome, SaveOutcome::PlanCarriedOut) << version;
        EXPECT_TRUE(result.report.Succeeded()) << version;
        EXPECT_EQ(result.report.planned, 31) << version;
        // A key may remain, but it must hold no value.
        for (const auto& [key, values] : store.memory.Contents()) EXPECT_TRUE(values.empty()) << key;
        for (const auto& call : store.calls) EXPECT_NE(call.function, "SetValue") << version;
    }
}

TEST(SaveAdvanced, CustomizedValuesAreWhatIsWritten)
{
    AdvancedSettings settings;
    // In Customized mode the save writes the result boxes as typed, not values derived from the
    // MTU box.
    settings.SetCalculated(false);
    settings.SetMtuResult("1400");
    settings.SetMssResult("1360");
    settings.SetRwinResult("500000");
    settings.SetTtlResult("64");
    settings.SetAutoDiscovery(false);
    settings.SetBlackHoleDetection(true);
    // The MTU box still reads 1500, so finding 1400 in MaxMTU proves the save reads the result
    // box.
    ASSERT_EQ(settings.MtuText(), "1500") << "the inputs are not what the save reads";

    MemoryRegistryStore store;
    EXPECT_EQ(SaveAdvanced(store, settings, P::Windows98).outcome, SaveOutcome::PlanCarriedOut);
    // REG_SZ bytes: the digits plus a terminating zero.
    const auto text = [](const char* digits) {
        std::vector<std::uint8_t> bytes(digits, digits + std::strlen(digits) + 1);
        return bytes;
    };
    // NetTrans 0009 is the last of the marker's keys; internetMTU and DefaultMSS both take the MSS
    // result 1360, and DefaultRcvWindow 500000 = 0x07A120 is stored as 20 A1 07 00.
    const struct {
        const char* key;
        const char* name;
        RegistryValueType type;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {"System\\CurrentControlSet\\Services\\Class\\NetTrans\\0009", "MaxMTU", SZ, text("1400")},
        {kIcs, "internetMTU", SZ, text("1360")},
        {kMstcp, "DefaultMSS", SZ, text("1360")},
        {kMstcp, "DefaultRcvWindow", DW, {0x20, 0xA1, 0x07, 0}},
        {kMstcp, "DefaultTTL", SZ, text("64")},
        {kMstcp, "PMTUDiscovery", SZ, text("0")},
        {kMstcp, "PMTUBlackHoleDetect", DW, {1, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store.Value(HKLM, c.key, c.name), (StoredValue{c.name, c.type, c.data})) << c.name;
}

// The restore of the Advanced tab is one list for every version; the Express
// restore deletes each version's profile. A value added to one must be in the other.
TEST(RestoreDefaultsPlan, DeletesExactlyTheValuesOfEveryPlatformProfile)
{
    using Place = std::tuple<RegistryRoot, std::string, std::string>;
    // Every place any platform's Express profile touches; as a set, a place shared by several
    // platforms counts once.
    std::set<Place> profiles;
    for (const auto platform : kPlatforms)
        for (const auto& value : PlatformProfile(platform))
            profiles.insert({value.key.root, std::string(value.key.subKey), std::string(value.valueName)});

    std::set<Place> restored;
    for (const auto& operation : RestoreDefaultsPlan()) {
        EXPECT_EQ(operation.kind, RegistryOperationKind::DeleteValue);
        // insert().second is false for a place already seen, which flags a value the restore plan
        // would delete twice.
        EXPECT_TRUE(restored.insert({operation.root, operation.subKey, operation.valueName}).second)
            << "deleted twice: " << operation.subKey << '\\' << operation.valueName;
    }
    // Set equality: every profile value is deleted and nothing outside the profiles is.
    EXPECT_EQ(restored, profiles);
}

TEST(SaveAdvanced, PlaceholderOrUnknownVersionTouchesNothing)
{
    // No chosen version gives a note even with Windows' default selected. An unlisted name gives
    // NoChange when Windows' default is not selected, including a lower-case spelling of a listed
    // version and an empty name.
    const struct {
        VersionChoice version;
        bool windowsDefault;
        SaveOutcome expected;
    } cases[] = {
        {NoVersionChosen{}, false, SaveOutcome::PlatformNote},
        {NoVersionChosen{}, true, SaveOutcome::PlatformNote},
        {UnlistedVersion{"Windows 7"}, false, SaveOutcome::NoChange},
        {UnlistedVersion{"windows xp"}, false, SaveOutcome::NoChange},
        {UnlistedVersion{""}, false, SaveOutcome::NoChange},
    };
    for (const auto& c : cases) {
        AdvancedSettings settings;
        if (c.windowsDefault) settings.SelectMtuChoice(MtuPreset::WindowsDefault);
        test::RecordingStore store;
        EXPECT_EQ(SaveAdvanced(store, settings, c.version).outcome, c.expected) << c.version;
        // Not a single store call of any kind may be made.
        EXPECT_TRUE(store.calls.empty()) << c.version;
    }
}

// Each result the version writes must be a whole number the protocol takes;
// the refusal names the box the user typed in (the result box in Customized
// mode, else the box the rules took it from), with its text and range.
TEST(SaveAdvanced, AResultOutsideItsRangeIsRefusedByTheBoxItWasTypedIn)
{
    using Setup = std::function<void(AdvancedSettings&)>;
    // Wraps a typing action so it first leaves Calculated mode, making the typed result the value
    // the save checks.
    const auto customized = [](std::function<void(AdvancedSettings&)> type) {
        return [type](AdvancedSettings& s) {
            s.SetCalculated(false);
            type(s);
        };
    };
    // Selects the factor rule and types the factor, so the multiplier range applies.
    const auto multiplicative = [](const char* factor) {
        return [factor](AdvancedSettings& s) {
            s.SelectRwinMode(RwinMode::Multiplicative);
            s.SetFactorText(factor);
        };
    };
    // low and high are the range the refusal reports. 95 and NT4 take an RWIN up to 2147483647,
    // the others up to 1073725440. NT4 takes an exponent up to 15, the others up to 14. Cases
    // without a caption leave the range at zero.
    const struct {
        const char* name;
        Setup setup;
        VersionChoice version;
        const char* caption;  // nullptr: saved
        const char* text;
        std::int64_t low, high;
    } cases[] = {
        // Typed results, at each bound and one past it.
        {"empty MTU", customized([](auto& s) { s.SetMtuResult(""); }), P::Windows95, "MTU =", "", 68, 65535},
        // NT4, 2000 and XP write the MTU per adapter, so they check it too,
        // whether or not the machine lists any adapter.
        {"empty MTU on NT4", customized([](auto& s) { s.SetMtuResult(""); }), P::WindowsNT4, "MTU =", "", 68, 65535},
        {"MTU 1e3 on 2000", customized([](auto& s) { s.SetMtuResult("1e3"); }), P::Windows2000, "MTU =", "1e3", 68,
         65535},
        {"MTU -1 on XP", customized([](auto& s) { s.SetMtuResult("-1"); }), P::WindowsXP, "MTU =", "-1", 68, 65535},
        {"a huge MTU on XP", customized([](auto& s) { s.SetMtuResult("99999999999"); }), P::WindowsXP, "MTU =",
         "99999999999", 68, 65535},
        {"1e3 in Other: on XP", [](auto& s) { s.SetMtuText("1e3"); }, P::WindowsXP, "Other:", "1e3", 68, 65535},
        {"-1 in Other: on 2000", [](auto& s) { s.SetMtuText("-1"); }, P::Windows2000, "Other:", "-1", 68, 65535},
        {"a huge Other: on NT4", [](auto& s) { s.SetMtuText("99999999999"); }, P::WindowsNT4, "Other:",
         "99999999999", 68, 65535},
        {"empty Other: on XP", [](auto& s) { s.SetMtuText(""); }, P::WindowsXP, "Other:", "", 68, 65535},
        {"MTU 68", customized([](auto& s) { s.SetMtuResult("68"); }), P::Windows95, nullptr},
        {"MTU 67", customized([](auto& s) { s.SetMtuResult("67"); }), P::Windows98, "MTU =", "67", 68, 65535},
        {"MTU 65535", customized([](auto& s) { s.SetMtuResult("65535"); }), P::WindowsMe, nullptr},
        {"MTU 65536", customized([](auto& s) { s.SetMtuResult("65536"); }), P::Windows95, "MTU =", "65536", 68, 65535},
        {"pasted letters in MSS", customized([](auto& s) { s.SetMssResult("14a0"); }), P::Windows2000, "MSS =", "14a0",
         28, 65495},
        {"MSS 28", customized([](auto& s) { s.SetMssResult("28"); }), P::WindowsXP, nullptr},
        {"MSS 27", customized([](auto& s) { s.SetMssResult("27"); }), P::WindowsNT4, "MSS =", "27", 28, 65495},
        {"MSS 65495", customized([](auto& s) { s.SetMssResult("65495"); }), P::Windows98, nullptr},
        {"MSS 65496", customized([](auto& s) { s.SetMssResult("65496"); }), P::Windows95, "MSS =", "65496", 28, 65495},
        {"MSS 0", customized([](auto& s) { s.SetMssResult("0"); }), P::WindowsXP, "MSS =", "0", 28, 65495},
        {"RWIN 1", customized([](auto& s) { s.SetRwinResult("1"); }), P::Windows98, nullptr},
        {"RWIN 0", customized([](auto& s) { s.SetRwinResult("0"); }), P::WindowsXP, "RWIN =", "0", 1, 1073725440},
        {"RWIN at the largest scaled window", customized([](auto& s) { s.SetRwinResult("1073725440"); }),
         P::WindowsXP, nullptr},
        {"RWIN one past it", customized([](auto& s) { s.SetRwinResult("1073725441"); }), P::Windows2000, "RWIN =",
         "1073725441", 1, 1073725440},
        {"RWIN at 31 bits on 95, which cannot scale", customized([](auto& s) { s.SetRwinResult("2147483647"); }),
         P::Windows95, nullptr},
        {"RWIN at 31 bits on NT4", customized([](auto& s) { s.SetRwinResult("2147483647"); }), P::WindowsNT4, nullptr},
        {"RWIN at 31 bits on 98", customized([](auto& s) { s.SetRwinResult("2147483647"); }), P::Windows98, "RWIN =",
         "2147483647", 1, 1073725440},
        {"RWIN one past 31 bits on 95", customized([](auto& s) { s.SetRwinResult("2147483648"); }), P::Windows95,
         "RWIN =", "2147483648", 1, 2147483647},
        {"RWIN with leading zeros", customized([](auto& s) { s.SetRwinResult("000256960"); }), P::Windows98, nullptr},
        {"TTL 1", customized([](auto& s) { s.SetTtlResult("1"); }), P::WindowsMe, nullptr},
        {"TTL 0", customized([](auto& s) { s.SetTtlResult("0"); }), P::WindowsXP, "TTL =", "0", 1, 255},
        {"TTL 255", customized([](auto& s) { s.SetTtlResult("255"); }), P::WindowsNT4, nullptr},
        {"TTL 256", customized([](auto& s) { s.SetTtlResult("256"); }), P::Windows95, "TTL =", "256", 1, 255},
        {"TTL with a blank", customized([](auto& s) { s.SetTtlResult(" 64"); }), P::WindowsMe, "TTL =", " 64", 1, 255},
        {"the leftmost refused box is named",
         customized([](auto& s) { s.SetTtlResult("x"), s.SetRwinResult(""), s.SetMtuResult("1.5"); }), P::Windows95,
         "MTU =", "1.5", 68, 65535},
        // Results of the rules: named by the box they came from.
        {"MTU 70000 gives MSS 69960 and RWIN 0", [](auto& s) { s.SetMtuText("70000"); }, P::WindowsXP, "Other:",
         "70000", 68, 65535},
        {"MTU 70000 itself on 95", [](auto& s) { s.SetMtuText("70000"); }, P::Windows95, "Other:", "70000", 68, 65535},
        {"MTU 40 gives MSS 0", [](auto& s) { s.SetMtuText("40"); }, P::WindowsNT4, "Other:", "40", 68, 65535},
        {"a cleared MTU box gives MSS -40", [](auto& s) { s.SetMtuText(""); }, P::WindowsNT4, "Other:", "", 68, 65535},
        {"MTU 68 gives MSS 28", [](auto& s) { s.SetMtuText("68"); }, P::Windows2000, nullptr},
        {"MSS arrows below 28", [](auto& s) { s.SetMtuText("68"), s.StepMss(-1); }, P::WindowsXP, "MSS Value:", "27",
         28, 65495},
        {"an exponent of 99", [](auto& s) { s.SetExponentText("99"); }, P::WindowsXP, "RWIN = MSS  x 2^", "99", 0, 14},
        {"the largest slider exponent", [](auto& s) { s.MoveRwinSlider(30); }, P::Windows98, "RWIN = MSS  x 2^", "30",
         0, 14},
        {"an exponent of 14", [](auto& s) { s.SetExponentText("14"); }, P::WindowsXP, nullptr},
        {"an exponent of 15 on NT4", [](auto& s) { s.SetExponentText("15"); }, P::WindowsNT4, nullptr},
        {"an exponent of 16 on NT4", [](auto& s) { s.SetExponentText("16"); }, P::WindowsNT4, "RWIN = MSS  x 2^", "16",
         0, 15},
        {"a factor of 0", multiplicative("0"), P::WindowsMe, "RWIN = MSS   x", "0", 1, 735428},
        {"a factor of 735428", multiplicative("735428"), P::Windows2000, nullptr},
        {"a factor of 735429", multiplicative("735429"), P::Windows2000, "RWIN = MSS   x", "735429", 1, 735428},
        {"TTL 0 chosen from the list", [](auto& s) { s.ChooseTtl("0"); }, P::WindowsNT4, "TTL Value:", "0", 1, 255},
        {"a typed result kept after Calculated Values is ticked again",
         [](auto& s) { s.SetCalculated(false), s.SetRwinResult("0"), s.SetCalculated(true); }, P::WindowsXP, "RWIN =",
         "0", 1, 1073725440},
    };
    for (const auto& c : cases) {
        AdvancedSettings settings;
        c.setup(settings);
        test::RecordingStore store;
        const auto result = SaveAdvanced(store, settings, c.version);
        // A null caption means the save must go through; the range fields are not read.
        if (!c.caption) {
            EXPECT_EQ(result.outcome, SaveOutcome::PlanCarriedOut) << c.name;
            continue;
        }
        EXPECT_EQ(result.outcome, SaveOutcome::BoxRefused) << c.name;
        // ASSERT stops the loop before refused is dereferenced when it is empty.
        ASSERT_TRUE(result.refused) << c.name;
        EXPECT_STREQ(AdvancedBoxCaption(result.refused->box), c.caption) << c.name;
        EXPECT_EQ(result.refused->text, c.text) << c.name;
        EXPECT_EQ(result.refused->low, c.low) << c.name;
        EXPECT_EQ(result.refused->high, c.high) << c.name;
        // Refusal comes before any store call, so a refused save never leaves values half-written.
        EXPECT_TRUE(store.calls.empty()) << c.name;
    }
}

TEST(RefusedBoxMessage, NamesTheBoxItsTextAndItsRange)
{
    // MtuBox is captioned "Other:" and MtuResult "MTU =", the captions the save tests expect; the
    // message ends with a blank line and the note that nothing changed.
    EXPECT_EQ(RefusedBoxMessage({AdvancedBox::MtuBox, "70000", 68, 65535}),
              "The box \"Other:\" holds \"70000\". It must hold a whole number from 68 to 65535.\r\n\r\n"
              "Nothing has been changed.");
    // Empty text gets the wording "is empty" instead of quoting an empty string.
    EXPECT_EQ(RefusedBoxMessage({AdvancedBox::MtuResult, "", 68, 65535}),
              "The box \"MTU =\" is empty. It must hold a whole number from 68 to 65535.\r\n\r\n"
              "Nothing has been changed.");
    // A 5000-character text is shown as its first 60 characters followed by three dots; the second
    // check proves a 61st character never appears.
    const std::string message = RefusedBoxMessage({AdvancedBox::TtlResult, std::string(5000, '7'), 1, 255});
    EXPECT_NE(message.find("holds \"" + std::string(60, '7') + "...\"."), std::string::npos) << message;
    EXPECT_EQ(message.find(std::string(61, '7')), std::string::npos) << message;
}

TEST(SaveAdvanced, RegistryFailuresAreReportedAsTheExpressSaveReportsThem)
{
    test::RecordingStore store;
    // Only key creation under HKEY_LOCAL_MACHINE fails, with access denied; every other call
    // returns 0.
    store.failWith = [](const test::StoreCall& call) {
        return call.function == "CreateKey" && call.handle == RootHandle(HKLM) ? kErrorAccessDenied : 0L;
    };
    const auto result = SaveAdvanced(store, AdvancedSettings(), P::WindowsXP);
    // Registry errors do not change the outcome; they are counted in the report instead.
    EXPECT_EQ(result.outcome, SaveOutcome::PlanCarriedOut);
    // 12 = 5 kW2K + 7 kWNT rows; the 3 + 5 HKLM rows fail, the 2 HKU and 2 HKCU rows succeed.
    EXPECT_EQ(result.report.planned, 12);
    EXPECT_EQ(result.report.failed, 8);
    EXPECT_EQ(result.report.firstError, kErrorAccessDenied);
    ASSERT_TRUE(result.report.firstFailed);
    // The first failure in plan order, the first row of kW2K.
    EXPECT_EQ(result.report.firstFailed->valueName, "GlobalMaxTcpWindowSize");
    EXPECT_EQ(store.memory.Values(HKCU, kUser).size(), 2u) << "the writes after the failures still happened";
}

TEST(AdvancedPreview, ShowsThePlanTheSaveWouldCarryOutOrWhatItWouldSay)
{
    // An empty Other: box that a save on NT4 would refuse.
    AdvancedSettings refused;
    refused.SetMtuText("");
    AdvancedSettings restore;
    restore.SelectMtuChoice(MtuPreset::WindowsDefault);
    const struct {
        VersionChoice version;
        const AdvancedSettings& settings;
        std::vector<RegistryOperation> plan;
        const char* title;  // of the message shown instead, when there is no plan
    } cases[] = {
        {NoVersionChosen{}, AdvancedSettings(), {}, "Note:"},
        {UnlistedVersion{"Windows 7"}, AdvancedSettings(), {}, "Preview Changes"},
        {P::WindowsNT4, refused, {}, "Preview Changes"},  // refused, but nobody tried to save
        {P::WindowsXP, AdvancedSettings(), AdvancedPlan(AdvancedSettings(), WindowsPlatform::WindowsXP), ""},
        {UnlistedVersion{"Windows 7"}, restore, RestoreDefaultsPlan(), ""},
    };
    for (const auto& c : cases) {
        // The preview goes through the same decision as the save but touches no store.
        const SavePreview preview = PreviewOf(DecideAdvancedSave(c.settings, c.version));
        EXPECT_EQ(preview.plan, c.plan) << c.version;
        EXPECT_EQ(preview.title, c.title) << c.version;
        // Text is present exactly when there is no plan and a title is set: the note and the two
        // Preview Changes messages.
        EXPECT_EQ(preview.text.empty(), !c.plan.empty() || !*c.title) << c.version;
    }
}

}  // namespace
}  // namespace quorvane
