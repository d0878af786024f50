/*
 * Checks ExpressPlan against tables written out by hand, one set per platform family. Row tables
 * hold the three tuning connections and Gone tables hold the restore. Expand turns a table into
 * the exact list of RegistryOperation values. It opens the "NT" marker into ten transport keys and
 * picks the root from each key's prefix. The tests compare counts and whole vectors for every
 * platform and connection. They also run the saves and then the restore through a
 * MemoryRegistryStore to show that the restore deletes exactly what the saves wrote. A final test
 * covers FirstSelectedConnection.
 */
#include "core/express_plan.h"
#include "core/memory_registry_store.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using P = WindowsPlatform;
using C = ConnectionType;

// Ends in "000" so that appending one digit gives the keys 0000 through 0009.
const char* const kNetTrans = "System\\CurrentControlSet\\Services\\Class\\NetTrans\\000";
const char* const kMstcp = "System\\CurrentControlSet\\Services\\VxD\\MSTCP";
const char* const kMstcpParams = "System\\CurrentControlSet\\Services\\VxD\\MSTCP\\Parameters";
const char* const kIcs = "System\\CurrentControlSet\\Services\\ICSharing\\Settings\\General";
const char* const kTcpip = "System\\CurrentControlSet\\Services\\Tcpip\\Parameters";
const char* const kUser = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
const char* const kDefaultUser = ".DEFAULT\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// A row as the plan tables print it: key, name, types "S"/"D" for Cable,
// Dedicated, DialIn, and the three texts. "NT" stands for all ten transport keys.
struct Row {
    const char* key;
    const char* name;
    // Indexed by the same column as `text`: 0 for Cable, 1 for Dedicated, 2 for DialIn.
    const char* types;
    const char* text[3];
};

// One "NT" row opens into 10 operations and six more rows follow, giving the 16 that the count
// test expects for Windows 95.
const Row kPlan95[] = {
    {"NT", "MaxMTU", "SSS", {"1500", "1492", "576"}},
    {kMstcp, "DefaultRcvWindow", "DDD", {"256960", "261360", "2144"}},
    {kMstcp, "DefaultTTL", "SSS", {"64", "64", "64"}},
    {kMstcp, "PMTUDiscovery", "SSS", {"1", "1", "1"}},
    {kMstcp, "PMTUBlackHoleDetect", "DDD", {"0", "0", "0"}},
    {kUser, "MaxConnectionsPer1_0Server", "DDD", {"00000020", "00000020", "00000020"}},
    {kUser, "MaxConnectionsPerServer", "DDD", {"00000010", "00000010", "00000010"}},
};
// Shared by Windows 98 and Me: 10 transport operations plus 10 rows gives 20. DefaultRcvWindow is
// a DWORD only in the Cable column.
const Row kPlan98[] = {
    {"NT", "MaxMTU", "SSS", {"1500", "1492", "576"}},
    {kMstcp, "DefaultRcvWindow", "DSS", {"256960", "261360", "2144"}},
    {kMstcp, "DefaultTTL", "SSS", {"64", "64", "64"}},
    {kMstcp, "PMTUDiscovery", "SSS", {"1", "1", "1"}},
    {kMstcp, "PMTUBlackHoleDetect", "SSS", {"0", "0", "0"}},
    {kMstcp, "Tcp1323Opts", "SSS", {"3", "3", "3"}},
    {kMstcp, "SackOpts", "SSS", {"1", "1", "1"}},
    {kMstcpParams, "MaxDupAcks", "DDD", {"3", "3", "3"}},
    {kIcs, "internetMTU", "SSS", {"1492", "1492", "576"}},
    {kUser, "MaxConnectionsPer1_0Server", "DDD", {"00000020", "00000020", "00000020"}},
    {kUser, "MaxConnectionsPerServer", "DDD", {"00000010", "00000010", "00000010"}},
};
// Every NT4 value is a DWORD, and no rows target the default user.
const Row kPlanNT4[] = {
    {kTcpip, "TcpWindowSize", "DDD", {"256960", "261360", "2144"}},
    {kTcpip, "DefaultTTL", "DDD", {"64", "64", "64"}},
    {kTcpip, "EnablePMTUDiscovery", "DDD", {"1", "1", "1"}},
    {kTcpip, "EnablePMTUBHDetect", "DDD", {"0", "0", "0"}},
    {kUser, "MaxConnectionsPer1_0Server", "DDD", {"00000020", "00000020", "00000020"}},
    {kUser, "MaxConnectionsPerServer", "DDD", {"00000010", "00000010", "00000010"}},
};
// Shared by Windows 2000 and XP (11 operations). Both connection values are written under the
// default user and under the current user, always as 20.
const Row kPlan2000[] = {
    {kTcpip, "GlobalMaxTcpWindowSize", "DDD", {"256960", "261360", "2144"}},
    {kTcpip, "TcpWindowSize", "DDD", {"256960", "261360", "2144"}},
    {kTcpip, "Tcp1323Opts", "DDD", {"3", "3", "3"}},
    {kTcpip, "DefaultTTL", "DDD", {"64", "64", "64"}},
    {kTcpip, "EnablePMTUDiscovery", "DDD", {"1", "1", "1"}},
    {kTcpip, "EnablePMTUBHDetect", "DDD", {"0", "0", "0"}},
    {kTcpip, "SackOpts", "DDD", {"1", "1", "1"}},
    {kDefaultUser, "MaxConnectionsPerServer", "DDD", {"00000020", "00000020", "00000020"}},
    {kDefaultUser, "MaxConnectionsPer1_0Server", "DDD", {"00000020", "00000020", "00000020"}},
    {kUser, "MaxConnectionsPerServer", "DDD", {"00000020", "00000020", "00000020"}},
    {kUser, "MaxConnectionsPer1_0Server", "DDD", {"00000020", "00000020", "00000020"}},
};

