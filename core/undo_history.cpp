#include "core/undo_history.h"

namespace quorvane {

void UndoHistory::Record(RegistryStore& store, const std::vector<RegistryOperation>& plan)
{
    saves_.push_back({TakeSnapshot(store, plan), AbsentKeys(store, plan)});
}

SaveDecision UndoHistory::DecideUndo() const
{
    if (saves_.empty()) return NoChange({});
    const RecordedSave& last = saves_.back();
    return Planned(RestorePlan(last.values), last.absentKeys);
}

SaveReport UndoHistory::UndoLast(RegistryStore& store)
{
    SaveResult result = CarryOutDecision(store, DecideUndo());
    if (result.outcome != SaveOutcome::PlanCarriedOut) return result.report;
    const bool putBack = result.report.Succeeded();
    // What could not be read before the save cannot be put back; the undo
    // says so rather than claim it restored everything.
    for (const auto& value : saves_.back().values)
        if (value.state == ValueState::Unreadable)
            AddFailure(result.report,
                       {RegistryOperationKind::SetValue, value.root, value.subKey, value.valueName, {}, {}},
                       value.readError);
    // Trying again could never learn what was never read: once the rest is
    // back, the save is forgotten.
    if (putBack) saves_.pop_back();
    return result.report;
}

}  // namespace quorvane
