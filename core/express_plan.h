// The fixed plans of the Express tab: one ordered list of operations for each
// Windows version and connection type.
#pragma once

#include "core/platforms.h"
#include "core/registry.h"

#include <array>
#include <optional>
#include <vector>

namespace quorvane {

// In the order the option buttons are tested.
enum class ConnectionType { Cable, Dedicated, DialIn, Restore };

std::vector<RegistryOperation> ExpressPlan(WindowsPlatform platform, ConnectionType connection);

// The first selected of (Cable, Dedicated, DialIn, Restore), if any.
std::optional<ConnectionType> FirstSelectedConnection(const std::array<bool, 4>& selected);

}  // namespace quorvane
