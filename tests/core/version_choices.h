// Versions as the saves take them, and how a test names them in a message.
#pragma once

#include "core/save_flow.h"

#include <ostream>

namespace quorvane {

inline std::ostream& operator<<(std::ostream& out, const VersionChoice& version)
{
    if (const auto* platform = std::get_if<WindowsPlatform>(&version)) return out << PlatformText(*platform);
    if (const auto* unlisted = std::get_if<UnlistedVersion>(&version)) return out << '"' << unlisted->text << '"';
    return out << "no version chosen";
}

}  // namespace quorvane
