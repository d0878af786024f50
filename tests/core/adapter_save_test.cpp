// The Advanced save on the versions that keep the MTU per adapter.
#include "core/advanced_save.h"
#include "core/save_records.h"
#include "core/undo_history.h"
#include "tests/core/adapter_registry.h"
#include "tests/core/recording_store.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using namespace test;
using P = WindowsPlatform;

constexpr char kNt4Card[] = "El90x1";
constexpr char kNt4Other[] = "E100B1";

std::string Nt4Key(std::string_view service) { return AdapterKeyOf(CatalogueRow(ValueId::CardMtu), service); }

// NT4 with two cards; 2000 with a LAN card only; XP with a LAN card, a
// wireless card and PPPoE.
std::vector<Planted> Machine(P platform)
{
    if (platform == P::WindowsNT4)
        return {{kLinkage, "Bind", kMultiSz, Lines({"\\Device\\El90x1", "\\Device\\E100B1"})},
                {Nt4Key(kNt4Card), "IPAddress", kMultiSz, Lines({"0.0.0.0"})},
                {Nt4Key(kNt4Other), "IPAddress", kMultiSz, Lines({"0.0.0.0"})},
                {Card(1), "ServiceName", kSz, Text(kNt4Card)},
                {Card(2), "ServiceName", kSz, Text(kNt4Other)}};
    if (platform == P::Windows2000) {
        auto machine = Windows2000Adapter(kLan, "Local Area Connection", "3Com", 1);
        machine.push_back({kLinkage, "Bind", kMultiSz, Lines({"\\Device\\" + std::string(kLan)})});
        return machine;
    }
    return XpMachine();
}

struct Write {
    std::string key;
    std::string name;
    std::uint32_t value;  // REG_DWORD
};

std::vector<Write> AdapterWrites(const std::vector<RegistryOperation>& plan)
{
    std::vector<Write> writes;
    for (const auto& operation : plan) {
        const bool adapterValue = operation.subKey.find("Interfaces\\") != std::string::npos ||
                                  operation.subKey.find("NdisWan") != std::string::npos ||
                                  operation.subKey.ends_with("\\Parameters\\Tcpip");
        if (!adapterValue) continue;
        const auto bytes = EncodeRegistryData(operation.valueType, operation.data);
        if (operation.kind == RegistryOperationKind::SetValue) {
            EXPECT_EQ(operation.valueType, RegistryValueType::REG_DWORD) << operation.valueName;
        }
        writes.push_back({operation.subKey, operation.valueName,
                          operation.kind == RegistryOperationKind::DeleteValue
                              ? 0u
                              : std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8});
        if (operation.kind == RegistryOperationKind::DeleteValue) writes.back().name += " deleted";
    }
    return writes;
}

bool operator==(const Write& a, const Write& b) { return a.key == b.key && a.name == b.name && a.value == b.value; }
void PrintTo(const Write& write, std::ostream* out) { *out << write.key << ' ' << write.name << '=' << write.value; }

TEST(AdapterSave, WritesTheMtuWhereTheChosenWindowsKeepsIt)
{
    const std::string lan = Interface(kLan), wireless = Interface(kWireless);
    constexpr std::optional<std::size_t> kAll;
    const struct {
        const char* what;
        P platform;
        std::optional<std::size_t> chosen;  // nothing: "All adapters"
        bool restore;                       // "Use Windows' Default"
        std::vector<Write> expected;
    } cases[] = {
        {"NT4, one card", P::WindowsNT4, 1, false, {{Nt4Key(kNt4Other), "MTU", 1400}}},
        {"NT4, all cards", P::WindowsNT4, kAll, false,
         {{Nt4Key(kNt4Card), "MTU", 1400}, {Nt4Key(kNt4Other), "MTU", 1400}}},
        {"NT4, Use Windows' Default", P::WindowsNT4, 0, true,
         {{Nt4Key(kNt4Card), "MTU deleted", 0}, {Nt4Key(kNt4Other), "MTU deleted", 0}}},
        {"2000, its one card", P::Windows2000, 0, false, {{lan, "MTU", 1400}}},
        {"2000, all adapters", P::Windows2000, kAll, false, {{lan, "MTU", 1400}}},
        {"2000, Use Windows' Default", P::Windows2000, kAll, true, {{lan, "MTU deleted", 0}}},
        {"XP, the wireless card", P::WindowsXP, 1, false, {{wireless, "MTU", 1400}}},
        {"XP, dial-up", P::WindowsXP, 2, false,
         {{kDialUpKey, "ProtocolType", 0x800}, {kDialUpKey, "PPPProtocolType", 0x21}, {kDialUpKey, "ProtocolMTU", 1400}}},
        {"XP, all adapters", P::WindowsXP, kAll, false,
         {{lan, "MTU", 1400},
          {wireless, "MTU", 1400},
          {kDialUpKey, "ProtocolType", 0x800},
          {kDialUpKey, "PPPProtocolType", 0x21},
          {kDialUpKey, "ProtocolMTU", 1400}}},
        {"XP, Use Windows' Default", P::WindowsXP, 0, true,
         {{lan, "MTU deleted", 0}, {wireless, "MTU deleted", 0}, {kDialUpKey, "ProtocolMTU deleted", 0}}},
        {"98 keeps its ten NetTrans keys", P::Windows98, kAll, false, {}},
    };
    for (const auto& c : cases) {
        MemoryRegistryStore store;
        Plant(store, Machine(c.platform));
        AdvancedSettings settings;
        settings.SetMtuText("1400");
        if (c.restore) settings.SelectMtuChoice(MtuPreset::WindowsDefault);
        const AdapterChoice adapters{ListNetworkAdapters(store, c.platform), c.chosen};
        const SaveDecision decision = DecideAdvancedSave(settings, c.platform, adapters);
        ASSERT_EQ(decision.outcome, SaveOutcome::PlanCarriedOut) << c.what;
        const auto& plan = decision.plan;
        EXPECT_EQ(AdapterWrites(plan), c.expected) << c.what;
        // The rest of the save is the version's own, as without adapters.
        std::vector<RegistryOperation> rest;
        for (const auto& operation : plan)
            if (AdapterWrites({operation}).empty()) rest.push_back(operation);
        EXPECT_EQ(rest, c.restore ? RestoreDefaultsPlan() : AdvancedPlan(settings, c.platform)) << c.what;
    }
}

