/*
 * Keeps a registry in memory behind Win32-style calls returning error codes. keys_ maps each key's
 * full path, case-folded and led by its root's name, to the key's stored name and values; value
 * maps are keyed by folded name but keep each name as first written. Root handles are recognized
 * by value and need no opening; other handles come from CreateKey or OpenKey, which record the
 * path in handles_ until CloseKey. KeyExists, Value, Values and Contents read by path without
 * handles.
 */
#include "core/memory_registry_store.h"

#include <algorithm>

namespace quorvane {

namespace {

constexpr long kErrorBadPathname = 161;

// Folds ASCII A to Z only; every lookup name passes through it, so names match regardless of that
// case.
std::string Fold(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

bool IsRoot(RegistryHandle handle)
{
    return std::any_of(std::begin(kRegistryRoots), std::end(kRegistryRoots),
                       [&](const RootNames& names) { return RootHandle(names.root) == handle; });
}

// Casts a root handle back to its RegistryRoot, so it suits only handles IsRoot accepts.
std::string RootPath(RegistryHandle root) { return Fold(std::string(RootName(static_cast<RegistryRoot>(root)))); }

// Only subKey is folded, since base is already a folded path; an empty subKey names base itself.
std::string Join(const std::string& base, const std::string& subKey)
{
    return subKey.empty() ? base : base + '\\' + Fold(subKey);
}

}  // namespace

long MemoryRegistryStore::Resolve(RegistryHandle root, const std::string& subKey, bool create, RegistryHandle& key)
{
    key = 0;
    std::string base;
    if (IsRoot(root)) {
        base = RootPath(root);
    } else if (auto open = handles_.find(root); open != handles_.end()) {
        base = open->second;
    } else {
        return kErrorInvalidHandle;
    }

    // Walk the path one component at a time so missing parents are made too.
    std::string path = base;
    std::size_t start = 0;
    // From a root, Software\Foo visits the root path plus "software", then plus "software\foo",
    // creating each missing one when asked.
    while (!subKey.empty() && start <= subKey.size()) {
        const std::size_t end = std::min(subKey.find('\\', start), subKey.size());
        // A leading, doubled or trailing backslash makes an empty component and fails; components
        // made before it stay.
        if (end == start) return kErrorBadPathname;
        const std::string component = subKey.substr(start, end - start);
        path = Join(path, component);
        if (!keys_.contains(path)) {
            if (!create) return kErrorFileNotFound;
            keys_[path].name = component;
        }
        start = end + 1;
    }
    // A fresh handle for each success, even for a path already open.
    key = nextHandle_++;
    handles_[key] = path;
    return kErrorSuccess;
}

MemoryRegistryStore::Key* MemoryRegistryStore::Find(RegistryHandle key)
{
    // operator[] adds an empty key when the path is missing, as for a root not yet written or a
    // key deleted while a handle to it is open.
    if (IsRoot(key)) return &keys_[RootPath(key)];
    const auto open = handles_.find(key);
    return open == handles_.end() ? nullptr : &keys_[open->second];
}

long MemoryRegistryStore::CreateKey(RegistryHandle root, const std::string& subKey, RegistryHandle& key)
{
    return Resolve(root, subKey, true, key);
}

long MemoryRegistryStore::OpenKey(RegistryHandle root, const std::string& subKey, RegistryHandle& key)
{
    return Resolve(root, subKey, false, key);
}

long MemoryRegistryStore::SetValue(RegistryHandle key, const std::string& valueName, RegistryValueType type,
                                   const std::vector<std::uint8_t>& data)
{
    Key* target = Find(key);
    if (!target) return kErrorInvalidHandle;
    // An overwrite changes type and data but keeps the first name's case.
    auto [slot, added] = target->values.try_emplace(Fold(valueName), StoredValue{valueName, type, data});
    if (!added) {
        slot->second.type = type;
        slot->second.data = data;
    }
    return kErrorSuccess;
}

// Nothing to flush in memory; only the handle is checked.
long MemoryRegistryStore::FlushKey(RegistryHandle key) { return Find(key) ? kErrorSuccess : kErrorInvalidHandle; }

long MemoryRegistryStore::CloseKey(RegistryHandle key)
{
    // Roots never enter handles_, so closing one always succeeds; a second close of a handle
    // fails.
    if (IsRoot(key)) return kErrorSuccess;
    return handles_.erase(key) ? kErrorSuccess : kErrorInvalidHandle;
}

long MemoryRegistryStore::DeleteValue(RegistryHandle key, const std::string& valueName)
{
    Key* target = Find(key);
    if (!target) return kErrorInvalidHandle;
    return target->values.erase(Fold(valueName)) ? kErrorSuccess : kErrorFileNotFound;
}

long MemoryRegistryStore::QueryValue(RegistryHandle key, const std::string& valueName, RegistryValueType& type,
                                     std::vector<std::uint8_t>& data)
{
    // Reset first, so any failure leaves a default type and no data.
    type = RegistryValueType{};
    data.clear();
    const Key* target = Find(key);
    if (!target) return kErrorInvalidHandle;
    const auto value = target->values.find(Fold(valueName));
    if (value == target->values.end()) return kErrorFileNotFound;
    type = value->second.type;
    data = value->second.data;
    return kErrorSuccess;
}

bool MemoryRegistryStore::HasSubKeys(const std::string& path) const
{
    const std::string below = path + '\\';
    // Paths sort as strings, so a sub key exists only if the first path at or after path plus a
    // backslash has that prefix.
    const auto next = keys_.lower_bound(below);
    return next != keys_.end() && next->first.starts_with(below);
}

long MemoryRegistryStore::IsKeyEmpty(RegistryHandle key, bool& empty)
{
    empty = false;
    const auto open = handles_.find(key);
    // Root handles are not in handles_ and get kErrorInvalidHandle.
    if (open == handles_.end()) return kErrorInvalidHandle;
    empty = keys_[open->second].values.empty() && !HasSubKeys(open->second);
    return kErrorSuccess;
}

long MemoryRegistryStore::DeleteKey(RegistryHandle root, const std::string& subKey)
{
    // Deletes only through a root handle, and never a key with sub keys; handles open on it stay
    // in handles_.
    if (!IsRoot(root) || subKey.empty()) return kErrorInvalidHandle;
    const std::string path = Join(RootPath(root), subKey);
    if (!keys_.contains(path)) return kErrorFileNotFound;
    if (HasSubKeys(path)) return kErrorAccessDenied;
    keys_.erase(path);
    return kErrorSuccess;
}

long MemoryRegistryStore::SubKeyName(RegistryHandle key, std::uint32_t index, std::string& name)
{
    name.clear();
    std::string path;
    if (IsRoot(key)) {
        path = RootPath(key);
    } else if (const auto open = handles_.find(key); open != handles_.end()) {
        path = open->second;
    } else {
        return kErrorInvalidHandle;
    }
    const std::string below = path + '\\';
    for (auto next = keys_.lower_bound(below); next != keys_.end() && next->first.starts_with(below); ++next) {
        // Skips deeper paths so only direct children count, in folded-path order: under key a with
        // a\b, a\b\c and a\d, index 1 gives d's stored name.
        if (next->first.find('\\', below.size()) != std::string::npos) continue;
        if (index-- == 0) {
            name = next->second.name;
            return kErrorSuccess;
        }
    }
    return kErrorNoMoreItems;
}

bool MemoryRegistryStore::KeyExists(RegistryRoot root, const std::string& subKey) const
{
    return keys_.contains(Join(RootPath(RootHandle(root)), subKey));
}

std::optional<StoredValue> MemoryRegistryStore::Value(RegistryRoot root, const std::string& subKey,
                                                      const std::string& name) const
{
    const auto key = keys_.find(Join(RootPath(RootHandle(root)), subKey));
    if (key == keys_.end()) return std::nullopt;
    const auto value = key->second.values.find(Fold(name));
    if (value == key->second.values.end()) return std::nullopt;
    return value->second;
}

std::vector<StoredValue> MemoryRegistryStore::Values(RegistryRoot root, const std::string& subKey) const
{
    std::vector<StoredValue> values;
    if (const auto key = keys_.find(Join(RootPath(RootHandle(root)), subKey)); key != keys_.end())
        for (const auto& [folded, value] : key->second.values) values.push_back(value);
    return values;
}

std::map<std::string, std::vector<StoredValue>> MemoryRegistryStore::Contents() const
{
    std::map<std::string, std::vector<StoredValue>> contents;
    // Lists every key, even one without values.
    for (const auto& [path, key] : keys_) {
        auto& values = contents[path];
        for (const auto& [folded, value] : key.values) values.push_back(value);
    }
    return contents;
}

}  // namespace quorvane
