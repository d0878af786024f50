/*
 * Works out a line's receive window from its speed, round trip and MSS, kept within a platform's
 * limit, and carries a measured result into AdvancedSettings. WindowLimitText describes whichever
 * limit ReceiveWindowForLine recorded. UseMeasuredValues relies on the rules filling the result
 * row only while the settings are calculated.
 */
#include "core/receive_window.h"

#include "core/number_text.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace quorvane {

std::optional<LineWindow> ReceiveWindowForLine(std::uint32_t kbitPerSecond, std::uint32_t roundTripMs,
                                               std::uint32_t mss, std::optional<WindowsPlatform> platform)
{
    if (kbitPerSecond < kSlowestLine || kbitPerSecond > kFastestLine) return std::nullopt;
    if (roundTripMs > kLongestRoundTrip) return std::nullopt;
    if (mss < 1 || mss > kLargestMss) return std::nullopt;

    // kbit/s × ms ÷ 8 is bytes; up to 1.25e10, so in 64 bits.
    const std::uint64_t product = std::uint64_t{kbitPerSecond} * roundTripMs;
    // Rounds up to whole bytes: 100 kbit/s over 1 ms is 100 bits, which gives 13 bytes.
    const std::uint64_t bytes = (product + 7) / 8;
    // 1000 kbit/s over 100 ms gives 12500 bytes, which is 9 segments of 1460, so 13140 bytes. A
    // zero round trip still gives four segments.
    const std::uint64_t segments = std::max<std::uint64_t>((bytes + mss - 1) / mss, kFewestSegments);

    const bool scaling = platform && SavesTurnOnWindowScaling(*platform);
    std::uint32_t limit = UINT32_MAX;
    if (platform) limit = LargestReceiveWindow(*platform);
    else
        for (const auto each : kPlatforms) limit = std::min(limit, LargestReceiveWindow(each));
    const std::uint64_t limitSegments = limit / mss;

    LineWindow window;
    // Within the limit, no limit is recorded and limitBytes stays 0.
    if (segments <= limitSegments) {
        window.bytes = static_cast<std::uint32_t>(segments * mss);
        return window;
    }
    window.bytes = static_cast<std::uint32_t>(limitSegments * mss);
    window.limitBytes = window.bytes;
    window.limit = scaling ? WindowLimit::Scaled : (platform ? WindowLimit::NoScaling : WindowLimit::NoPlatformYet);
    return window;
}

std::string WindowLimitText(const LineWindow& window)
{
    const std::string limited = "Limited to " + std::to_string(window.limitBytes) + " bytes";
    switch (window.limit) {
    case WindowLimit::None: return {};
    case WindowLimit::Scaled: return limited + ", the largest window that window scaling reaches.";
    case WindowLimit::NoScaling:
        return limited + ", the largest receive window that Windows 95 and NT4 keep in the registry.";
    case WindowLimit::NoPlatformYet:
        return limited + ": no Windows version is chosen, and not every version takes a larger window.";
    }
    return {};
}

void UseMeasuredValues(AdvancedSettings& settings, std::optional<int> mtu, std::uint32_t receiveWindow)
{
    if (mtu) {
        // The rules fill the result row only while it is calculated.
        settings.SetCalculated(true);
        settings.SelectMtuChoice(MtuPreset::Other);
        settings.SetMtuText(std::to_string(*mtu));
    }
    // Turned off whether or not an MTU came, so the RWIN set next stands as a customized value.
    settings.SetCalculated(false);
    settings.SetRwinResult(std::to_string(receiveWindow));
}

}  // namespace quorvane
