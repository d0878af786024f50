// The Express save, decided without any window: the note, nothing, or the plan.
#pragma once

#include "core/express_plan.h"
#include "core/save_report.h"

#include <optional>
#include <string_view>

namespace quorvane {

inline constexpr std::string_view kVersionPlaceholder = "-- Version of Windows --";
inline constexpr std::string_view kPlatformNoteText = "You must choose your Windows platform before saving settings.";
inline constexpr std::string_view kPlatformNoteTitle = "Note:";

enum class ExpressOutcome {
    PlatformNote,   // no version chosen: show the note, change nothing
    NoChange,       // unknown version text or no connection type: do nothing
    PlanCarriedOut  // see the report for how it went
};

struct ExpressResult {
    ExpressOutcome outcome = ExpressOutcome::NoChange;
    SaveReport report;
};

ExpressResult SaveExpress(RegistryStore& store, std::string_view versionText,
                          std::optional<ConnectionType> connection);

}  // namespace quorvane
