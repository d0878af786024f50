// Network adapters of NT4, 2000 and XP as Windows leaves them in the
// registry, for the tests to plant in any store.
#pragma once

#include "core/network_adapters.h"
#include "tests/core/recording_store.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/detail/hide_windows_macros.h"

namespace quorvane::test {

inline constexpr auto kSz = RegistryValueType::REG_SZ;
inline constexpr auto kDword = RegistryValueType::REG_DWORD;
inline constexpr auto kMultiSz = RegistryValueType::REG_MULTI_SZ;

inline constexpr char kLan[] = "{11111111-2222-3333-4444-555555555555}";
inline constexpr char kWireless[] = "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}";
inline constexpr char kRemoved[] = "{99999999-8888-7777-6666-555555555555}";

inline RegistryBytes Text(std::string_view text)
{
    RegistryBytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}
inline RegistryBytes Lines(std::initializer_list<std::string_view> lines)
{
    RegistryBytes bytes;
    for (const auto line : lines) bytes.insert(bytes.end(), line.begin(), line.end()), bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}
inline RegistryBytes Number(std::uint32_t n)
{
    return {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)};
}

struct Planted {
    std::string key;  // under HKEY_LOCAL_MACHINE
    std::string name;
    RegistryValueType type;
    RegistryBytes data;
};

inline std::string Interface(std::string_view guid) { return AdapterKeyOf(CatalogueRow(ValueId::AdapterMtu), guid); }
inline const std::string kDialUpKey = AdapterKeyOf(CatalogueRow(ValueId::DialUpMtu), "");
inline std::string Connection(std::string_view guid)
{
    return std::string(kNetworkConnectionsKey) + '\\' + std::string(guid) + "\\Connection";
}
inline std::string Card(int n) { return std::string(kNetworkCardsKey) + '\\' + std::to_string(n); }
inline const std::string kLinkage(kTcpipLinkageKey);

// One adapter of 2000/XP as Windows leaves it: interface, connection, card.
// A removed one keeps its keys but loses "PnpInstanceID".
inline std::vector<Planted> Windows2000Adapter(std::string_view guid, std::string_view name, std::string_view card, int n,
                                        bool present = true)
{
    std::vector<Planted> adapter{{Interface(guid), "EnableDHCP", kDword, Number(1)},
                                 {Connection(guid), "Name", kSz, Text(name)},
                                 {Card(n), "ServiceName", kSz, Text(guid)},
                                 {Card(n), "Description", kSz, Text(card)}};
    if (present)
        adapter.push_back({Connection(guid), "PnpInstanceID", kSz, Text("PCI\\VEN_8086&DEV_1229\\3&61AAA01&0&40")});
    return adapter;
}

// An XP machine with a LAN card, a wireless card and PPPoE bound to TCP/IP.
inline std::vector<Planted> XpMachine()
{
    std::vector<Planted> machine{{kLinkage, "Bind", kMultiSz,
                                  Lines({"\\Device\\" + std::string(kLan), "\\Device\\" + std::string(kWireless),
                                         "\\Device\\NdisWanIp"})}};
    for (auto part : {Windows2000Adapter(kLan, "Local Area Connection", "Intel PRO/100", 7),
                      Windows2000Adapter(kWireless, "Wireless Network Connection", "Intel PRO/Wireless", 12)})
        machine.insert(machine.end(), part.begin(), part.end());
    return machine;
}

inline void Plant(RegistryStore& store, const std::vector<Planted>& values)
{
    for (const auto& value : values)
        StoreValue(store, {RegistryRoot::HKEY_LOCAL_MACHINE, value.key}, value.name, value.type, value.data);
}

}  // namespace quorvane::test

#include "core/detail/restore_windows_macros.h"