// The save is recorded in the registry before it writes: its adapters'
// values and the keys it makes (NdisWan's) are ones the program's plans
// write, so the record is read back after a restart and undoes the save.
TEST(AdapterSave, SaveThenUndoAfterARestartGivesBackTheRegistryExactlyKeysIncluded)
{
    for (const auto platform : {P::WindowsNT4, P::Windows2000, P::WindowsXP}) {
        SCOPED_TRACE(PlatformText(platform));
        MemoryRegistryStore store;
        Plant(store, Machine(platform));
        const auto before = ContentsBesideRecords(store);
        AdvancedSettings settings;
        settings.SetMtuText("1400");
        const AdapterChoice adapters{ListNetworkAdapters(store, platform), std::nullopt};
        {
            UndoHistory history(store);
            const auto result = CarryOutDecision(store, DecideAdvancedSave(settings, platform, adapters), &history);
            ASSERT_EQ(result.outcome, SaveOutcome::PlanCarriedOut);
            ASSERT_TRUE(result.report.Succeeded());
        }
        for (const auto& adapter : adapters.listed)
            EXPECT_TRUE(store.Value(RegistryRoot::HKEY_LOCAL_MACHINE, adapter.mtuKey,
                                    adapter.kind == AdapterKind::DialUp ? "ProtocolMTU" : "MTU"))
                << adapter.mtuKey;
        UndoHistory restarted(store);
        const auto records = restarted.Records();
        ASSERT_EQ(records.size(), 1u);
        ASSERT_TRUE(records[0].record) << RefusedRecordMessage(records[0]);
        ASSERT_TRUE(restarted.CanUndo());
        EXPECT_TRUE(restarted.UndoLast().report.Succeeded());
        EXPECT_EQ(ContentsBesideRecords(store), before);
    }
}

TEST(AdapterSave, EveryAdapterValueIsOneTheProgramMayWrite)
{
    for (const auto platform : {P::WindowsNT4, P::WindowsXP}) {
        MemoryRegistryStore store;
        Plant(store, Machine(platform));
        AdvancedSettings settings;
        std::vector<RegistryOperation> plan = AdvancedPlan(settings, platform, {ListNetworkAdapters(store, platform), {}});
        AddAdapterMtuDeletes(plan, ListNetworkAdapters(store, platform));
        for (const auto& operation : plan)
            EXPECT_TRUE(IsCatalogueValue(operation.root, operation.subKey, operation.valueName))
                << operation.subKey << '\\' << operation.valueName;
    }
    const auto machine = RegistryRoot::HKEY_LOCAL_MACHINE;
    EXPECT_FALSE(IsCatalogueValue(machine, Interface("..\\..\\Other"), "MTU"));
    EXPECT_FALSE(IsCatalogueValue(machine, Interface(""), "MTU"));
    EXPECT_FALSE(IsCatalogueValue(machine, Interface(kLan), "Name"));
    EXPECT_FALSE(IsCatalogueValue(RegistryRoot::HKEY_CURRENT_USER, Interface(kLan), "MTU"));
    EXPECT_TRUE(IsCatalogueValue(machine, Interface("{ABC}"), "mtu"));
    // The keys a save of an adapter's MTU may make, and no others.
    for (const std::string& key : {Interface(kLan), kDialUpKey, std::string("System\\CurrentControlSet\\Services\\NdisWan"),
                                  Nt4Key(kNt4Card), std::string("System\\CurrentControlSet\\Services\\E100B1\\Parameters")})
        EXPECT_TRUE(IsCatalogueKey(machine, key)) << key;
    for (const std::string& key : {Interface("a b"), Interface(kLan) + "\\Deeper", kDialUpKey + "\\1",
                                  std::string("System\\CurrentControlSet\\Services\\..\\Parameters"), kDialUpKey + "\\"})
        EXPECT_FALSE(IsCatalogueKey(machine, key)) << key;
}

}  // namespace
}  // namespace quorvane
