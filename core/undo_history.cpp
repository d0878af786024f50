/*
 * Keeps the way back for saves in the registry records. Record writes, before the save writes
 * anything, a record of every value the plan touches and every key it would make. The undo methods
 * read the records again each time. ToUndo picks the records to undo, DecideUndoOf turns their
 * before snapshots into one restore plan, and UndoAll carries them out one record at a time,
 * newest first. Each record is marked Undoing before its writes and Undone after them.
 */
#include "core/undo_history.h"

#include <algorithm>

namespace quorvane {

UndoHistory::UndoHistory(RegistryStore& store, std::function<std::string()> clock)
    : store_(store), clock_(std::move(clock))
{
}

std::optional<RecordFailure> UndoHistory::Record(const SaveDecision& decision)
{
    const NewRecordPlace place = PlaceForNewRecord(ReadRecordNumbers(store_));
    // The snapshot and the absent keys are taken now, before the save writes, so the undo can put
    // back each value and remove each key that the save made.
    const SaveRecord record{place.number,
                            clock_ ? clock_() : std::string(),
                            decision.windows,
                            decision.choice,
                            RecordState::Saved,
                            TakeSnapshot(store_, decision.plan),
                            decision.plan,
                            AbsentKeys(store_, decision.plan)};
    const std::size_t size = EncodeRecord(record).size();
    // The size is checked on the encoded record before anything is written, so a record that is
    // too large leaves the slot as it was; kErrorSuccess together with a size marks this case.
    if (size > kLargestRecord) return RecordFailure{RecordSlotPlace(place.slot), kErrorSuccess, size};
    if (const long error = WriteRecord(store_, place.slot, record))
        return RecordFailure{RecordSlotPlace(place.slot), error, 0};
    return std::nullopt;
}

std::vector<StoredRecord> UndoHistory::Records() const { return ReadRecords(store_); }

bool UndoHistory::CanUndo() const { return !ToUndo(std::nullopt).empty(); }

std::vector<StoredRecord> UndoHistory::ToUndo(std::optional<std::uint32_t> number) const
{
    std::vector<StoredRecord> records = ReadRecords(store_);
    std::erase_if(records, [&](const StoredRecord& held) {
        // Kept: records that could be read and are not Undone, and, when a number is given, only
        // those numbered at or above it. A record left Undoing stays in, so an undo that was cut
        // short is carried out again.
        return !held.record || held.record->state == RecordState::Undone || (number && held.record->number < *number);
    });
    // With no number only the first is kept, and ReadRecords puts the newest first.
    if (!number && records.size() > 1) records.resize(1);
    return records;
}

SaveDecision UndoHistory::DecideUndoOf(const std::vector<StoredRecord>& records) const
{
    if (records.empty()) return NoChange({});
    std::vector<RegistryOperation> plan;
    std::vector<KeyPlace> keys;
    // The older record's value replaces the newer one's: it is what is left in the end.
    for (const auto& held : records) {
        // For example, if saves 5 and 6 both set DefaultTTL, record 6 is read first and record 5
        // second, so record 5's before value is the one that stays in the plan.
        for (auto& operation : RestorePlan(held.record->before)) {
            const auto same = std::find_if(plan.begin(), plan.end(), [&](const RegistryOperation& known) {
                return known.root == operation.root && SameRegistryName(known.subKey, operation.subKey) &&
                       SameRegistryName(known.valueName, operation.valueName);
            });
            if (same == plan.end()) plan.push_back(std::move(operation));
            else *same = std::move(operation);
        }
        // A key made by several records is kept once, compared by root and by name the way the
        // registry compares names.
        for (const auto& key : held.record->keysMade)
            if (std::none_of(keys.begin(), keys.end(), [&](const KeyPlace& known) {
                    return known.root == key.root && SameRegistryName(known.subKey, key.subKey);
                }))
                keys.push_back(key);
    }
    SortDeepestFirst(keys);
    return Planned(std::move(plan), std::move(keys));
}

SaveDecision UndoHistory::DecideUndoBackTo(std::uint32_t number) const { return DecideUndoOf(ToUndo(number)); }

SaveResult UndoHistory::UndoAll(const std::vector<StoredRecord>& records)
{
    // done starts as NoChange, so an empty list of records gives a result in which nothing was
    // done.
    SaveResult done{SaveOutcome::NoChange, {}, {}, {}};
    for (const auto& held : records) {
        SaveRecord record = *held.record;
        record.state = RecordState::Undoing;
        // The Undoing mark is written before any value, so an undo cut short leaves a record that
        // CanUndo still finds; if the mark cannot be written, nothing is changed.
        if (const long error = WriteRecord(store_, held.slot, record))
            return {SaveOutcome::NotRecorded, {}, {}, RecordFailure{RecordSlotPlace(held.slot), error, 0}};
        SaveResult result = CarryOutDecision(store_, DecideUndoOf({held}));
        // On a failure this report is returned at once: the record stays Undoing, and the older
        // records are not touched.
        if (!result.report.Succeeded()) return result;
        // Should the mark fail, the record stays as being undone: carried out
        // again, it puts back the same values.
        record.state = RecordState::Undone;
        WriteRecord(store_, held.slot, record);
        // What could not be read before the save cannot be put back; the undo
        // says so rather than claim it restored everything. Trying again
        // could never learn it: the rest is back, so the record is undone.
        for (const auto& value : record.before)
            if (value.state == ValueState::Unreadable)
                AddFailure(result.report,
                           {RegistryOperationKind::SetValue, value.root, value.subKey, value.valueName, {}, {}},
                           value.readError);
        // The totals carry over from record to record. For example, 4 planned and then 3 planned
        // gives 7. An earlier record's first failure replaces this record's first failure.
        const SaveReport& before = done.report;
        result.report.planned += before.planned;
        if (before.failed) {
            result.report.failed += before.failed;
            result.report.firstFailed = before.firstFailed;
            result.report.firstError = before.firstError;
        }
        done = std::move(result);
    }
    return done;
}

SaveResult UndoHistory::UndoLast() { return UndoAll(ToUndo(std::nullopt)); }

SaveResult UndoHistory::UndoBackTo(std::uint32_t number) { return UndoAll(ToUndo(number)); }

}  // namespace quorvane
