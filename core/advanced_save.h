// The Advanced save, decided without any window: the note, nothing, a
// refused result box, or the writes (or deletes) to carry out.
#pragma once

#include "core/advanced_settings.h"
#include "core/network_adapters.h"
#include "core/platforms.h"
#include "core/save_flow.h"

#include <vector>

namespace quorvane {

// What a record of "Use Windows' Default" names for a version text that is none of the list's.
inline constexpr std::string_view kAnyWindows = "any version";

// The 31 deletions of "Use Windows' Default", the same for every version:
// every platform's restore, in the version list's order, each value once;
// then the MTU of each adapter listed for the version chosen.
std::vector<RegistryOperation> RestoreDefaultsPlan(const std::vector<NetworkAdapter>& adapters = {});
// The writes of the hand-tuned values for one version, in order. NT4, 2000
// and XP keep the MTU per adapter: it goes first, to the adapters chosen.
std::vector<RegistryOperation> AdvancedPlan(const AdvancedSettings& settings, WindowsPlatform platform,
                                            const AdapterChoice& adapters = {});

// Before anything is written, every result box, on every version, must be
// a whole number in digits that the protocol accepts: MTU 68 to 65535, MSS 28
// to 65495, TTL 1 to 255, RWIN from 1 to 1073725440 (to 2147483647 on
// Windows 95 and NT4, which cannot scale a window). The first that is not, in
// the boxes' order, is refused by the box it was typed in. Every version
// writes an MTU, so every version checks it, even on a machine without
// adapters.
SaveDecision DecideAdvancedSave(const AdvancedSettings& settings, const VersionChoice& version,
                                const AdapterChoice& adapters = {});

}  // namespace quorvane
