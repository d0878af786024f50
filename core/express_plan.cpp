#include "core/express_plan.h"

#include "core/plan_table.h"

namespace quorvane {

namespace {

using namespace plan_table;

// One row of a plan table: a key (or all ten transport keys), a value name,
// and the type and text for Cable, Dedicated and DialIn.
struct PlanRow {
    Keys keys;
    const char* name;
    std::array<RegistryValueType, 3> type;
    std::array<const char*, 3> text;
};

constexpr std::array<RegistryValueType, 3> Sz{SZ, SZ, SZ};
constexpr std::array<RegistryValueType, 3> Dw{DW, DW, DW};
constexpr std::array<const char*, 3> Mtu{"1500", "1492", "576"};
constexpr std::array<const char*, 3> Rwin{"256960", "261360", "2144"};
constexpr std::array<const char*, 3> Ttl{"64", "64", "64"};
constexpr std::array<const char*, 3> On{"1", "1", "1"};
constexpr std::array<const char*, 3> Off{"0", "0", "0"};
constexpr std::array<const char*, 3> Three{"3", "3", "3"};
constexpr std::array<const char*, 3> Twenty{"00000020", "00000020", "00000020"};
constexpr std::array<const char*, 3> Ten{"00000010", "00000010", "00000010"};

const PlanRow kWindows95[] = {
    {AllNetTrans, "MaxMTU", Sz, Mtu},
    {One(MstcpKey), "DefaultRcvWindow", Dw, Rwin},
    {One(MstcpKey), "DefaultTTL", Sz, Ttl},
    {One(MstcpKey), "PMTUDiscovery", Sz, On},
    {One(MstcpKey), "PMTUBlackHoleDetect", Dw, Off},
    {One(UserInternetSettingsKey), "MaxConnectionsPer1_0Server", Dw, Twenty},
    {One(UserInternetSettingsKey), "MaxConnectionsPerServer", Dw, Ten},
};

// The shared ICS MTU stays 1492 for Cable, unlike the transport keys.
const PlanRow kWindows98[] = {
    {AllNetTrans, "MaxMTU", Sz, Mtu},
    {One(MstcpKey), "DefaultRcvWindow", {DW, SZ, SZ}, Rwin},
    {One(MstcpKey), "DefaultTTL", Sz, Ttl},
    {One(MstcpKey), "PMTUDiscovery", Sz, On},
    {One(MstcpKey), "PMTUBlackHoleDetect", Sz, Off},
    {One(MstcpKey), "Tcp1323Opts", Sz, Three},
    {One(MstcpKey), "SackOpts", Sz, On},
    {One(MstcpParametersKey), "MaxDupAcks", Dw, Three},
    {One(IcsGeneralKey), "internetMTU", Sz, {"1492", "1492", "576"}},
    {One(UserInternetSettingsKey), "MaxConnectionsPer1_0Server", Dw, Twenty},
    {One(UserInternetSettingsKey), "MaxConnectionsPerServer", Dw, Ten},
};

const PlanRow kWindowsNT4[] = {
    {One(TcpipParametersKey), "TcpWindowSize", Dw, Rwin},
    {One(TcpipParametersKey), "DefaultTTL", Dw, Ttl},
    {One(TcpipParametersKey), "EnablePMTUDiscovery", Dw, On},
    {One(TcpipParametersKey), "EnablePMTUBHDetect", Dw, Off},
    {One(UserInternetSettingsKey), "MaxConnectionsPer1_0Server", Dw, Twenty},
    {One(UserInternetSettingsKey), "MaxConnectionsPerServer", Dw, Ten},
};

const PlanRow kWindows2000[] = {
    {One(TcpipParametersKey), "GlobalMaxTcpWindowSize", Dw, Rwin},
    {One(TcpipParametersKey), "TcpWindowSize", Dw, Rwin},
    {One(TcpipParametersKey), "Tcp1323Opts", Dw, Three},
    {One(TcpipParametersKey), "DefaultTTL", Dw, Ttl},
    {One(TcpipParametersKey), "EnablePMTUDiscovery", Dw, On},
    {One(TcpipParametersKey), "EnablePMTUBHDetect", Dw, Off},
    {One(TcpipParametersKey), "SackOpts", Dw, On},
    {One(DefaultUserInternetSettingsKey), "MaxConnectionsPerServer", Dw, Twenty},
    {One(DefaultUserInternetSettingsKey), "MaxConnectionsPer1_0Server", Dw, Twenty},
    {One(UserInternetSettingsKey), "MaxConnectionsPerServer", Dw, Twenty},
    {One(UserInternetSettingsKey), "MaxConnectionsPer1_0Server", Dw, Twenty},
};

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
    return {};
}

}  // namespace

std::vector<RegistryOperation> ExpressPlan(WindowsPlatform platform, ConnectionType connection)
{
    std::vector<RegistryOperation> plan;
    if (connection == ConnectionType::Restore) {
        for (const auto& value : PlatformProfile(platform)) AddDeletes(plan, One(value.key), value.valueName);
        return plan;
    }
    const auto column = static_cast<std::size_t>(connection);
    for (const auto& row : TuningTable(platform))
        AddWrites(plan, row.keys, row.name, row.type[column], std::string(row.text[column]));
    return plan;
}

std::optional<ConnectionType> FirstSelectedConnection(const std::array<bool, 4>& selected)
{
    for (std::size_t i = 0; i < selected.size(); ++i)
        if (selected[i]) return static_cast<ConnectionType>(i);
    return std::nullopt;
}

}  // namespace quorvane