// Restore rows: key and value name.
struct Gone {
    const char* key;
    const char* name;
};
// Holds one more entry than the tuning table, DefaultMSS, which an Express save never writes: 10 +
// 7 = 17.
const Gone kRestore95[] = {
    {"NT", "MaxMTU"},          {kMstcp, "DefaultRcvWindow"}, {kMstcp, "DefaultTTL"},
    {kMstcp, "PMTUDiscovery"}, {kMstcp, "PMTUBlackHoleDetect"}, {kMstcp, "DefaultMSS"},
    {kUser, "MaxConnectionsPer1_0Server"}, {kUser, "MaxConnectionsPerServer"},
};
// 10 transport deletes plus 11 others gives 21.
const Gone kRestore98[] = {
    {"NT", "MaxMTU"},           {kMstcp, "DefaultRcvWindow"},    {kMstcp, "DefaultTTL"},
    {kMstcp, "PMTUDiscovery"},  {kMstcp, "PMTUBlackHoleDetect"}, {kMstcp, "DefaultMSS"},
    {kMstcp, "Tcp1323Opts"},    {kMstcp, "SackOpts"},            {kMstcpParams, "MaxDupAcks"},
    {kIcs, "internetMTU"},      {kUser, "MaxConnectionsPer1_0Server"}, {kUser, "MaxConnectionsPerServer"},
};
// Has no default-user rows, so an NT4 restore leaves those values in place.
const Gone kRestoreNT4[] = {
    {kTcpip, "TcpWindowSize"}, {kTcpip, "DefaultTTL"}, {kTcpip, "EnablePMTUDiscovery"},
    {kTcpip, "EnablePMTUBHDetect"}, {kTcpip, "DefaultMSS"},
    {kUser, "MaxConnectionsPer1_0Server"}, {kUser, "MaxConnectionsPerServer"},
};
// The 2000/XP restore totals 12 operations, each key and name pair listed once.
const Gone kRestore2000[] = {
    {kTcpip, "GlobalMaxTcpWindowSize"}, {kTcpip, "TcpWindowSize"}, {kTcpip, "Tcp1323Opts"},
    {kTcpip, "DefaultTTL"}, {kTcpip, "EnablePMTUDiscovery"}, {kTcpip, "EnablePMTUBHDetect"},
    {kTcpip, "SackOpts"}, {kTcpip, "DefaultMSS"},
    {kDefaultUser, "MaxConnectionsPerServer"}, {kDefaultUser, "MaxConnectionsPer1_0Server"},
    {kUser, "MaxConnectionsPerServer"}, {kUser, "MaxConnectionsPer1_0Server"},
};

