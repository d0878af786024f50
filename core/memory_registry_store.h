// A registry held in memory: for tests, and for systems without a registry.
#pragma once

#include "core/registry.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

struct StoredValue {
    std::string name;  // as first written
    RegistryValueType type;
    std::vector<std::uint8_t> data;

    bool operator==(const StoredValue&) const = default;
};

// Keys and value names are compared without regard to case, as the registry does.
class MemoryRegistryStore final : public RegistryStore {
public:
    long CreateKey(RegistryHandle root, const std::string& subKey, RegistryHandle& key) override;
    long SetValue(RegistryHandle key, const std::string& valueName, RegistryValueType type,
                  const std::vector<std::uint8_t>& data) override;
    long FlushKey(RegistryHandle key) override;
    long CloseKey(RegistryHandle key) override;
    long OpenKey(RegistryHandle root, const std::string& subKey, RegistryHandle& key) override;
    long DeleteValue(RegistryHandle key, const std::string& valueName) override;
    long QueryValue(RegistryHandle key, const std::string& valueName, RegistryValueType& type,
                    std::vector<std::uint8_t>& data) override;
    long IsKeyEmpty(RegistryHandle key, bool& empty) override;
    // A key with sub-keys is refused with kErrorAccessDenied, as Windows NT does.
    long DeleteKey(RegistryHandle root, const std::string& subKey) override;
    // Sub-keys in the order of their folded names.
    long SubKeyName(RegistryHandle key, std::uint32_t index, std::string& name) override;

    bool KeyExists(RegistryRoot root, const std::string& subKey) const;
    std::optional<StoredValue> Value(RegistryRoot root, const std::string& subKey, const std::string& name) const;
    std::vector<StoredValue> Values(RegistryRoot root, const std::string& subKey) const;
    // Every key path (folded) with its values, for comparing whole registries.
    std::map<std::string, std::vector<StoredValue>> Contents() const;
    std::size_t OpenHandles() const { return handles_.size(); }

private:
    struct Key {
        std::string name;                           // the last component, as first created
        std::map<std::string, StoredValue> values;  // by folded name
    };
    long Resolve(RegistryHandle root, const std::string& subKey, bool create, RegistryHandle& key);
    Key* Find(RegistryHandle key);
    bool HasSubKeys(const std::string& path) const;

    std::map<std::string, Key> keys_;                 // by folded full path
    std::map<RegistryHandle, std::string> handles_;  // open handles
    RegistryHandle nextHandle_ = 0x100;
};

}  // namespace quorvane
