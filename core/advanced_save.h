// The Advanced save, decided without any window: the note, nothing, a
// refused result box, or the writes (or deletes) carried out.
#pragma once

#include "core/advanced_settings.h"
#include "core/platforms.h"
#include "core/save_preview.h"
#include "core/save_report.h"
#include "core/undo_history.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

enum class AdvancedOutcome {
    PlatformNote,    // no version chosen: show the note, change nothing
    NoChange,        // a version text that is none of the six: do nothing
    ResultRefused,   // a result box holds no registry number: say which, change nothing
    PlanCarriedOut,  // see the report for how it went
};

// A result box whose text cannot be saved, by the caption beside it.
struct RefusedResult {
    std::string_view caption;  // "MTU =", "MSS =", "RWIN =" or "TTL ="
    std::string text;
};

// What the save would do with these values; the plan only for PlanCarriedOut.
struct AdvancedDecision {
    AdvancedOutcome outcome = AdvancedOutcome::NoChange;
    std::vector<RegistryOperation> plan;
    std::optional<RefusedResult> refused;
};

struct AdvancedResult {
    AdvancedOutcome outcome = AdvancedOutcome::NoChange;
    SaveReport report;
    std::optional<RefusedResult> refused;
};

// The 31 deletions of "Use Windows' Default", the same for every version.
std::vector<RegistryOperation> RestoreDefaultsPlan();
// The writes of the hand-tuned values for one version, in order.
std::vector<RegistryOperation> AdvancedPlan(const AdvancedSettings& settings, WindowsPlatform platform);

// Before anything is written, every result text the version's writes use
// must be a decimal whole number from 0 to 2147483647: a REG_DWORD value
// would otherwise get 0, or MaxMTU an empty text.
AdvancedDecision DecideAdvancedSave(const AdvancedSettings& settings, std::string_view versionText);

// `undo`, when given, keeps what the plan's values were, before it is carried out.
AdvancedResult SaveAdvanced(RegistryStore& store, const AdvancedSettings& settings, std::string_view versionText,
                            UndoHistory* undo = nullptr);

inline constexpr std::string_view kResultRefusedTitle = "Settings Not Saved";
std::string RefusedResultMessage(const RefusedResult& refused);

// What "Preview Changes" shows for these values: the plan, or what the save
// would say instead (its note, or why nothing would be saved).
SavePreview AdvancedPreview(const AdvancedSettings& settings, std::string_view versionText);

}  // namespace quorvane
