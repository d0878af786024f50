// What the values of each save of this run were before it, and which of its
// keys were not there, newest last, so "Undo Last Save" can step back through
// the saves. Kept in memory only.
#pragma once

#include "core/registry_snapshot.h"
#include "core/save_flow.h"

#include <vector>

namespace quorvane {

class UndoHistory {
public:
    // Every save calls this (through CarryOutDecision) just before it carries out its plan.
    void Record(RegistryStore& store, const std::vector<RegistryOperation>& plan);
    bool CanUndo() const { return !saves_.empty(); }
    // The plan that puts back what the last recorded save found: its values,
    // then, deepest first, the keys it made, each only if it is empty by
    // then. Nothing when there is no save to undo.
    SaveDecision DecideUndo() const;
    // Carries out DecideUndo. Once that succeeds the save is forgotten and
    // the next undo steps further back; after a failure it is kept, so the
    // user can try again. A value that could not be read before the save is
    // reported as a change that failed.
    SaveReport UndoLast(RegistryStore& store);

private:
    struct RecordedSave {
        RegistrySnapshot values;
        std::vector<KeyPlace> absentKeys;
    };
    std::vector<RecordedSave> saves_;
};

}  // namespace quorvane
