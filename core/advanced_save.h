// The Advanced save, decided without any window: the note, nothing, a
// refused result box, or the writes (or deletes) to carry out.
#pragma once

#include "core/advanced_settings.h"
#include "core/platforms.h"
#include "core/save_flow.h"

#include <string_view>
#include <vector>

namespace quorvane {

// The 31 deletions of "Use Windows' Default", the same for every version.
std::vector<RegistryOperation> RestoreDefaultsPlan();
// The writes of the hand-tuned values for one version, in order.
std::vector<RegistryOperation> AdvancedPlan(const AdvancedSettings& settings, WindowsPlatform platform);

// Before anything is written, every result text the version's writes use
// must be a decimal whole number from 0 to 2147483647: a REG_DWORD value
// would otherwise get 0, or MaxMTU an empty text.
SaveDecision DecideAdvancedSave(const AdvancedSettings& settings, std::string_view versionText);

// `undo`, when given, keeps what the plan's values were, before it is carried out.
inline SaveResult SaveAdvanced(RegistryStore& store, const AdvancedSettings& settings, std::string_view versionText,
                               UndoHistory* undo = nullptr)
{
    return CarryOutDecision(store, DecideAdvancedSave(settings, versionText), undo);
}

}  // namespace quorvane
