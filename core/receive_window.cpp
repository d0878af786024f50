#include "core/receive_window.h"

#include <algorithm>
#include <string>

namespace quorvane {

bool SavesTurnOnWindowScaling(WindowsPlatform platform)
{
    switch (platform) {
    case WindowsPlatform::Windows98:
    case WindowsPlatform::WindowsMe:
    case WindowsPlatform::Windows2000:
    case WindowsPlatform::WindowsXP: return true;
    case WindowsPlatform::Windows95:
    case WindowsPlatform::WindowsNT4: return false;
    }
    return false;
}

std::optional<LineWindow> ReceiveWindowForLine(std::uint32_t kbitPerSecond, std::uint32_t roundTripMs,
                                               std::uint32_t mss, std::optional<WindowsPlatform> platform)
{
    if (kbitPerSecond < kSlowestLine || kbitPerSecond > kFastestLine) return std::nullopt;
    if (roundTripMs > kLongestRoundTrip) return std::nullopt;
    if (mss < 1 || mss > kLargestMss) return std::nullopt;

    // kbit/s × ms ÷ 8 is bytes; up to 1.25e10, so in 64 bits.
    const std::uint64_t product = std::uint64_t{kbitPerSecond} * roundTripMs;
    const std::uint64_t bytes = (product + 7) / 8;
    const std::uint64_t segments = std::max<std::uint64_t>((bytes + mss - 1) / mss, kFewestSegments);

    const bool scaling = platform && SavesTurnOnWindowScaling(*platform);
    const std::uint32_t limit = scaling ? kScaledWindowLimit : kUnscaledWindowLimit;
    const std::uint64_t limitSegments = limit / mss;

    LineWindow window;
    if (segments <= limitSegments) {
        window.bytes = static_cast<std::uint32_t>(segments * mss);
        return window;
    }
    window.bytes = static_cast<std::uint32_t>(limitSegments * mss);
    window.limitBytes = window.bytes;
    window.limit = scaling ? WindowLimit::Scaled : (platform ? WindowLimit::NoScaling : WindowLimit::NoPlatformYet);
    return window;
}

void UseMeasuredValues(AdvancedSettings& settings, std::optional<int> mtu, std::uint32_t receiveWindow)
{
    if (mtu) {
        // The rules fill the result row only while it is calculated.
        settings.SetCalculated(true);
        settings.SelectMtuChoice(MtuPreset::Other);
        settings.SetMtuText(std::to_string(*mtu));
    }
    settings.SetCalculated(false);
    settings.SetRwinResult(std::to_string(receiveWindow));
}

}  // namespace quorvane
