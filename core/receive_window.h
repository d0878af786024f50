// The receive window a line needs: its bandwidth-delay product in whole
// segments, within what the chosen Windows can use.
#pragma once

#include "core/advanced_settings.h"
#include "core/platforms.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

inline constexpr std::uint32_t kSlowestLine = 1;           // kbit/s
inline constexpr std::uint32_t kFastestLine = 10'000'000;  // kbit/s
inline constexpr std::uint32_t kLongestRoundTrip = 10'000;  // ms
inline constexpr std::uint32_t kLargestMss = 65'535;
inline constexpr std::uint32_t kFewestSegments = 4;

enum class WindowLimit {
    None,
    Scaled,         // the largest window scaling reaches
    NoScaling,      // Windows 95 or NT4: the largest their registry value holds
    NoPlatformYet,  // no version chosen: the limit every version can use
};

// What the measuring window knows of the line: enough to work its receive
// window out again for another version.
struct MeasuredLine {
    std::uint32_t kbitPerSecond = 0;
    std::uint32_t roundTripMs = 0;
    std::uint32_t mss = 0;
};

struct LineWindow {
    std::uint32_t bytes = 0;
    WindowLimit limit = WindowLimit::None;  // which limit lowered the window, if one did
    std::uint32_t limitBytes = 0;           // the largest multiple of the MSS within that limit
};

// speed × round trip ÷ 8, rounded up to whole segments of `mss`, at least
// kFewestSegments of them, and no more than the largest multiple of `mss`
// within the platform's LargestReceiveWindow, which the save takes too. Nothing for a speed, round trip or MSS out of range
// (an MSS of 1 to 65535).
std::optional<LineWindow> ReceiveWindowForLine(std::uint32_t kbitPerSecond, std::uint32_t roundTripMs,
                                               std::uint32_t mss, std::optional<WindowsPlatform> platform);

// The line under the window that names the limit and why; empty for none.
std::string WindowLimitText(const LineWindow& window);

// "Use These Values": a measured MTU goes in as "Other:", whose rules give
// the MSS and the result row; then the row switches to Customized values
// with `receiveWindow` as RWIN. Without an MTU the tab's MTU stays.
void UseMeasuredValues(AdvancedSettings& settings, std::optional<int> mtu, std::uint32_t receiveWindow);

}  // namespace quorvane
