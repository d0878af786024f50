// The records of the saves, kept in the registry under the program's own key:
// each save's record is written and flushed before the save's first write, so
// that it can be undone after Windows restarts, or after the save was cut
// short. A record read back is input like any other: it is checked whole
// before anything is written from it.
#pragma once

#include "core/registry_snapshot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/detail/hide_windows_macros.h"

namespace quorvane {

// HKEY_LOCAL_MACHINE, like the values the saves write: the same rights, on
// every Windows, and no save ever touches it. One key a record, as Windows 95
// holds at most 64 KB of values in one key.
inline constexpr RegistryRoot kRecordsRoot = RegistryRoot::HKEY_LOCAL_MACHINE;
inline constexpr std::string_view kProgramKey = "Software\\Quorvane";
inline constexpr std::string_view kRecordsKey = "Software\\Quorvane\\Saved Changes";
inline constexpr std::string_view kRecordValueName = "Record";
inline constexpr auto kRecordType = static_cast<RegistryValueType>(3);  // REG_BINARY
inline constexpr int kKeptRecords = 20;
// The largest value Windows 95 takes; no record of ours comes near it.
inline constexpr std::size_t kLargestRecord = 16300;
// Records count up from 1; one numbered beyond this is no record of ours.
inline constexpr std::uint32_t kLargestRecordNumber = 0x7FFFFFFF;

enum class RecordState : std::uint8_t {
    Saved = 1,    // written before the save's first write, kept when the save is cut short
    Undoing = 2,  // an undo has begun: until it is marked undone it can be carried out again
    Undone = 3,
};

struct SaveRecord {
    std::uint32_t number = 0;  // counts up from 1: the newest has the highest
    std::string when;          // "2026-12-13 10:17", the machine's local time
    std::string windows;       // the version chosen: "Windows 98"
    std::string choice;        // the tab and option: "Express: High-Speed provider"
    RecordState state = RecordState::Saved;
    RegistrySnapshot before;              // every value the plan touches, as it was
    std::vector<RegistryOperation> plan;  // what the save writes or deletes, in order
    std::vector<KeyPlace> keysMade;       // keys the save makes, deepest first

    bool operator==(const SaveRecord&) const = default;
};

std::vector<std::uint8_t> EncodeRecord(const SaveRecord& record);

// When a record was made, as it shows it: "2026-12-13 10:17".
std::string RecordTimeText(int year, int month, int day, int hour, int minute);

// One of the kept places, numbered 1 to kKeptRecords.
std::string RecordSlotKey(int slot);
// "HKEY_LOCAL_MACHINE\Software\Quorvane\Saved Changes\07", for messages.
std::string RecordSlotPlace(int slot);

// A record read back, or why it is refused: it could not be read, is cut
// short, malformed, of an impossible size, or names a key or value the
// program's own saves never write.
struct StoredRecord {
    int slot = 0;
    std::optional<SaveRecord> record;  // or, refused:
    std::string problem;
};

// Every place that holds something, newest record first, refused ones last.
std::vector<StoredRecord> ReadRecords(RegistryStore& store);

// What a save needs to know of the records before it writes its own: their
// numbers, read from their heads only, so a save reads little.
struct RecordNumber {
    int slot = 0;
    std::optional<std::uint32_t> number;  // none: no record of Quorvane's at a glance
};
std::vector<RecordNumber> ReadRecordNumbers(RegistryStore& store);
// The place a new record goes (an empty one, else one that is no record,
// else the oldest record's) and its number, one more than the newest's.
struct NewRecordPlace {
    int slot = 0;
    std::uint32_t number = 0;
};
NewRecordPlace PlaceForNewRecord(const std::vector<RecordNumber>& held);
// Written, flushed and closed; a Windows error code.
long WriteRecord(RegistryStore& store, int slot, const SaveRecord& record);

// What the user is told about a refused record.
std::string RefusedRecordMessage(const StoredRecord& refused);

// Why a save or an undo changed nothing: its record could not be written.
struct RecordFailure {
    std::string place;
    long error = kErrorSuccess;  // 0: too large to record
    std::size_t size = 0;        // the record's size, when too large
};
inline constexpr std::string_view kNotRecordedTitle = "Settings Not Saved";
std::string RecordFailureMessage(const RecordFailure& failure, std::string_view errorText);

}  // namespace quorvane

#include "core/detail/restore_windows_macros.h"
