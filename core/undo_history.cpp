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
    const SaveResult result = CarryOutDecision(store, DecideUndo());
    if (result.outcome == SaveOutcome::PlanCarriedOut && result.report.Succeeded()) saves_.pop_back();
    return result.report;
}

}  // namespace quorvane
