// What the values a plan touches hold now, so they can be shown, written to a
// backup file, and put back.
#pragma once

#include "core/registry.h"

#include <string>
#include <vector>

#include "core/detail/hide_windows_macros.h"

namespace quorvane {

enum class ValueState {
    Absent,
    Present,
    Unreadable,  // the registry refused the read: nothing is known, so nothing can be put back
};

struct SnapshotValue {
    RegistryRoot root = RegistryRoot::HKEY_LOCAL_MACHINE;
    std::string subKey;
    std::string valueName;
    ValueState state = ValueState::Absent;
    RegistryValueType type{};  // Present only
    RegistryBytes data;        // Present only
    long readError = kErrorSuccess;  // Unreadable only: what the registry answered

    bool operator==(const SnapshotValue&) const = default;
};

// In the order the plan first touches each value; a value the plan touches
// twice (names compared without regard to case, as the registry does) is read once.
using RegistrySnapshot = std::vector<SnapshotValue>;

RegistrySnapshot TakeSnapshot(RegistryStore& store, const std::vector<RegistryOperation>& plan);

// True when the two name the same registry value.
bool SameValue(const SnapshotValue& value, const RegistryOperation& operation);

struct KeyPlace {
    RegistryRoot root = RegistryRoot::HKEY_LOCAL_MACHINE;
    std::string subKey;

    bool operator==(const KeyPlace&) const = default;
};

// The keys a plan's writes would make: each key it writes to, and each key on
// the way there, that is not there now. Deepest first, each once.
std::vector<KeyPlace> AbsentKeys(RegistryStore& store, const std::vector<RegistryOperation>& plan);
// A key below another always comes before it, so each is empty when its turn comes.
void SortDeepestFirst(std::vector<KeyPlace>& keys);

// The operations that put every recorded value back: its bytes and type where
// it was there, a delete where it was absent; unreadable values are left
// alone (an undo reports them).
std::vector<RegistryOperation> RestorePlan(const RegistrySnapshot& snapshot);

}  // namespace quorvane

#include "core/detail/restore_windows_macros.h"
