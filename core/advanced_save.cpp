#include "core/advanced_save.h"

#include "core/plan_table.h"

namespace quorvane {

namespace {

using namespace plan_table;

// Where a written value comes from. The result boxes come first, in their
// order on the tab, which is the order they are checked in.
enum class Source { MtuResult, MssResult, RwinResult, TtlResult, AutoDiscovery, BlackHoleDetection, Fixed };
constexpr Source kResultBoxes[] = {Source::MtuResult, Source::MssResult, Source::RwinResult, Source::TtlResult};
constexpr std::string_view kResultCaptions[] = {"MTU =", "MSS =", "RWIN =", "TTL ="};

struct SaveRow {
    Keys keys;
    const char* name;
    RegistryValueType type;
    Source source;
    const char* fixed = nullptr;
};

// Windows 98 and Me, before the 9x block. "internetMTU" gets the MSS.
const SaveRow kWindows98Extras[] = {
    {One(MstcpKey), "Tcp1323Opts", SZ, Source::Fixed, "3"},
    {One(MstcpKey), "SackOpts", SZ, Source::Fixed, "1"},
    {One(MstcpParametersKey), "MaxDupAcks", DW, Source::Fixed, "3"},
    {One(IcsGeneralKey), "internetMTU", SZ, Source::MssResult},
};

const SaveRow kWindows9x[] = {
    {AllNetTrans, "MaxMTU", SZ, Source::MtuResult},
    {One(MstcpKey), "DefaultRcvWindow", DW, Source::RwinResult},
    {One(MstcpKey), "DefaultTTL", SZ, Source::TtlResult},
    {One(MstcpKey), "PMTUDiscovery", SZ, Source::AutoDiscovery},
    {One(MstcpKey), "PMTUBlackHoleDetect", DW, Source::BlackHoleDetection},
    {One(MstcpKey), "DefaultMSS", SZ, Source::MssResult},
    {One(UserInternetSettingsKey), "MaxConnectionsPer1_0Server", DW, Source::Fixed, "00000020"},
    {One(UserInternetSettingsKey), "MaxConnectionsPerServer", DW, Source::Fixed, "00000010"},
};

// Windows 2000 and XP, before the NT block.
const SaveRow kWindows2000Extras[] = {
    {One(TcpipParametersKey), "GlobalMaxTcpWindowSize", DW, Source::RwinResult},
    {One(TcpipParametersKey), "Tcp1323Opts", DW, Source::Fixed, "3"},
    {One(TcpipParametersKey), "SackOpts", DW, Source::Fixed, "1"},
    {One(DefaultUserInternetSettingsKey), "MaxConnectionsPerServer", DW, Source::Fixed, "00000020"},
    {One(DefaultUserInternetSettingsKey), "MaxConnectionsPer1_0Server", DW, Source::Fixed, "00000020"},
};

// No MTU at all; "DefaultMSS" is a text here too.
const SaveRow kWindowsNT[] = {
    {One(TcpipParametersKey), "TcpWindowSize", DW, Source::RwinResult},
    {One(TcpipParametersKey), "DefaultTTL", DW, Source::TtlResult},
    {One(TcpipParametersKey), "EnablePMTUDiscovery", DW, Source::AutoDiscovery},
    {One(TcpipParametersKey), "EnablePMTUBHDetect", DW, Source::BlackHoleDetection},
    {One(TcpipParametersKey), "DefaultMSS", SZ, Source::MssResult},
    {One(UserInternetSettingsKey), "MaxConnectionsPer1_0Server", DW, Source::Fixed, "00000020"},
    {One(UserInternetSettingsKey), "MaxConnectionsPerServer", DW, Source::Fixed, "00000010"},
};

struct RestoreRow {
    Keys keys;
    const char* name;
};

const RestoreRow kRestoreDefaults[] = {
    {AllNetTrans, "MaxMTU"},
    {One(MstcpKey), "DefaultRcvWindow"},
    {One(MstcpKey), "DefaultTTL"},
    {One(MstcpKey), "PMTUDiscovery"},
    {One(MstcpKey), "PMTUBlackHoleDetect"},
    {One(MstcpKey), "DefaultMSS"},
    {One(UserInternetSettingsKey), "MaxConnectionsPer1_0Server"},
    {One(UserInternetSettingsKey), "MaxConnectionsPerServer"},
    {One(MstcpKey), "Tcp1323Opts"},
    {One(MstcpKey), "SackOpts"},
    {One(MstcpParametersKey), "MaxDupAcks"},
    {One(IcsGeneralKey), "internetMTU"},
    {One(TcpipParametersKey), "TcpWindowSize"},
    {One(TcpipParametersKey), "DefaultTTL"},
    {One(TcpipParametersKey), "EnablePMTUDiscovery"},
    {One(TcpipParametersKey), "EnablePMTUBHDetect"},
    {One(TcpipParametersKey), "DefaultMSS"},
    {One(TcpipParametersKey), "GlobalMaxTcpWindowSize"},
    {One(TcpipParametersKey), "Tcp1323Opts"},
    {One(TcpipParametersKey), "SackOpts"},
    {One(DefaultUserInternetSettingsKey), "MaxConnectionsPerServer"},
    {One(DefaultUserInternetSettingsKey), "MaxConnectionsPer1_0Server"},
};

std::vector<std::span<const SaveRow>> TablesFor(WindowsPlatform platform)
{
    switch (platform) {
    case WindowsPlatform::Windows95: return {kWindows9x};
    case WindowsPlatform::Windows98:
    case WindowsPlatform::WindowsMe: return {kWindows98Extras, kWindows9x};
    case WindowsPlatform::WindowsNT4: return {kWindowsNT};
    case WindowsPlatform::Windows2000:
    case WindowsPlatform::WindowsXP: return {kWindows2000Extras, kWindowsNT};
    }
    return {};
}

const std::string& ResultText(const AdvancedSettings& settings, Source source)
{
    switch (source) {
    case Source::MtuResult: return settings.MtuResult();
    case Source::MssResult: return settings.MssResult();
    case Source::RwinResult: return settings.RwinResult();
    default: return settings.TtlResult();
    }
}

RegistryData DataOf(const AdvancedSettings& settings, const SaveRow& row)
{
    switch (row.source) {
    case Source::AutoDiscovery: return static_cast<std::int16_t>(settings.AutoDiscovery() ? 1 : 0);
    case Source::BlackHoleDetection: return static_cast<std::int16_t>(settings.BlackHoleDetection() ? 1 : 0);
    case Source::Fixed: return std::string(row.fixed);
    default: return ResultText(settings, row.source);
    }
}

// Digits only (leading zeros allowed), at most 2147483647: the numbers a
// REG_DWORD value can take from a text.
bool IsRegistryNumber(std::string_view text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    const std::size_t first = text.find_first_not_of('0');
    if (first == std::string_view::npos) return true;
    const std::string_view significant = text.substr(first);
    constexpr std::string_view kLargest = "2147483647";
    return significant.size() < kLargest.size() || (significant.size() == kLargest.size() && significant <= kLargest);
}

std::optional<RefusedBox> FirstRefusedResult(const AdvancedSettings& settings, WindowsPlatform platform)
{
    const auto tables = TablesFor(platform);
    for (std::size_t box = 0; box < std::size(kResultBoxes); ++box) {
        bool used = false;
        for (const auto& table : tables)
            for (const auto& row : table) used = used || row.source == kResultBoxes[box];
        const std::string& text = ResultText(settings, kResultBoxes[box]);
        if (used && !IsRegistryNumber(text)) return RefusedBox{kResultCaptions[box], text};
    }
    return std::nullopt;
}

}  // namespace

std::vector<RegistryOperation> RestoreDefaultsPlan()
{
    std::vector<RegistryOperation> plan;
    for (const auto& row : kRestoreDefaults) AddDeletes(plan, row.keys, row.name);
    return plan;
}

std::vector<RegistryOperation> AdvancedPlan(const AdvancedSettings& settings, WindowsPlatform platform)
{
    std::vector<RegistryOperation> plan;
    for (const auto& table : TablesFor(platform))
        for (const auto& row : table) AddWrites(plan, row.keys, row.name, row.type, DataOf(settings, row));
    return plan;
}

SaveDecision DecideAdvancedSave(const AdvancedSettings& settings, std::string_view versionText)
{
    if (versionText == kVersionPlaceholder) return PlatformNote();
    // Any other text restores the defaults, even one that names no version.
    if (settings.MtuChoice() == MtuPreset::WindowsDefault) return Planned(RestoreDefaultsPlan());
    const auto platform = PlatformFromText(versionText);
    if (!platform) return NoChange(UnknownVersionPreviewText(versionText));
    if (auto refused = FirstRefusedResult(settings, *platform)) return Refused(std::move(*refused));
    return Planned(AdvancedPlan(settings, *platform));
}

}  // namespace quorvane
