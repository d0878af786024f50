#include "core/undo_history.h"

namespace quorvane {

void UndoHistory::Record(RegistryStore& store, const std::vector<RegistryOperation>& plan)
{
    saves_.push_back(TakeSnapshot(store, plan));
}

SaveDecision UndoHistory::DecideUndo() const
{
    if (saves_.empty()) return NoChange({});
    return Planned(RestorePlan(saves_.back()));
}

SaveReport UndoHistory::UndoLast(RegistryStore& store)
{
    const SaveResult result = CarryOutDecision(store, DecideUndo());
    if (result.outcome == SaveOutcome::PlanCarriedOut && result.report.Succeeded()) saves_.pop_back();
    return result.report;
}

}  // namespace quorvane
