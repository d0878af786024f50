// The Express save, decided without any window: the note, nothing, or the plan.
#pragma once

#include "core/express_plan.h"
#include "core/save_flow.h"

#include <optional>
#include <string_view>

namespace quorvane {

// Nothing changes, silently, for a version text that is none of the list's or
// without a connection type; the preview says which.
SaveDecision DecideExpressSave(std::string_view versionText, std::optional<ConnectionType> connection);

// `undo`, when given, keeps what the plan's values are, before it is carried out.
inline SaveResult SaveExpress(RegistryStore& store, std::string_view versionText,
                              std::optional<ConnectionType> connection, UndoHistory* undo = nullptr)
{
    return CarryOutDecision(store, DecideExpressSave(versionText, connection), undo);
}

}  // namespace quorvane
