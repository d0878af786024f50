// The Express save, decided without any window: the note, nothing, or the plan.
#pragma once

#include "core/express_plan.h"
#include "core/save_preview.h"
#include "core/save_report.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quorvane {

inline constexpr std::string_view kVersionPlaceholder = "-- Version of Windows --";
inline constexpr std::string_view kPlatformNoteText = "You must choose your Windows platform before saving settings.";
inline constexpr std::string_view kPlatformNoteTitle = "Note:";

enum class ExpressOutcome {
    PlatformNote,   // no version chosen: show the note, change nothing
    NoChange,       // unknown version text or no connection type: do nothing
    PlanCarriedOut  // see the report for how it went
};

// What the save would do with these choices; the plan only for PlanCarriedOut.
struct ExpressDecision {
    ExpressOutcome outcome = ExpressOutcome::NoChange;
    std::vector<RegistryOperation> plan;
};

struct ExpressResult {
    ExpressOutcome outcome = ExpressOutcome::NoChange;
    SaveReport report;
};

ExpressDecision DecideExpressSave(std::string_view versionText, std::optional<ConnectionType> connection);

// `undo`, when given, keeps what the plan's values were, before it is carried out.
ExpressResult SaveExpress(RegistryStore& store, std::string_view versionText,
                          std::optional<ConnectionType> connection, UndoHistory* undo = nullptr);

// What "Preview Changes" shows for these choices: the plan, the save's own
// note, or why the save would change nothing (it says nothing itself).
SavePreview ExpressPreview(std::string_view versionText, std::optional<ConnectionType> connection);

}  // namespace quorvane
