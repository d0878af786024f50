#include "core/undo_history.h"

namespace quorvane {

void UndoHistory::Record(RegistryStore& store, const std::vector<RegistryOperation>& plan)
{
    saves_.push_back(TakeSnapshot(store, plan));
}

SaveReport UndoHistory::UndoLast(RegistryStore& store)
{
    if (saves_.empty()) return {};
    const SaveReport report = RunPlan(store, RestorePlan(saves_.back()));
    if (report.Succeeded()) saves_.pop_back();
    return report;
}

}  // namespace quorvane
