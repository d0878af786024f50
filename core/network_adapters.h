// The network adapters Windows NT4, 2000 and XP keep their MTU for, read from
// the registry alone: NT-family Windows have no MTU for the whole machine.
#pragma once

#include "core/platforms.h"
#include "core/registry.h"
#include "core/value_catalogue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/detail/hide_windows_macros.h"

namespace quorvane {

enum class AdapterKind {
    Card,    // one network card: its "MTU" under its own key
    DialUp,  // dial-up, PPPoE and VPN on 2000/XP: NdisWan's "ProtocolMTU"
};

struct NetworkAdapter {
    AdapterKind kind = AdapterKind::Card;
    std::string device;          // "{GUID}" on 2000/XP, the card's service ("El90x1") on NT4
    std::string connectionName;  // "Local Area Connection" (2000/XP only)
    std::string card;            // the card's "Description" (or NT4's "Title")
    std::string mtuKey;          // under HKEY_LOCAL_MACHINE, from the catalogue's adapterKey
    std::optional<std::uint32_t> configuredMtu;  // nothing: the adapter's own ("Automatic")

    bool operator==(const NetworkAdapter&) const = default;
};

inline constexpr std::string_view kTcpipLinkageKey = "System\\CurrentControlSet\\Services\\Tcpip\\Linkage";
inline constexpr std::string_view kNetworkConnectionsKey =
    "System\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}";
inline constexpr std::string_view kNetworkCardsKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards";
inline constexpr std::string_view kDialUpDevice = "NdisWanIp";
inline constexpr std::uint32_t kIpProtocolType = 0x800;    // IP over NdisWan
inline constexpr std::uint32_t kIpPppProtocolType = 0x21;  // IP's PPP protocol number

// Whether the version keeps its MTU per adapter (NT4, 2000, XP).
bool KeepsMtuPerAdapter(WindowsPlatform platform);

// The adapters bound to TCP/IP, in the order of Tcpip's "Bind", then on
// 2000/XP the dial-up entry when "Bind" names \Device\NdisWanIp. Adapters not
// present, entries without their key and odd data are left out; nothing is
// listed for 95, 98 and Me.
std::vector<NetworkAdapter> ListNetworkAdapters(RegistryStore& store, WindowsPlatform platform);

// One interface as the IP helper reports it while Windows runs.
struct InterfaceInUse {
    std::string adapterName;  // "{GUID}" where Windows ties the interface to one (2000/XP)
    std::string description;  // the card's description
    bool pointToPoint = false;  // dial-up, PPPoE, VPN
    std::uint32_t mtu = 0;
};

// The MTU the adapter uses now: by its GUID, else by its card's description;
// the dial-up entry by the first point-to-point interface. Nothing when no
// interface matches (not connected, or a Windows without the IP helper).
std::optional<std::uint32_t> MtuInUse(const NetworkAdapter& adapter, const std::vector<InterfaceInUse>& interfaces);

// Which adapters a save gives the MTU: one of those listed, or all of them.
struct AdapterChoice {
    std::vector<NetworkAdapter> listed;
    std::optional<std::size_t> chosen;  // nothing: "All adapters"

    bool operator==(const AdapterChoice&) const = default;
};
std::vector<NetworkAdapter> ChosenAdapters(const AdapterChoice& choice);

// The MTU (a text of digits, already checked) for each chosen adapter: "MTU"
// under a card's key; the three NdisWan values for the dial-up entry.
// Names and types are the catalogue's rows.
void AddAdapterMtuWrites(std::vector<RegistryOperation>& plan, const AdapterChoice& choice, const std::string& mtu);
// Every listed adapter's MTU deleted: "MTU", or NdisWan's "ProtocolMTU".
void AddAdapterMtuDeletes(std::vector<RegistryOperation>& plan, const std::vector<NetworkAdapter>& listed);

// Names the rows of adapter values after their adapter ("MTU" becomes
// "MTU (Local Area Connection)"), so that a list tells them apart.
struct NamedRow {
    std::string key;   // as the preview shows it: "HKLM\System\..."
    std::string name;
};
std::string AdapterValueName(const std::vector<NetworkAdapter>& adapters, std::string_view subKey,
                             std::string_view valueName);

// Where the MTU of "Use These Values" goes on the chosen version, and the MTU
// in use there, for the line under the measuring window's results.
std::string MtuTargetText(std::optional<WindowsPlatform> platform, const AdapterChoice& choice,
                          const std::vector<InterfaceInUse>& interfaces);
inline constexpr std::string_view kNoAdaptersText =
    "No network adapter bound to TCP/IP was found in the registry: the save writes no MTU.";

// Beside the Advanced tab's adapter list: the chosen adapters' MTU now, as
// configured and, where Windows says, in use ("Now: 1400, in use 1492").
std::string AdapterMtuNowText(const AdapterChoice& choice, const std::vector<InterfaceInUse>& interfaces);
inline constexpr std::string_view kNoAdaptersShortText = "No adapter found: the save writes no MTU.";
inline constexpr std::string_view kAllAdaptersText = "All adapters";

// How the adapter is named in lists: "Local Area Connection (Intel PRO/100)".
std::string AdapterName(const NetworkAdapter& adapter);
// "1400", or "Automatic" when the adapter uses its own.
std::string MtuText(std::optional<std::uint32_t> mtu);

}  // namespace quorvane

#include "core/detail/restore_windows_macros.h"
