// The real registry, through the ANSI advapi32 calls.
#pragma once

#include "core/registry.h"

namespace quorvane {

class Win32RegistryStore final : public RegistryStore {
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
    long DeleteKey(RegistryHandle root, const std::string& subKey) override;
    long SubKeyName(RegistryHandle key, std::uint32_t index, std::string& name) override;
};

// One value, as QueryValue gives it, from a key opened for reading values
// only (KEY_QUERY_VALUE): users who may not change the key may still read it.
long ReadRegistryValue(RegistryRoot root, const std::string& subKey, const std::string& valueName,
                       RegistryValueType& type, std::vector<std::uint8_t>& data);

}  // namespace quorvane
