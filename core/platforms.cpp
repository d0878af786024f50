/*
 * Converts platforms to and from their list texts and gives the largest receive window each one
 * can use.
 */
#include "core/platforms.h"

namespace quorvane {

std::optional<WindowsPlatform> PlatformFromText(std::string_view text)
{
    for (std::size_t i = 0; i < kPlatformTexts.size(); ++i)
        if (kPlatformTexts[i] == text) return kPlatforms[i];
    return std::nullopt;
}

// Indexes by the enum's value, so kPlatformTexts must stay in enum order.
std::string_view PlatformText(WindowsPlatform platform) { return kPlatformTexts[static_cast<std::size_t>(platform)]; }

bool SavesTurnOnWindowScaling(WindowsPlatform platform)
{
    return platform != WindowsPlatform::Windows95 && platform != WindowsPlatform::WindowsNT4;
}

std::uint32_t LargestReceiveWindow(WindowsPlatform platform)
{
    // Only 95 and NT4 get the larger unscaled limit.
    return SavesTurnOnWindowScaling(platform) ? kScaledWindowLimit : kUnscaledSaveLimit;
}

}  // namespace quorvane
