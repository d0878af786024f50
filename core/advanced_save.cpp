#include "core/advanced_save.h"

#include "core/express_plan.h"
#include "core/number_text.h"
#include "core/plan_table.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

namespace {

using namespace plan_table;

// Where a written value comes from. The result boxes come first, in their
// order on the tab, which is the order they are checked in.
enum class Source { MtuResult, MssResult, RwinResult, TtlResult, AutoDiscovery, BlackHoleDetection, Fixed };
constexpr Source kResultBoxes[] = {Source::MtuResult, Source::MssResult, Source::RwinResult, Source::TtlResult};

struct SaveRow {
    ValueId value;
    Source source;
    const char* fixed = nullptr;
};

// Windows 98 and Me, before the 9x block. "internetMTU" gets the MSS.
const SaveRow kWindows98Extras[] = {
    {MstcpRfc1323Options, Source::Fixed, "3"},
    {MstcpSelectiveAcks, Source::Fixed, "1"},
    {MstcpDuplicateAcks, Source::Fixed, "3"},
    {SharedConnectionMtu, Source::MssResult},
};

const SaveRow kWindows9x[] = {
    {NetTransMtu, Source::MtuResult},
    {MstcpReceiveWindow, Source::RwinResult},
    {MstcpTtl, Source::TtlResult},
    {MstcpPathMtuDiscovery, Source::AutoDiscovery},
    {MstcpBlackHoleDetection, Source::BlackHoleDetection},
    {MstcpMss, Source::MssResult},
    {UserConnectionsPer1_0Server, Source::Fixed, "00000020"},
    {UserConnectionsPerServer, Source::Fixed, "00000010"},
};

// Windows 2000 and XP, before the NT block.
const SaveRow kWindows2000Extras[] = {
    {TcpipGlobalReceiveWindow, Source::RwinResult},
    {TcpipRfc1323Options, Source::Fixed, "3"},
    {TcpipSelectiveAcks, Source::Fixed, "1"},
    {DefaultUserConnectionsPerServer, Source::Fixed, "00000020"},
    {DefaultUserConnectionsPer1_0Server, Source::Fixed, "00000020"},
};

// No MTU at all.
const SaveRow kWindowsNT[] = {
    {TcpipReceiveWindow, Source::RwinResult},
    {TcpipTtl, Source::TtlResult},
    {TcpipPathMtuDiscovery, Source::AutoDiscovery},
    {TcpipBlackHoleDetection, Source::BlackHoleDetection},
    {TcpipMss, Source::MssResult},
    {UserConnectionsPer1_0Server, Source::Fixed, "00000020"},
    {UserConnectionsPerServer, Source::Fixed, "00000010"},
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

struct Range {
    double low, high;
};

// What the protocols accept. A window of 0 stops all traffic; above
// kScaledWindowLimit no window scaling can express one.
constexpr Range kMtuRange{68, 65535};
constexpr Range kMssRange{28, 65495};
constexpr Range kTtlRange{1, 255};
double LargestWindow(WindowsPlatform platform) { return LargestReceiveWindow(platform); }

Range ResultRange(Source result, WindowsPlatform platform)
{
    switch (result) {
    case Source::MtuResult: return kMtuRange;
    case Source::MssResult: return kMssRange;
    case Source::RwinResult: return {1, LargestWindow(platform)};
    default: return kTtlRange;
    }
}

constexpr AdvancedBox kResultBoxIds[] = {AdvancedBox::MtuResult, AdvancedBox::MssResult, AdvancedBox::RwinResult,
                                         AdvancedBox::TtlResult};
constexpr AdvancedField kResultFields[] = {AdvancedField::MtuResult, AdvancedField::MssResult,
                                           AdvancedField::RwinResult, AdvancedField::TtlResult};

// Every range here lies within 0..2147483647.
bool IsWholeNumberIn(std::string_view text, Range range)
{
    return DigitsInRange(text, static_cast<std::uint32_t>(range.low), static_cast<std::uint32_t>(range.high))
        .has_value();
}

RefusedBox Box(AdvancedBox box, std::string text, Range range)
{
    return {box, std::move(text), static_cast<std::int64_t>(range.low), static_cast<std::int64_t>(range.high)};
}

// The input box a rule took a result from, with the range that keeps the
// result good; none where the rule's input cannot be told.
std::optional<RefusedBox> RuleInput(const AdvancedSettings& s, Source result, double largestWindow)
{
    switch (result) {
    case Source::MtuResult: return Box(AdvancedBox::MtuBox, s.MtuText(), kMtuRange);
    case Source::MssResult:
        // From the MTU, unless the MSS arrows moved it since.
        if (MssOfMtu(NumberOfText(s.MtuText())) == NumberOfText(s.MssText()))
            return Box(AdvancedBox::MtuBox, s.MtuText(), kMtuRange);
        return Box(AdvancedBox::MssBox, s.MssText(), kMssRange);
    case Source::RwinResult: {
        const double mss = NumberOfText(s.MssText());
        if (!(mss >= kMssRange.low && mss <= kMssRange.high)) return std::nullopt;
        if (s.Mode() == RwinMode::Multiplicative)
            return Box(AdvancedBox::FactorBox, s.FactorText(), {1, std::floor(largestWindow / mss)});
        const double multiple = ExponentialRwin(mss, 0);
        double highest = 0;
        while (std::ldexp(multiple, static_cast<int>(highest) + 1) <= largestWindow) ++highest;
        return Box(AdvancedBox::ExponentBox, s.ExponentText(), {0, highest});
    }
    case Source::TtlResult: return Box(AdvancedBox::TtlList, s.TtlChoice(), kTtlRange);
    default: return std::nullopt;
    }
}

// The box the user typed a refused result in: the result box in Customized
// mode, else the box the rules took it from.
RefusedBox TypedBox(const AdvancedSettings& s, Source result, WindowsPlatform platform)
{
    const auto index = static_cast<std::size_t>(result);
    RefusedBox itself = Box(kResultBoxIds[index], ResultText(s, result), ResultRange(result, platform));
    if (!s.Calculated() || s.Typed(kResultFields[index])) return itself;
    const auto input = RuleInput(s, result, LargestWindow(platform));
    // An input whose own text is good is not what went wrong: the result was
    // typed before "Calculated Values" was ticked again.
    if (!input || IsWholeNumberIn(input->text, {double(input->low), double(input->high)})) return itself;
    return *input;
}

// Every result box is checked on every version, whether or not its save
// writes that value, so a text one version refuses no other takes.
std::optional<RefusedBox> FirstRefusedResult(const AdvancedSettings& settings, WindowsPlatform platform)
{
    for (const Source result : kResultBoxes)
        if (!IsWholeNumberIn(ResultText(settings, result), ResultRange(result, platform)))
            return TypedBox(settings, result, platform);
    return std::nullopt;
}

}  // namespace

std::vector<RegistryOperation> RestoreDefaultsPlan(const std::vector<NetworkAdapter>& adapters)
{
    std::vector<ValueId> done;
    std::vector<RegistryOperation> plan;
    for (const auto platform : kPlatforms)
        for (const ValueId id : RestoreOrder(platform)) {
            if (std::find(done.begin(), done.end(), id) != done.end()) continue;
            done.push_back(id);
            AddDeletes(plan, CatalogueRow(id));
        }
    AddAdapterMtuDeletes(plan, adapters);
    return plan;
}

std::vector<RegistryOperation> AdvancedPlan(const AdvancedSettings& settings, WindowsPlatform platform,
                                            const AdapterChoice& adapters)
{
    std::vector<RegistryOperation> plan;
    if (KeepsMtuPerAdapter(platform)) AddAdapterMtuWrites(plan, adapters, settings.MtuResult());
    for (const auto& table : TablesFor(platform))
        for (const auto& row : table) {
            const auto& value = CatalogueRow(row.value);
            AddWrites(plan, value, value.type, DataOf(settings, row));
        }
    return plan;
}

SaveDecision DecideAdvancedSave(const AdvancedSettings& settings, const VersionChoice& version,
                                const AdapterChoice& adapters)
{
    if (std::holds_alternative<NoVersionChosen>(version)) return PlatformNote();
    // Any other choice restores the defaults, even a text that names no version.
    const auto* platform = std::get_if<WindowsPlatform>(&version);
    if (settings.MtuChoice() == MtuPreset::WindowsDefault) {
        SaveDecision decision = Planned(RestoreDefaultsPlan(adapters.listed));
        decision.windows = platform ? std::string(PlatformText(*platform)) : std::string(kAnyWindows);
        decision.choice = "Advanced: Use Windows' Default";
        return decision;
    }
    if (!platform) return NoChange(UnknownVersionPreviewText(std::get<UnlistedVersion>(version).text));
    if (auto refused = FirstRefusedResult(settings, *platform)) return Refused(std::move(*refused));
    SaveDecision decision = Planned(AdvancedPlan(settings, *platform, adapters));
    decision.windows = std::string(PlatformText(*platform));
    decision.choice = "Advanced";
    return decision;
}

}  // namespace quorvane
