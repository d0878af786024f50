// The Express save, decided without any window: the note, nothing, or the plan.
#pragma once

#include "core/express_plan.h"
#include "core/save_flow.h"

#include <optional>

namespace quorvane {

// Nothing changes, silently, for a version text that is none of the list's or
// without a connection type; the preview says which.
SaveDecision DecideExpressSave(const VersionChoice& version, std::optional<ConnectionType> connection);

}  // namespace quorvane
