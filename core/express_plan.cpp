/*
 * Builds the Express tab's registry operations from fixed per-platform tables. ExpressPlan writes
 * a table's rows in order, taking text and, when overridden, type from the chosen connection's
 * column; for Restore it deletes every value of the platform's profile instead. That profile comes
 * from RestoreOrder, which interleaves the table's values with catalogue values the platform reads
 * but the table omits, then gives one entry per catalogue key.
 */
#include "core/express_plan.h"

#include "core/plan_table.h"

#include <algorithm>

namespace quorvane {

namespace {

using namespace plan_table;

// One row of a plan table: a catalogue value and its text for Cable,
// Dedicated and DialIn, written as the catalogue's type unless `types` says
// otherwise.
struct PlanRow {
    ValueId value;
    // Columns follow ConnectionType: Cable, Dedicated, DialIn; Restore never reaches a row.
    std::array<const char*, 3> text;
    // Per column, e.g. {DW, SZ, SZ} writes Cable as DW and the other two as SZ.
    std::optional<std::array<RegistryValueType, 3>> types = std::nullopt;
};

constexpr std::array<const char*, 3> Mtu{"1500", "1492", "576"};
constexpr std::array<const char*, 3> Rwin{"256960", "261360", "2144"};
constexpr std::array<const char*, 3> Ttl{"64", "64", "64"};
constexpr std::array<const char*, 3> On{"1", "1", "1"};
constexpr std::array<const char*, 3> Off{"0", "0", "0"};
constexpr std::array<const char*, 3> Three{"3", "3", "3"};
constexpr std::array<const char*, 3> Twenty{"00000020", "00000020", "00000020"};
constexpr std::array<const char*, 3> Ten{"00000010", "00000010", "00000010"};

const PlanRow kWindows95[] = {
    {NetTransMtu, Mtu},
    {MstcpReceiveWindow, Rwin},
    {MstcpTtl, Ttl},
    {MstcpPathMtuDiscovery, On},
    {MstcpBlackHoleDetection, Off},
    {UserConnectionsPer1_0Server, Twenty},
    {UserConnectionsPerServer, Ten},
};

// The shared ICS MTU stays 1492 for Cable, unlike the transport keys. Two
// values are written as text where Windows 95 writes numbers.
const PlanRow kWindows98[] = {
    {NetTransMtu, Mtu},
    {MstcpReceiveWindow, Rwin, {{DW, SZ, SZ}}},
    {MstcpTtl, Ttl},
    {MstcpPathMtuDiscovery, On},
    {MstcpBlackHoleDetection, Off, {{SZ, SZ, SZ}}},
    {MstcpRfc1323Options, Three},
    {MstcpSelectiveAcks, On},
    {MstcpDuplicateAcks, Three},
    {SharedConnectionMtu, {"1492", "1492", "576"}},
    {UserConnectionsPer1_0Server, Twenty},
    {UserConnectionsPerServer, Ten},
};

const PlanRow kWindowsNT4[] = {
    {TcpipReceiveWindow, Rwin},
    {TcpipTtl, Ttl},
    {TcpipPathMtuDiscovery, On},
    {TcpipBlackHoleDetection, Off},
    {UserConnectionsPer1_0Server, Twenty},
    {UserConnectionsPerServer, Ten},
};

const PlanRow kWindows2000[] = {
    {TcpipGlobalReceiveWindow, Rwin},
    {TcpipReceiveWindow, Rwin},
    {TcpipRfc1323Options, Three},
    {TcpipTtl, Ttl},
    {TcpipPathMtuDiscovery, On},
    {TcpipBlackHoleDetection, Off},
    {TcpipSelectiveAcks, On},
    {DefaultUserConnectionsPerServer, Twenty},
    {DefaultUserConnectionsPer1_0Server, Twenty},
    {UserConnectionsPerServer, Twenty},
    {UserConnectionsPer1_0Server, Twenty},
};

// Me shares the 98 table and XP the 2000 table.
std::span<const PlanRow> TuningTable(WindowsPlatform platform)
{
    switch (platform) {
    case WindowsPlatform::Windows95: return kWindows95;
    case WindowsPlatform::Windows98:
    case WindowsPlatform::WindowsMe: return kWindows98;
    case WindowsPlatform::WindowsNT4: return kWindowsNT4;
    case WindowsPlatform::Windows2000:
    case WindowsPlatform::WindowsXP: return kWindows2000;
    }
    // Reached only for a value outside the enum; the empty span gives an empty plan.
    return {};
}

}  // namespace

// row.value + 1 is used as a catalogue index, so a ValueId's number must be its catalogue
// position.
std::vector<ValueId> RestoreOrder(WindowsPlatform platform)
{
    const auto table = TuningTable(platform);
    const auto catalogue = ValueCatalogue();
    auto written = [&](ValueId id) {
        return std::any_of(table.begin(), table.end(), [&](const PlanRow& row) { return row.value == id; });
    };
    std::vector<ValueId> order;
    // From `start` on, the platform's values the Express save leaves out, up
    // to the next one it writes.
    auto addLeftOut = [&](std::size_t start) {
        for (std::size_t i = start; i < catalogue.size(); ++i) {
            if (!catalogue[i].ReadBy(platform)) continue;
            if (written(catalogue[i].id)) break;
            order.push_back(catalogue[i].id);
        }
    };
    // Values before the first written one come first; each later run starts after a written value
    // and stops at the next, so with distinct rows each left-out value appears once. E.g.
    // catalogue A, B, C with A and C written and B read by the platform but left out: A, B, C.
    addLeftOut(0);
    for (const auto& row : table) {
        order.push_back(row.value);
        addLeftOut(static_cast<std::size_t>(row.value) + 1);
    }
    return order;
}

std::vector<ProfileValue> PlatformProfile(WindowsPlatform platform)
{
    std::vector<ProfileValue> values;
    // A value kept under two keys gives two entries.
    for (const ValueId id : RestoreOrder(platform))
        for (const auto& key : CatalogueRow(id).keys) values.push_back({key, CatalogueRow(id).name});
    return values;
}

std::vector<RegistryOperation> ExpressPlan(WindowsPlatform platform, ConnectionType connection)
{
    std::vector<RegistryOperation> plan;
    // Restore writes nothing; it deletes each profile value in restore order.
    if (connection == ConnectionType::Restore) {
        for (const auto& value : PlatformProfile(platform)) AddDelete(plan, value.key, value.valueName);
        return plan;
    }
    // Cable, Dedicated and DialIn are 0 to 2, matching the table columns.
    const auto column = static_cast<std::size_t>(connection);
    for (const auto& row : TuningTable(platform)) {
        const auto& value = CatalogueRow(row.value);
        AddWrites(plan, value, row.types ? (*row.types)[column] : value.type, std::string(row.text[column]));
    }
    return plan;
}

// Index i is read as ConnectionType i: {false, true, true, false} gives Dedicated; all false gives
// nullopt.
std::optional<ConnectionType> FirstSelectedConnection(const std::array<bool, 4>& selected)
{
    for (std::size_t i = 0; i < selected.size(); ++i)
        if (selected[i]) return static_cast<ConnectionType>(i);
    return std::nullopt;
}

}  // namespace quorvane
