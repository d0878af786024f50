/*
 * Holds the table of registry values the program knows. Each row belongs to one ValueId and gives
 * its fixed keys or an adapter key pattern, its type, the Windows versions it applies to, and a
 * description. The functions answer questions against the table: whether a root, key and value
 * name is one of these values, whether a key is one of their keys or lies above one, and how to
 * put an adapter name into a pattern. Names are compared through SameRegistryName. In a pattern,
 * the placeholder matches only a plain key name as IsPlainKeyName defines it.
 */
#include "core/value_catalogue.h"

#include <algorithm>
#include <string>

namespace quorvane {

namespace {

constexpr auto SZ = RegistryValueType::REG_SZ;
constexpr auto DW = RegistryValueType::REG_DWORD;
using enum ValueId;

// The rows must stay in ValueId order, because CatalogueRow indexes this array by the id's number
// and the static_assert below refuses a build with a row out of place. Rows with {} keys are
// reached only through their adapterKey pattern.
constexpr CatalogueValue kRows[] = {
    {NetTransMtu, AllNetTrans, "MaxMTU", SZ, kWindows9x, "maximum transmission unit (MTU) of the transport, bytes"},
    {MstcpReceiveWindow, One(MstcpKey), "DefaultRcvWindow", DW, kWindows9x, "TCP receive window (RWIN), bytes"},
    {MstcpTtl, One(MstcpKey), "DefaultTTL", SZ, kWindows9x, "time to live of outgoing packets"},
    {MstcpPathMtuDiscovery, One(MstcpKey), "PMTUDiscovery", SZ, kWindows9x, "path-MTU discovery, 1 on, 0 off"},
    {MstcpBlackHoleDetection, One(MstcpKey), "PMTUBlackHoleDetect", DW, kWindows9x,
     "black-hole router detection, 1 on, 0 off"},
    {MstcpMss, One(MstcpKey), "DefaultMSS", SZ, kWindows9x, "maximum segment size (MSS), bytes"},
    {MstcpRfc1323Options, One(MstcpKey), "Tcp1323Opts", SZ, kWindows98Me,
     "RFC 1323 options; 3 turns on window scaling and timestamps"},
    {MstcpSelectiveAcks, One(MstcpKey), "SackOpts", SZ, kWindows98Me, "selective acknowledgements, 1 on"},
    {MstcpDuplicateAcks, One(MstcpParametersKey), "MaxDupAcks", DW, kWindows98Me,
     "duplicate acknowledgements that start a fast retransmit"},
    {SharedConnectionMtu, One(IcsGeneralKey), "internetMTU", SZ, kWindows98Me,
     "MTU of the connection shared by Internet Connection Sharing"},
    {TcpipGlobalReceiveWindow, One(TcpipParametersKey), "GlobalMaxTcpWindowSize", DW, kWindows2000XP,
     "largest receive window for all connections, bytes"},
    {TcpipReceiveWindow, One(TcpipParametersKey), "TcpWindowSize", DW, kWindowsNT, "TCP receive window (RWIN), bytes"},
    {TcpipRfc1323Options, One(TcpipParametersKey), "Tcp1323Opts", DW, kWindows2000XP,
     "RFC 1323 options; 3 turns on window scaling and timestamps"},
    {TcpipTtl, One(TcpipParametersKey), "DefaultTTL", DW, kWindowsNT, "time to live of outgoing packets"},
    {TcpipPathMtuDiscovery, One(TcpipParametersKey), "EnablePMTUDiscovery", DW, kWindowsNT,
     "path-MTU discovery, 1 on, 0 off"},
    {TcpipBlackHoleDetection, One(TcpipParametersKey), "EnablePMTUBHDetect", DW, kWindowsNT,
     "black-hole router detection, 1 on, 0 off"},
    {TcpipSelectiveAcks, One(TcpipParametersKey), "SackOpts", DW, kWindows2000XP, "selective acknowledgements, 1 on"},
    {TcpipMss, One(TcpipParametersKey), "DefaultMSS", SZ, kWindowsNT, "maximum segment size (MSS), bytes"},
    {UserConnectionsPerServer, One(UserInternetSettingsKey), "MaxConnectionsPerServer", DW, kEveryWindows,
     "the browser's simultaneous connections to one HTTP 1.1 server, for the current user"},
    {UserConnectionsPer1_0Server, One(UserInternetSettingsKey), "MaxConnectionsPer1_0Server", DW, kEveryWindows,
     "the browser's simultaneous connections to one HTTP 1.0 server, for the current user"},
    {DefaultUserConnectionsPerServer, One(DefaultUserInternetSettingsKey), "MaxConnectionsPerServer", DW,
     kWindows2000XP, "the same limit for the default user profile"},
    {DefaultUserConnectionsPer1_0Server, One(DefaultUserInternetSettingsKey), "MaxConnectionsPer1_0Server", DW,
     kWindows2000XP, "the same limit for the default user profile"},
    // Per adapter, on the versions that keep the MTU there; dial-up, PPPoE
    // and VPN on 2000/XP as one entry of NdisWan's.
    {AdapterMtu, {}, "MTU", DW, kWindows2000XP,
     "MTU of one network adapter, bytes; absent: the adapter's own (a value can only lower it)",
     "System\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\<adapter>"},
    {CardMtu, {}, "MTU", DW, Only(WindowsPlatform::WindowsNT4),
     "MTU of one network card, bytes; absent: the card's own (a value can only lower it)",
     "System\\CurrentControlSet\\Services\\<adapter>\\Parameters\\Tcpip"},
    {DialUpProtocolType, {}, "ProtocolType", DW, kWindows2000XP, "2048 (0x800): the entry is for IP",
     "System\\CurrentControlSet\\Services\\NdisWan\\Parameters\\Protocols\\0"},
    {DialUpPppProtocolType, {}, "PPPProtocolType", DW, kWindows2000XP, "33 (0x21): IP's PPP protocol number",
     "System\\CurrentControlSet\\Services\\NdisWan\\Parameters\\Protocols\\0"},
    {DialUpMtu, {}, "ProtocolMTU", DW, kWindows2000XP, "MTU of dial-up, PPPoE and VPN connections, bytes",
     "System\\CurrentControlSet\\Services\\NdisWan\\Parameters\\Protocols\\0"},
};

constexpr bool RowsInIdOrder()
{
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (static_cast<std::size_t>(kRows[i].id) != i) return false;
    return true;
}
static_assert(RowsInIdOrder(), "each row sits at its ValueId");

}  // namespace

std::span<const CatalogueValue> ValueCatalogue() { return kRows; }

// The id's number is the index, and the static_assert keeps each row at the index of its own id.
const CatalogueValue& CatalogueRow(ValueId id) { return kRows[static_cast<std::size_t>(id)]; }

namespace {

// subKey is the row's adapterKey with one plain key name in the placeholder's place.
bool IsAdapterKey(std::string_view pattern, std::string_view subKey)
{
    const auto at = pattern.find(kAdapterPlaceholder);
    // A pattern with no placeholder must match the whole key.
    if (at == std::string_view::npos) return SameRegistryName(pattern, subKey);
    const std::string_view before = pattern.substr(0, at), after = pattern.substr(at + kAdapterPlaceholder.size());
    // The key must be longer than the text around the placeholder, so the adapter name has at
    // least one character. For example, with the pattern ...\Interfaces\<adapter>, the key
    // ...\Interfaces\{ABC} leaves {ABC} to check, while ...\Interfaces\{ABC}\Sub leaves a name
    // with a backslash, which is refused.
    if (subKey.size() <= before.size() + after.size()) return false;
    return SameRegistryName(subKey.substr(0, before.size()), before) &&
           SameRegistryName(subKey.substr(subKey.size() - after.size()), after) &&
           IsPlainKeyName(subKey.substr(before.size(), subKey.size() - before.size() - after.size()));
}

}  // namespace

bool IsAdapterValue(RegistryRoot root, std::string_view subKey, std::string_view valueName)
{
    // Adapter patterns are matched only under HKEY_LOCAL_MACHINE, so any other root is refused at
    // once.
    if (root != RegistryRoot::HKEY_LOCAL_MACHINE) return false;
    for (const auto& row : kRows)
        if (!row.adapterKey.empty() && SameRegistryName(row.name, valueName) && IsAdapterKey(row.adapterKey, subKey))
            return true;
    return false;
}

bool IsCatalogueValue(RegistryRoot root, std::string_view subKey, std::string_view valueName)
{
    for (const auto& row : kRows) {
        // A row counts when the value name matches and the key matches either one of the row's
        // fixed keys under the same root or its adapter pattern under HKEY_LOCAL_MACHINE.
        if (!SameRegistryName(row.name, valueName)) continue;
        for (const auto& key : row.keys)
            if (key.root == root && SameRegistryName(key.subKey, subKey)) return true;
        if (!row.adapterKey.empty() && root == RegistryRoot::HKEY_LOCAL_MACHINE && IsAdapterKey(row.adapterKey, subKey))
            return true;
    }
    return false;
}

namespace {

// subKey is `pattern` or a key above it, component by component; the
// placeholder stands for one plain key name.
bool IsKeyOrAbove(std::string_view pattern, std::string_view subKey)
{
    // Walks both paths one component at a time. If subKey runs out first, it named the pattern or
    // a key above it. If the pattern runs out first, subKey goes deeper and is refused. For
    // example, System\CurrentControlSet\Services\E100B is above
    // System\CurrentControlSet\Services\<adapter>\Parameters\Tcpip, because E100B is a plain name.
    while (!subKey.empty()) {
        if (pattern.empty()) return false;
        const auto patternEnd = std::min(pattern.find('\\'), pattern.size());
        const auto keyEnd = std::min(subKey.find('\\'), subKey.size());
        const std::string_view wanted = pattern.substr(0, patternEnd), component = subKey.substr(0, keyEnd);
        if (wanted == kAdapterPlaceholder ? !IsPlainKeyName(component) : !SameRegistryName(wanted, component))
            return false;
        // min keeps remove_prefix in range when the component was the last one, with no backslash
        // after it.
        pattern.remove_prefix(std::min(patternEnd + 1, pattern.size()));
        subKey.remove_prefix(std::min(keyEnd + 1, subKey.size()));
    }
    return true;
}

}  // namespace

bool IsCatalogueKey(RegistryRoot root, std::string_view subKey)
{
    // Refused up front because the walk accepts an empty key, and it would treat a key with a
    // trailing backslash as the same key without one.
    if (subKey.empty() || subKey.back() == '\\') return false;
    for (const auto& row : kRows) {
        for (const auto& key : row.keys)
            if (key.root == root && IsKeyOrAbove(key.subKey, subKey)) return true;
        if (!row.adapterKey.empty() && root == RegistryRoot::HKEY_LOCAL_MACHINE && IsKeyOrAbove(row.adapterKey, subKey))
            return true;
    }
    return false;
}

std::string AdapterKeyOf(const CatalogueValue& row, std::string_view adapter)
{
    std::string key(row.adapterKey);
    // Without a placeholder the pattern comes back unchanged. Only the first placeholder is
    // replaced, and the adapter name is put in as given, without being checked.
    if (const auto at = key.find(kAdapterPlaceholder); at != std::string::npos)
        key.replace(at, kAdapterPlaceholder.size(), adapter);
    return key;
}

bool IsPlainKeyName(std::string_view name)
{
    // A plain key name is 1 to 64 characters of ASCII letters, digits, braces, hyphens and
    // underscores, so a braced GUID passes, but a backslash, dot or space is refused.
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '{' || c == '}' ||
              c == '-' || c == '_'))
            return false;
    return true;
}

}  // namespace quorvane
