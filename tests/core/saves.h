// The saves as a test drives them: decided and carried out in one call, as
// the optimizer does; and how a test names a version in a message.
#pragma once

#include "core/advanced_save.h"
#include "core/express_save.h"

#include <ostream>

namespace quorvane {

// `undo`, when given, keeps what the plan's values were, before it is carried out.
inline SaveResult SaveExpress(RegistryStore& store, const VersionChoice& version,
                              std::optional<ConnectionType> connection, UndoHistory* undo = nullptr)
{
    return CarryOutDecision(store, DecideExpressSave(version, connection), undo);
}

inline SaveResult SaveAdvanced(RegistryStore& store, const AdvancedSettings& settings, const VersionChoice& version,
                               UndoHistory* undo = nullptr)
{
    return CarryOutDecision(store, DecideAdvancedSave(settings, version), undo);
}

inline std::ostream& operator<<(std::ostream& out, const VersionChoice& version)
{
    if (const auto* platform = std::get_if<WindowsPlatform>(&version)) return out << PlatformText(*platform);
    if (const auto* unlisted = std::get_if<UnlistedVersion>(&version)) return out << '"' << unlisted->text << '"';
    return out << "no version chosen";
}

}  // namespace quorvane
