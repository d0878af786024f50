// The one way back: the records of the saves (core/save_records), kept in the
// registry, so "Undo Last Save" and "Saved Changes" work after Windows
// restarts and after a save that was cut short. Nothing is kept in memory:
// every question reads the records again.
#pragma once

#include "core/registry_snapshot.h"
#include "core/save_flow.h"
#include "core/save_records.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

class UndoHistory {
public:
    // `clock` gives the local time a record shows ("2026-12-13 10:17").
    explicit UndoHistory(RegistryStore& store, std::function<std::string()> clock = {});

    // Every save calls this (through CarryOutDecision) before it writes
    // anything: what its plan will change, recorded and flushed; the newest
    // kKeptRecords are kept. What went wrong, when the record could not be written.
    std::optional<RecordFailure> Record(const SaveDecision& decision);

    // Every record, newest first, refused ones last.
    std::vector<StoredRecord> Records() const;
    // Whether a record not yet undone can be read.
    bool CanUndo() const;

    // What undoing every record not yet undone down to and including
    // `number` would do, for its preview: each value as it was before the
    // oldest of them, then, deepest first, the keys they made, each only if
    // it is empty by then. Nothing when there is nothing to undo.
    SaveDecision DecideUndoBackTo(std::uint32_t number) const;

    // Undoes the newest record not yet undone, or every one back to
    // `number`, one by one, newest first. Each is marked as being
    // undone before anything is written, and undone only once every write of
    // its undo succeeded; after a failure it stays, so it can be tried again,
    // and the older ones are left alone. A value that could not be read
    // before the save is reported as a change that failed. An undo is not
    // itself recorded.
    SaveResult UndoLast();
    SaveResult UndoBackTo(std::uint32_t number);

private:
    // The records an undo back to `number` undoes, newest first.
    std::vector<StoredRecord> ToUndo(std::optional<std::uint32_t> number) const;
    SaveDecision DecideUndoOf(const std::vector<StoredRecord>& records) const;
    SaveResult UndoAll(const std::vector<StoredRecord>& records);

    RegistryStore& store_;
    std::function<std::string()> clock_;
};

}  // namespace quorvane