// Keys under .DEFAULT go to HKEY_USERS, Software keys go to the current user, and the System keys
// fall through to the local machine.
RegistryRoot RootOf(const std::string& key)
{
    if (key.starts_with(".DEFAULT")) return RegistryRoot::HKEY_USERS;
    if (key.starts_with("Software")) return RegistryRoot::HKEY_CURRENT_USER;
    return RegistryRoot::HKEY_LOCAL_MACHINE;
}

// Calls `add` once per key a row names, the ten transport keys in order.
template <typename Add>
void ForEachKey(const char* key, Add add)
{
    // "NT" is compared as text, not by pointer. The `return add(...)` works because `add` returns
    // void.
    if (std::string(key) != "NT") return add(std::string(key));
    for (char digit = '0'; digit <= '9'; ++digit) add(kNetTrans + std::string(1, digit));
}

// Keeps the table order (row by row, and within a row key by key), because the test compares whole
// vectors and so checks order too.
template <std::size_t N>
std::vector<RegistryOperation> Expand(const Row (&rows)[N], int column)
{
    std::vector<RegistryOperation> plan;
    for (const auto& row : rows)
        ForEachKey(row.key, [&](const std::string& key) {
            // Any letter other than 'D' gives REG_SZ.
            const auto type = row.types[column] == 'D' ? RegistryValueType::REG_DWORD : RegistryValueType::REG_SZ;
            plan.push_back({RegistryOperationKind::SetValue, RootOf(key), key, row.name, type,
                            std::string(row.text[column])});
        });
    return plan;
}

template <std::size_t N>
std::vector<RegistryOperation> Expand(const Gone (&rows)[N])
{
    std::vector<RegistryOperation> plan;
    for (const auto& row : rows)
        ForEachKey(row.key, [&](const std::string& key) {
            // Deletes carry REG_SZ and empty data, so ExpressPlan must fill them the same way for
            // the vectors to compare equal.
            plan.push_back({RegistryOperationKind::DeleteValue, RootOf(key), key, row.name,
                            RegistryValueType::REG_SZ, std::string()});
        });
    return plan;
}

std::vector<RegistryOperation> Expected(WindowsPlatform platform, ConnectionType connection)
{
    // The cast serves as a column only if Cable, Dedicated and DialIn are 0, 1 and 2. Restore
    // never reaches a column because it takes the restore branch.
    const int column = static_cast<int>(connection);
    const bool restore = connection == C::Restore;
    switch (platform) {
    case P::Windows95: return restore ? Expand(kRestore95) : Expand(kPlan95, column);
    case P::Windows98:
    // Windows Me falls through to the 98 tables, and on the next case XP falls through to the 2000
    // tables.
    case P::WindowsMe: return restore ? Expand(kRestore98) : Expand(kPlan98, column);
    case P::WindowsNT4: return restore ? Expand(kRestoreNT4) : Expand(kPlanNT4, column);
    case P::Windows2000:
    case P::WindowsXP: return restore ? Expand(kRestore2000) : Expand(kPlan2000, column);
    }
    // Reached only by a platform value outside the listed cases.
    return {};
}

