/*
 * Records what each value a plan will touch holds before the plan runs, and turns that record back
 * into a plan that restores it. TakeSnapshot reads each distinct place once, comparing names
 * without regard to ASCII case and keeping the plan's first-seen order. RestorePlan writes back
 * present values, deletes absent ones and skips unreadable ones. AbsentKeys lists the keys the
 * plan's sets would have to create, deepest first, so a child comes before its parent.
 */
#include "core/registry_snapshot.h"

#include <algorithm>

namespace quorvane {

namespace {

bool SamePlace(RegistryRoot root, const std::string& subKey, const std::string& name, const SnapshotValue& value)
{
    return value.root == root && SameRegistryName(value.subKey, subKey) && SameRegistryName(value.valueName, name);
}

// One value as it is now.
SnapshotValue ReadSnapshotValue(RegistryStore& store, RegistryRoot root, const std::string& subKey,
                                const std::string& valueName)
{
    // The value starts as Unreadable, so each path below only has to set what it learned.
    SnapshotValue value{root, subKey, valueName, ValueState::Unreadable, {}, {}};
    RegistryHandle key = 0;
    const long opened = store.OpenKey(RootHandle(root), subKey, key);
    // A missing key means the value is missing too.
    if (opened == kErrorFileNotFound) {
        value.state = ValueState::Absent;
        return value;
    }
    if (opened != kErrorSuccess) {
        value.readError = opened;
        return value;
    }
    const long read = store.QueryValue(key, valueName, value.type, value.data);
    store.CloseKey(key);
    if (read == kErrorSuccess) {
        value.state = ValueState::Present;
    } else {
        value.state = read == kErrorFileNotFound ? ValueState::Absent : ValueState::Unreadable;
        if (value.state == ValueState::Unreadable) value.readError = read;
        // Type and data are cleared on every failed read, so Absent and Unreadable entries carry
        // no bytes, whatever the store left behind.
        value.type = RegistryValueType{};
        value.data.clear();
    }
    return value;
}

}  // namespace


bool SameValue(const SnapshotValue& value, const RegistryOperation& operation)
{
    return SamePlace(operation.root, operation.subKey, operation.valueName, value);
}

RegistrySnapshot TakeSnapshot(RegistryStore& store, const std::vector<RegistryOperation>& plan)
{
    RegistrySnapshot snapshot;
    for (const auto& operation : plan) {
        // A place that appears more than once in the plan is read only once. For example, a set
        // and then a delete of the same value give one entry, read before either runs.
        const bool known = std::any_of(snapshot.begin(), snapshot.end(),
                                       [&](const SnapshotValue& value) { return SameValue(value, operation); });
        if (!known)
            snapshot.push_back(ReadSnapshotValue(store, operation.root, operation.subKey, operation.valueName));
    }
    return snapshot;
}

std::vector<KeyPlace> AbsentKeys(RegistryStore& store, const std::vector<RegistryOperation>& plan)
{
    std::vector<KeyPlace> absent;
    auto known = [&](RegistryRoot root, const std::string& subKey) {
        return std::any_of(absent.begin(), absent.end(),
                           [&](const KeyPlace& key) { return key.root == root && SameRegistryName(key.subKey, subKey); });
    };
    for (const auto& operation : plan) {
        // Only a set can create keys, so deletes are skipped.
        if (operation.kind != RegistryOperationKind::SetValue) continue;
        // From the key itself up towards the root, until one is there.
        std::string subKey = operation.subKey;
        // The walk goes up from the key itself. A set of A\B\C where only A exists records A\B\C,
        // then A\B, then stops at A. A parent already recorded stops a later walk early.
        while (!subKey.empty() && !known(operation.root, subKey)) {
            RegistryHandle key = 0;
            const long opened = store.OpenKey(RootHandle(operation.root), subKey, key);
            if (opened == kErrorSuccess) store.CloseKey(key);
            if (opened != kErrorFileNotFound) break;  // there, or nothing known: left alone
            absent.push_back({operation.root, subKey});
            const std::size_t parent = subKey.rfind('\\');
            // A key with no backslash ends the walk, so the roots themselves are never opened.
            subKey.resize(parent == std::string::npos ? 0 : parent);
        }
    }
    SortDeepestFirst(absent);
    return absent;
}

void SortDeepestFirst(std::vector<KeyPlace>& keys)
{
    auto depth = [](const KeyPlace& key) { return std::count(key.subKey.begin(), key.subKey.end(), '\\'); };
    // Depth is the count of backslashes. std::sort is not stable, so keys of equal depth come out
    // in no set order.
    std::sort(keys.begin(), keys.end(), [&](const KeyPlace& a, const KeyPlace& b) { return depth(a) > depth(b); });
}

std::vector<RegistryOperation> RestorePlan(const RegistrySnapshot& snapshot)
{
    std::vector<RegistryOperation> plan;
    for (const auto& value : snapshot) {
        switch (value.state) {
        case ValueState::Present:
            // value.data is RegistryBytes, so EncodeRegistryData hands the recorded bytes back
            // unchanged under the recorded type.
            plan.push_back({RegistryOperationKind::SetValue, value.root, value.subKey, value.valueName, value.type,
                            value.data});
            break;
        case ValueState::Absent:
            plan.push_back({RegistryOperationKind::DeleteValue, value.root, value.subKey, value.valueName});
            break;
        // Nothing was learned about an unreadable value, so the restore leaves it as the plan left
        // it.
        case ValueState::Unreadable: break;
        }
    }
    return plan;
}

}  // namespace quorvane
