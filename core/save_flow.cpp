#include "core/save_flow.h"

#include "core/undo_history.h"

namespace quorvane {

SaveDecision PlatformNote() { return {SaveOutcome::PlatformNote, {}, {}, {}}; }
SaveDecision NoChange(std::string why) { return {SaveOutcome::NoChange, {}, {}, std::move(why)}; }
SaveDecision Refused(RefusedBox box) { return {SaveOutcome::BoxRefused, {}, std::move(box), {}}; }
SaveDecision Planned(std::vector<RegistryOperation> plan) { return {SaveOutcome::PlanCarriedOut, std::move(plan), {}, {}}; }

SaveResult CarryOutDecision(RegistryStore& store, SaveDecision decision, UndoHistory* undo)
{
    if (decision.outcome != SaveOutcome::PlanCarriedOut) return {decision.outcome, {}, std::move(decision.refused)};
    if (undo) undo->Record(store, decision.plan);
    return {SaveOutcome::PlanCarriedOut, RunPlan(store, decision.plan), {}};
}

SavePreview PreviewOf(SaveDecision decision)
{
    switch (decision.outcome) {
    case SaveOutcome::PlatformNote: return {{}, std::string(kPlatformNoteText), std::string(kPlatformNoteTitle)};
    case SaveOutcome::NoChange: return {{}, std::move(decision.whyNoChange), std::string(kPreviewTitle)};
    case SaveOutcome::BoxRefused: return {{}, RefusedBoxMessage(*decision.refused), std::string(kBoxRefusedTitle)};
    case SaveOutcome::PlanCarriedOut: break;
    }
    return {std::move(decision.plan), {}, {}};
}

std::string RefusedBoxMessage(const RefusedBox& refused)
{
    // A pasted text may be very long; the start of it says enough.
    constexpr std::size_t kShown = 40;
    std::string text = "The box \"" + std::string(refused.caption) + "\" ";
    if (refused.text.empty()) {
        text += "is empty.";
    } else {
        text += "holds \"" + refused.text.substr(0, kShown) + (refused.text.size() > kShown ? "...\"." : "\".");
    }
    text += " Only a whole number from 0 to 2147483647 can be saved there.\r\n\r\nNothing has been changed.";
    return text;
}

}  // namespace quorvane