TEST(ExpressPlan, EveryPlatformAndConnectionGivesItsTable)
{
    const struct {
        WindowsPlatform platform;
        std::size_t tuning;
        std::size_t restore;
    } cases[] = {{P::Windows95, 16, 17},  {P::Windows98, 20, 21},   {P::WindowsMe, 20, 21},
                 {P::WindowsNT4, 6, 7},   {P::Windows2000, 11, 12}, {P::WindowsXP, 11, 12}};
    for (const auto& c : cases) {
        for (auto connection : {C::Cable, C::Dedicated, C::DialIn, C::Restore}) {
            const auto plan = ExpressPlan(c.platform, connection);
            SCOPED_TRACE(testing::Message() << PlatformText(c.platform) << " / " << static_cast<int>(connection));
            EXPECT_EQ(plan.size(), connection == C::Restore ? c.restore : c.tuning);
            // Equality covers kind, root, key, name, type and data, in order.
            EXPECT_EQ(plan, Expected(c.platform, connection));
        }
    }
}

// Every value any save could write is written: the three tuning connections plus the MSS. Then
// each restore operation must find its value before deleting it, and only the unrelated value may
// survive.
TEST(ExpressPlan, RestoreRemovesEveryValueTheSavesWriteAndNothingElse)
{
    // Besides the Express values, the Advanced save writes the MSS.
    const struct {
        WindowsPlatform platform;
        RegistryKey mssKey;
    } cases[] = {{P::Windows95, MstcpKey},   {P::Windows98, MstcpKey},           {P::WindowsMe, MstcpKey},
                 {P::WindowsNT4, TcpipParametersKey}, {P::Windows2000, TcpipParametersKey},
                 {P::WindowsXP, TcpipParametersKey}};
    // Placed in the Tcpip key that the restore also clears on the NT families, to show that
    // deletes go by value name and do not clear whole keys.
    const RegistryOperation unrelated{RegistryOperationKind::SetValue, RegistryRoot::HKEY_LOCAL_MACHINE, kTcpip,
                                      "Hostname", RegistryValueType::REG_SZ, std::string("pc")};
    for (const auto& c : cases) {
        SCOPED_TRACE(PlatformText(c.platform));
        MemoryRegistryStore store;
        CarryOut(store, unrelated);
        for (auto connection : {C::Cable, C::Dedicated, C::DialIn})
            for (const auto& op : ExpressPlan(c.platform, connection)) CarryOut(store, op);
        CarryOut(store, {RegistryOperationKind::SetValue, c.mssKey.root, std::string(c.mssKey.subKey), "DefaultMSS",
                         RegistryValueType::REG_SZ, std::string("1460")});

        for (const auto& op : ExpressPlan(c.platform, C::Restore)) {
            EXPECT_EQ(op.kind, RegistryOperationKind::DeleteValue);
            // Checked just before the delete, so a duplicate key and name pair in a restore table
            // would fail the second time.
            EXPECT_TRUE(store.Value(op.root, op.subKey, op.valueName)) << "deletes a value no save wrote: "
                                                                        << RootName(op.root) << "\\" << op.subKey
                                                                        << "\\" << op.valueName;
            CarryOut(store, op);
        }
        // Keys may remain with no values. The message reads `values.front()` only when the check
        // fails, which is when `values` is not empty.
        for (const auto& [key, values] : store.Contents()) {
            const bool onlyUnrelated = values.size() == 1 && values[0].name == "Hostname";
            EXPECT_TRUE(values.empty() || onlyUnrelated) << key << " keeps " << values.front().name;
        }
        EXPECT_TRUE(store.Value(unrelated.root, unrelated.subKey, unrelated.valueName));
    }
}

// The four flags are in the order Cable, Dedicated, DialIn, Restore. The first true flag wins, and
// all false gives nullopt.
TEST(FirstSelectedConnection, TakesTheFirstSelectedInTestOrder)
{
    EXPECT_EQ(FirstSelectedConnection({false, false, false, false}), std::nullopt);
    EXPECT_EQ(FirstSelectedConnection({false, true, false, true}), C::Dedicated);
    EXPECT_EQ(FirstSelectedConnection({true, true, true, true}), C::Cable);
    EXPECT_EQ(FirstSelectedConnection({false, false, false, true}), C::Restore);
}

}  // namespace
}  // namespace quorvane
