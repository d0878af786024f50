/*
 * Turns a SaveDecision into its effect. The four builders fill the decision's fields in
 * declaration order and leave every other field empty. CarryOutDecision runs only a plan,
 * recording it with the undo history first when one is given. PreviewOf maps the same decision to
 * what the preview shows.
 */
#include "core/save_flow.h"

#include "core/undo_history.h"

namespace quorvane {

SaveDecision PlatformNote() { return {SaveOutcome::PlatformNote, {}, {}, {}, {}, {}, {}}; }
SaveDecision NoChange(std::string why) { return {SaveOutcome::NoChange, {}, {}, std::move(why), {}, {}, {}}; }
SaveDecision Refused(RefusedBox box) { return {SaveOutcome::BoxRefused, {}, std::move(box), {}, {}, {}, {}}; }

SaveDecision Planned(std::vector<RegistryOperation> plan, std::vector<KeyPlace> emptyKeysToRemove)
{
    return {SaveOutcome::PlanCarriedOut, std::move(plan), {}, {}, std::move(emptyKeysToRemove), {}, {}};
}

SaveResult CarryOutDecision(RegistryStore& store, SaveDecision decision, UndoHistory* undo)
{
    // Only a plan reaches the store: a note, a refused box or a no-change decision comes back with
    // an empty report.
    if (decision.outcome != SaveOutcome::PlanCarriedOut)
        return {decision.outcome, {}, std::move(decision.refused), {}};
    if (undo)
        if (auto failure = undo->Record(decision)) return {SaveOutcome::NotRecorded, {}, {}, std::move(failure)};
    SaveResult result{SaveOutcome::PlanCarriedOut, RunPlan(store, decision.plan), {}, {}};
    // Keys are removed only after the whole plan, since the plan's deletes are what can leave them
    // empty; what each removal returns is dropped, which keeps this tidying out of the report.
    for (const auto& key : decision.emptyKeysToRemove) DeleteEmptyKey(store, key.root, key.subKey);
    return result;
}

SavePreview PreviewOf(SaveDecision decision)
{
    switch (decision.outcome) {
    case SaveOutcome::PlatformNote: return {{}, std::string(kPlatformNoteText), std::string(kPlatformNoteTitle)};
    case SaveOutcome::NoChange: return {{}, std::move(decision.whyNoChange), std::string(kPreviewTitle)};
    // Titled by what the user asked for: nobody tried to save.
    case SaveOutcome::BoxRefused: return {{}, RefusedBoxMessage(*decision.refused), std::string(kPreviewTitle)};
    // Both plan outcomes show the plan itself, with no text or title.
    case SaveOutcome::PlanCarriedOut:
    case SaveOutcome::NotRecorded: break;
    }
    return {std::move(decision.plan), {}, {}};
}

std::string RefusedBoxMessage(const RefusedBox& refused)
{
    std::string text = "The box \"" + std::string(AdvancedBoxCaption(refused.box)) + "\" ";
    text += refused.text.empty() ? std::string("is empty.") : "holds " + QuotedUserText(refused.text) + '.';
    text += " It must hold a whole number from " + std::to_string(refused.low) + " to " +
            std::to_string(refused.high) + ".\r\n\r\nNothing has been changed.";
    return text;
}

}  // namespace quorvane
