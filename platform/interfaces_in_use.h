// The network interfaces Windows uses now, from the IP helper (iphlpapi.dll,
// Windows 98, NT4 SP4 and later), looked up at run time: Windows 95 and
// NT4 before SP4 have none.
#pragma once

#include "core/network_adapters.h"

#include <vector>

namespace quorvane {

// Empty when the IP helper is missing or cannot say.
std::vector<InterfaceInUse> InterfacesInUse();

}  // namespace quorvane
