#include "core/network_adapters.h"

#include "core/memory_registry_store.h"
#include "tests/core/adapter_registry.h"
#include "tests/core/recording_store.h"

#include <gtest/gtest.h>

namespace quorvane {

void PrintTo(const NetworkAdapter& adapter, std::ostream* out)
{
    *out << (adapter.kind == AdapterKind::DialUp ? "dial-up " : "card ") << adapter.device << " \"" << adapter.connectionName
         << "\" \"" << adapter.card << "\" " << adapter.mtuKey << " " << MtuText(adapter.configuredMtu);
}

namespace {

using namespace test;

std::vector<Planted> Join(std::initializer_list<std::vector<Planted>> parts)
{
    std::vector<Planted> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

NetworkAdapter Adapter(std::string device, std::string connection, std::string card, std::string key,
                       std::optional<std::uint32_t> mtu)
{
    return {AdapterKind::Card, std::move(device), std::move(connection), std::move(card), std::move(key), mtu};
}
NetworkAdapter DialUp(std::optional<std::uint32_t> mtu)
{
    return {AdapterKind::DialUp, "NdisWanIp", "", "", kDialUpKey, mtu};
}
std::string Nt4Key(std::string_view service)
{
    return "System\\CurrentControlSet\\Services\\" + std::string(service) + "\\Parameters\\Tcpip";
}

TEST(NetworkAdapters, ListsWhatTheRegistryHolds)
{
    const std::string xpBind = "\\Device\\" + std::string(kLan);
    const struct {
        const char* what;
        WindowsPlatform platform;
        std::vector<Planted> registry;
        std::vector<NetworkAdapter> expected;
    } cases[] = {
        {"XP: a LAN card, a wireless card, PPPoE and one removed adapter",
         WindowsPlatform::WindowsXP,
         Join({{{kLinkage, "Bind", kMultiSz,
                 Lines({"\\Device\\NdisWanIp", xpBind, std::string("\\Device\\") + kRemoved,
                        std::string("\\Device\\") + kWireless})}},
               Windows2000Adapter(kLan, "Local Area Connection", "Intel(R) PRO/100 VE Network Connection", 7),
               {{Interface(kLan), "MTU", kDword, Number(1400)}},
               Windows2000Adapter(kWireless, "Wireless Network Connection", "Intel(R) PRO/Wireless 2200BG", 12),
               {{Interface(kWireless), "MTU", kDword, Number(0xFFFFFFFF)}},
               Windows2000Adapter(kRemoved, "Local Area Connection 2", "3Com EtherLink XL", 3, false),
               {{kDialUpKey, "ProtocolMTU", kDword, Number(1480)}}}),
         {Adapter(kLan, "Local Area Connection", "Intel(R) PRO/100 VE Network Connection", Interface(kLan), 1400),
          Adapter(kWireless, "Wireless Network Connection", "Intel(R) PRO/Wireless 2200BG", Interface(kWireless),
                  std::nullopt),
          DialUp(1480)}},
        {"2000 with no adapter bound", WindowsPlatform::Windows2000,
         {{kLinkage, "Bind", kMultiSz, Lines({})}}, {}},
        {"2000 without a Linkage key", WindowsPlatform::Windows2000, {}, {}},
        {"NT4 with two cards, one named only by its title",
         WindowsPlatform::WindowsNT4,
         {{kLinkage, "Bind", kMultiSz, Lines({"\\Device\\El90x1", "\\Device\\NdisWan4", "\\Device\\E100B1"})},
          {Nt4Key("El90x1"), "IPAddress", kMultiSz, Lines({"0.0.0.0"})},
          {Nt4Key("E100B1"), "MTU", kDword, Number(1500)},
          {Card(1), "ServiceName", kSz, Text("El90x1")},
          {Card(1), "Description", kSz, Text("3Com Fast EtherLink XL")},
          {Card(2), "ServiceName", kSz, Text("E100B1")},
          {Card(2), "Title", kSz, Text("[1] Intel 82557-based PRO Adapter")}},
         {Adapter("El90x1", "", "3Com Fast EtherLink XL", Nt4Key("El90x1"), std::nullopt),
          Adapter("E100B1", "", "[1] Intel 82557-based PRO Adapter", Nt4Key("E100B1"), 1500)}},
        {"NT4 reads no dial-up entry, 98 no adapter at all",
         WindowsPlatform::Windows98,
         Join({{{kLinkage, "Bind", kMultiSz, Lines({"\\Device\\NdisWanIp", xpBind})}},
               Windows2000Adapter(kLan, "Local Area Connection", "Intel", 1)}),
         {}},
        {"a Bind that is a text", WindowsPlatform::WindowsXP,
         Join({{{kLinkage, "Bind", kSz, Text(xpBind)}}, Windows2000Adapter(kLan, "LAN", "Intel", 1)}), {}},
        {"an empty Bind", WindowsPlatform::WindowsXP,
         Join({{{kLinkage, "Bind", kMultiSz, {}}}, Windows2000Adapter(kLan, "LAN", "Intel", 1)}), {}},
        {"a 100 KB Bind", WindowsPlatform::WindowsXP,
         Join({{{kLinkage, "Bind", kMultiSz, [&] {
                     RegistryBytes huge = Lines({xpBind});
                     huge.resize(100 * 1024, 'x');
                     return huge;
                 }()}},
               Windows2000Adapter(kLan, "LAN", "Intel", 1)}),
         {}},
        {"entries with odd characters, twice the same, without their end",
         WindowsPlatform::WindowsXP,
         Join({{{kLinkage, "Bind", kMultiSz,
                 [&] {
                     RegistryBytes bytes = Lines({"\\Device\\..\\..\\Software", "\\Device\\{A}\\Connection",
                                                  "\\Device\\", "Device\\" + std::string(kWireless), "\\Device\\a b",
                                                  "\\DEVICE\\" + std::string(kLan), xpBind});
                     bytes.pop_back();  // no empty string at the end
                     return bytes;
                 }()}},
               Windows2000Adapter(kLan, "LAN\t1", "Intel", 1),
               Windows2000Adapter(kWireless, "WLAN", "Intel", 2),
               {{Interface(kLan), "MTU", kSz, Text("1400")}}}),
         {Adapter(kLan, "LAN 1", "Intel", Interface(kLan), std::nullopt)}},
    };
    for (const auto& c : cases) {
        MemoryRegistryStore store;
        Plant(store, c.registry);
        EXPECT_EQ(ListNetworkAdapters(store, c.platform), c.expected) << c.what;
        EXPECT_EQ(store.OpenHandles(), 0u) << c.what;
    }
}

TEST(NetworkAdapters, NamesTellTheAdaptersApart)
{
    const struct {
        NetworkAdapter adapter;
        const char* name;
    } cases[] = {
        {Adapter(kLan, "Local Area Connection", "Intel PRO/100", "", 1), "Local Area Connection (Intel PRO/100)"},
        {Adapter("El90x1", "", "3Com Fast EtherLink XL", "", 1), "3Com Fast EtherLink XL"},
        {Adapter(kLan, "Local Area Connection", "", "", 1), "Local Area Connection"},
        {Adapter("El90x1", "", "", "", 1), "El90x1"},
        {DialUp(std::nullopt), "Dial-up, PPPoE and VPN"},
    };
    for (const auto& c : cases) EXPECT_EQ(AdapterName(c.adapter), c.name);
    EXPECT_EQ(MtuText(std::nullopt), "Automatic");
    EXPECT_EQ(MtuText(1492), "1492");
}

TEST(NetworkAdapters, AnUnreadableRegistryListsNothing)
{
    test::RecordingStore store;
    StoreValue(store.memory, {RegistryRoot::HKEY_LOCAL_MACHINE, kLinkage}, "Bind", kMultiSz,
               Lines({"\\Device\\" + std::string(kLan)}));
    store.failWith = [](const test::StoreCall& call) { return call.function == "QueryValue" ? kErrorAccessDenied : 0L; };
    EXPECT_TRUE(ListNetworkAdapters(store, WindowsPlatform::WindowsXP).empty());
}

TEST(NetworkAdapters, MtuInUseComesFromTheMatchingInterface)
{
    const std::vector<InterfaceInUse> xp = {
        {"", "MS TCP Loopback interface", false, 1520},
        {kWireless, "Intel(R) PRO/Wireless 2200BG", false, 0},
        {kLan, "Intel(R) PRO/100 VE", false, 1492},
        {"{FFFFFFFF-0000-0000-0000-000000000000}", "WAN (PPP/SLIP) Interface", true, 1480},
    };
    const std::vector<InterfaceInUse> nt4 = {{"", "3Com Fast EtherLink XL", false, 1500}};
    const struct {
        NetworkAdapter adapter;
        const std::vector<InterfaceInUse>& interfaces;
        std::optional<std::uint32_t> mtu;
    } cases[] = {
        {Adapter(kLan, "LAN", "Intel(R) PRO/100 VE", "", std::nullopt), xp, 1492},
        {Adapter(kWireless, "WLAN", "Intel(R) PRO/Wireless 2200BG", "", std::nullopt), xp, std::nullopt},
        {Adapter(kRemoved, "LAN 2", "Intel(R) PRO/100 VE", "", std::nullopt), xp, std::nullopt},
        {DialUp(std::nullopt), xp, 1480},
        {DialUp(std::nullopt), nt4, std::nullopt},
        {Adapter("El90x1", "", "3Com Fast EtherLink XL", "", std::nullopt), nt4, 1500},
        {Adapter("El90x1", "", "", "", std::nullopt), nt4, std::nullopt},
        {Adapter("El90x1", "", "3Com Fast EtherLink XL", "", std::nullopt), {}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(MtuInUse(c.adapter, c.interfaces), c.mtu) << AdapterName(c.adapter);
}

TEST(NetworkAdapters, TheMeasuringWindowSaysWhereTheMtuGoes)
{
    const auto lan = Adapter(kLan, "Local Area Connection", "Intel", "", std::nullopt);
    const auto wireless = Adapter(kWireless, "Wireless", "", "", std::nullopt);
    const std::vector<NetworkAdapter> three = {lan, wireless, DialUp(std::nullopt)};
    const std::vector<InterfaceInUse> up = {{kLan, "Intel", false, 1500}, {"", "WAN", true, 1480}};
    const std::vector<InterfaceInUse> allUp = {{kLan, "", false, 1500}, {kWireless, "", false, 1500}, {"", "", true, 1480}};
    using P = WindowsPlatform;
    const struct {
        std::optional<P> platform;
        AdapterChoice choice;
        std::vector<InterfaceInUse> interfaces;
        const char* text;
    } cases[] = {
        {std::nullopt, {three, std::nullopt}, up, "Choose a version of Windows to see where the MTU goes."},
        {P::Windows98, {three, std::nullopt}, up, "The MTU goes to every network transport of Windows 98."},
        {P::Windows2000, {{}, std::nullopt}, up,
         "No network adapter bound to TCP/IP was found in the registry: the save writes no MTU."},
        {P::WindowsXP, {three, 0}, up, "The MTU goes to \"Local Area Connection (Intel)\", which uses 1500 now."},
        {P::WindowsXP, {three, 1}, up, "The MTU goes to \"Wireless\"."},
        {P::WindowsXP, {three, std::nullopt}, allUp, "The MTU goes to all 3 adapters, which use 1500, 1500 and 1480 now."},
        {P::WindowsXP, {three, std::nullopt}, up,
         "The MTU goes to all 3 adapters; those Windows reports use 1500 and 1480 now."},
        {P::WindowsNT4, {{lan, wireless}, std::nullopt}, {}, "The MTU goes to all 2 adapters."},
    };
    for (const auto& c : cases) EXPECT_EQ(MtuTargetText(c.platform, c.choice, c.interfaces), c.text);
}

TEST(NetworkAdapters, TheAdvancedTabSaysTheChosenAdaptersMtuNow)
{
    const std::vector<NetworkAdapter> listed = {Adapter(kLan, "LAN", "", "", 1400),
                                                Adapter(kWireless, "WLAN", "", "", std::nullopt), DialUp(1480)};
    const std::vector<InterfaceInUse> interfaces = {{kLan, "", false, 1400}, {"", "", true, 1480}};
    const struct {
        AdapterChoice choice;
        const char* text;
    } cases[] = {
        {{listed, 0}, "Now: 1400, in use 1400"},
        {{listed, 1}, "Now: Automatic"},
        {{listed, std::nullopt}, "Now: 1400; Automatic; 1480"},
        {{{listed[1], listed[1]}, std::nullopt}, "Now: Automatic on all 2"},
        {{{}, std::nullopt}, "No adapter found: the save writes no MTU."},
        {{listed, 7}, "No adapter found: the save writes no MTU."},
    };
    for (const auto& c : cases) EXPECT_EQ(AdapterMtuNowText(c.choice, interfaces), c.text);
}

}  // namespace
}  // namespace quorvane
