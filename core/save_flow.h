// Every way the registry changes (the Express save, the Advanced save or
// restore, the undo) goes one way: decided without touching the registry (a
// note, a refused box, nothing, or a plan), then what the plan will change is
// recorded for the undo, the plan is carried out, and a report comes back. The
// preview asks the same decision, so it can never disagree with the save.
#pragma once

#include "core/advanced_settings.h"
#include "core/platforms.h"
#include "core/registry_snapshot.h"
#include "core/save_preview.h"
#include "core/save_records.h"
#include "core/save_report.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorvane {

class UndoHistory;

inline constexpr std::string_view kPlatformNoteText = "You must choose your Windows platform before saving settings.";
inline constexpr std::string_view kPlatformNoteTitle = "Note:";
inline constexpr std::string_view kBoxRefusedTitle = kSaveFailedTitle;

// The version of Windows the user chose: none yet, a text of their own that
// names none of the list's versions, or a version.
struct NoVersionChosen {
    bool operator==(const NoVersionChosen&) const = default;
};
struct UnlistedVersion {
    std::string text;
    bool operator==(const UnlistedVersion&) const = default;
};
using VersionChoice = std::variant<NoVersionChosen, UnlistedVersion, WindowsPlatform>;

enum class SaveOutcome {
    PlatformNote,    // no version chosen: show the note, change nothing
    NoChange,        // nothing to do: say nothing (the preview says why)
    BoxRefused,      // a box holds what cannot be saved: say which, change nothing
    PlanCarriedOut,  // see the report for how it went
    NotRecorded,     // its record could not be written: say why and where, change nothing
};

// The box that holds what cannot be saved, its text, and the whole numbers
// it may hold.
struct RefusedBox {
    AdvancedBox box;
    std::string text;
    std::int64_t low = 0;
    std::int64_t high = 0;
};

// What a change would do; the plan only for PlanCarriedOut.
struct SaveDecision {
    SaveOutcome outcome = SaveOutcome::NoChange;
    std::vector<RegistryOperation> plan;
    std::optional<RefusedBox> refused;  // BoxRefused only
    std::string whyNoChange;            // NoChange only: what the preview shows
    // An undo's: keys its save made, deepest first, removed after the plan
    // where they are empty by then. Tidying, not a change of any setting:
    // no part of the report.
    std::vector<KeyPlace> emptyKeysToRemove;
    // What a save's record calls it: the version chosen and the tab and option.
    std::string windows;
    std::string choice;
};

SaveDecision PlatformNote();
SaveDecision NoChange(std::string why);
SaveDecision Refused(RefusedBox box);
SaveDecision Planned(std::vector<RegistryOperation> plan, std::vector<KeyPlace> emptyKeysToRemove = {});

// What the window shows after a change: the outcome, the refused box, and
// for a plan carried out, how it went.
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::NoChange;
    SaveReport report;
    std::optional<RefusedBox> refused;
    std::optional<RecordFailure> notRecorded;  // NotRecorded only
};

// Carries out a decision; only a plan touches the registry. `undo`, when
// given, first records what the plan's values are now; a plan whose record
// cannot be written is not carried out.
SaveResult CarryOutDecision(RegistryStore& store, SaveDecision decision, UndoHistory* undo = nullptr);

// What "Preview Changes" shows for a decision: the plan, the save's own
// message, or why the save would change nothing.
SavePreview PreviewOf(SaveDecision decision);

std::string RefusedBoxMessage(const RefusedBox& refused);

}  // namespace quorvane
