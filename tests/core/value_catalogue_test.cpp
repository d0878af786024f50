/*
 * Checks that the value catalogue and the save plans agree. Each registry operation is reduced to
 * a Place, the tuple of root, subkey and value name, and matched by exact string equality against
 * the catalogue's rows, where one row may list several keys. Express plans for each connection,
 * advanced plans for two sets of settings, the restore-defaults plan and each platform's profile
 * are all checked against the rows. For every platform, the values written, the values restored
 * and the profile must be the same set. IsCatalogueValue is then tested on its own, with names in
 * other letter cases.
 */
#include "core/advanced_save.h"
#include "core/express_plan.h"
#include "core/value_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace quorvane {
namespace {

using P = WindowsPlatform;
using C = ConnectionType;
using Place = std::tuple<RegistryRoot, std::string, std::string>;

// Builds the comparable key of one operation. The tuple compares its strings case-sensitively,
// unlike IsCatalogueValue.
Place PlaceOf(const RegistryOperation& operation) { return {operation.root, operation.subKey, operation.valueName}; }

// Expands each row the platform reads into one Place per key it lists, so a row with two keys
// gives two Places. The set drops repeats.
std::set<Place> CatalogueRowsOf(WindowsPlatform platform)
{
    std::set<Place> places;
    for (const auto& row : ValueCatalogue())
        if (row.ReadBy(platform))
            for (const auto& key : row.keys) places.insert({key.root, std::string(key.subKey), std::string(row.name)});
    return places;
}

// Searches every row and key in turn and returns the first row whose Place equals the operation's,
// or nullptr when none does.
const CatalogueValue* RowOf(const RegistryOperation& operation)
{
    for (const auto& row : ValueCatalogue())
        for (const auto& key : row.keys)
            if (PlaceOf(operation) == Place{key.root, std::string(key.subKey), std::string(row.name)}) return &row;
    return nullptr;
}

// Settings whose every result is good, with both boxes ticked and not.
std::vector<AdvancedSettings> SomeAdvancedSettings()
{
    // The ticked settings are the defaults. Only the two discovery switches are flipped for the
    // other set, so the two plans differ in those values.
    AdvancedSettings ticked, unticked;
    unticked.SetAutoDiscovery(false);
    unticked.SetBlackHoleDetection(true);
    return {ticked, unticked};
}

TEST(ValueCatalogue, EveryValueAPlanOrRestoreNamesIsARowReadByThatWindows)
{
    for (const auto platform : kPlatforms) {
        SCOPED_TRACE(PlatformText(platform));
        std::vector<std::vector<RegistryOperation>> plans;
        // Restore is included so that its deletes must also name catalogue rows.
        for (const auto connection : {C::Cable, C::Dedicated, C::DialIn, C::Restore})
            plans.push_back(ExpressPlan(platform, connection));
        for (const auto& settings : SomeAdvancedSettings()) plans.push_back(AdvancedPlan(settings, platform));
        for (const auto& plan : plans)
            for (const auto& operation : plan) {
                const CatalogueValue* row = RowOf(operation);
                ASSERT_NE(row, nullptr) << operation.subKey << '\\' << operation.valueName;
                EXPECT_TRUE(row->ReadBy(platform)) << operation.subKey << '\\' << operation.valueName;
            }
    }
    // The restore-defaults plan is not tied to one platform, so only that each of its values has a
    // row is checked, not which platform reads it.
    for (const auto& operation : RestoreDefaultsPlan())
        EXPECT_NE(RowOf(operation), nullptr) << operation.subKey << '\\' << operation.valueName;
}

TEST(ValueCatalogue, TheAdvancedSaveWritesEachRowAsItsType)
{
    for (const auto platform : kPlatforms)
        for (const auto& operation : AdvancedPlan(AdvancedSettings(), platform))
            EXPECT_EQ(operation.valueType, RowOf(operation)->type) << operation.valueName;
}

TEST(ValueCatalogue, EachWindowsSavesWriteAndRestoreExactlyItsRows)
{
    for (const auto platform : kPlatforms) {
        SCOPED_TRACE(PlatformText(platform));
        const auto rows = CatalogueRowsOf(platform);

        std::set<Place> written;
        // Together, the three connection kinds plus the advanced plan must write every row and
        // nothing else. Restore is left out because it deletes rather than writes.
        for (const auto connection : {C::Cable, C::Dedicated, C::DialIn})
            for (const auto& operation : ExpressPlan(platform, connection)) written.insert(PlaceOf(operation));
        for (const auto& operation : AdvancedPlan(AdvancedSettings(), platform)) written.insert(PlaceOf(operation));
        EXPECT_EQ(written, rows);

        std::set<Place> restored;
        for (const auto& operation : ExpressPlan(platform, C::Restore)) {
            EXPECT_EQ(operation.kind, RegistryOperationKind::DeleteValue);
            // set::insert returns false in its second member when the Place is already there,
            // which flags a value the restore plan deletes twice.
            EXPECT_TRUE(restored.insert(PlaceOf(operation)).second) << "twice: " << operation.valueName;
        }
        EXPECT_EQ(restored, rows);

        std::set<Place> profile;
        // The profile keeps its key and name in different fields from an operation, so its Place
        // is built by hand.
        for (const auto& value : PlatformProfile(platform))
            profile.insert({value.key.root, std::string(value.key.subKey), std::string(value.valueName)});
        EXPECT_EQ(profile, rows);
    }

    std::set<Place> everyRow, restoredForAny;
    // merge moves each platform's Places into one set, keeping one copy of those that platforms
    // share, so everyRow is the union over all platforms.
    for (const auto platform : kPlatforms) everyRow.merge(CatalogueRowsOf(platform));
    for (const auto& operation : RestoreDefaultsPlan())
        EXPECT_TRUE(restoredForAny.insert(PlaceOf(operation)).second) << "twice: " << operation.valueName;
    EXPECT_EQ(restoredForAny, everyRow);
}

TEST(IsCatalogueValue, KnowsTheProgramsValuesWhateverTheirCaseAndNothingElse)
{
    const auto HKLM = RegistryRoot::HKEY_LOCAL_MACHINE;
    const auto HKCU = RegistryRoot::HKEY_CURRENT_USER;
    const auto HKU = RegistryRoot::HKEY_USERS;
    const std::string tcpip = "System\\CurrentControlSet\\Services\\Tcpip\\Parameters";
    const std::string user = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
    // Each case gives a root, a subkey, a value name and whether the catalogue should claim that
    // value.
    const struct {
        RegistryRoot root;
        std::string key;
        const char* name;
        bool ours;
    } cases[] = {
        {HKLM, tcpip, "TcpWindowSize", true},
        {HKLM, "system\\currentcontrolset\\services\\tcpip\\PARAMETERS", "tcpwindowsize", true},
        {HKLM, "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0009", "MaxMTU", true},
        {HKU, ".DEFAULT\\" + user, "MaxConnectionsPer1_0Server", true},
        {HKCU, user, "MaxConnectionsPerServer", true},
        {HKLM, "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0010", "MaxMTU", false},
        {HKLM, tcpip, "Hostname", false},
        {HKLM, tcpip, "DefaultRcvWindow", false},
        {HKCU, tcpip, "TcpWindowSize", false},
        {HKLM, tcpip + "\\", "TcpWindowSize", false},
        {HKLM, user, "MaxConnectionsPerServer", false},
        {HKCU, user, "", false},
    };
    // The cases show that subkey and name match in any letter case. A different class subkey, a
    // wrong root, a trailing backslash, a value name from another key and an empty name are all
    // refused.
    for (const auto& c : cases)
        EXPECT_EQ(IsCatalogueValue(c.root, c.key, c.name), c.ours) << c.key << '\\' << c.name;
}

}  // namespace
}  // namespace quorvane
