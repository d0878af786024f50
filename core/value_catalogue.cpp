#include "core/value_catalogue.h"

namespace quorvane {

namespace {

constexpr auto SZ = RegistryValueType::REG_SZ;
constexpr auto DW = RegistryValueType::REG_DWORD;
using enum ValueId;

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

const CatalogueValue& CatalogueRow(ValueId id) { return kRows[static_cast<std::size_t>(id)]; }

bool IsCatalogueValue(RegistryRoot root, std::string_view subKey, std::string_view valueName)
{
    for (const auto& row : kRows) {
        if (!SameRegistryName(row.name, valueName)) continue;
        for (const auto& key : row.keys)
            if (key.root == root && SameRegistryName(key.subKey, subKey)) return true;
    }
    return false;
}

}  // namespace quorvane
