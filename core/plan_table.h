// The words the plan tables are written in, shared by the Express plans and
// the Advanced save: value kinds, one key or all ten transport keys, and the
// operations a row turns into, one per key.
#pragma once

#include "core/platforms.h"
#include "core/registry.h"

#include <span>
#include <string>
#include <vector>

namespace quorvane::plan_table {

inline constexpr auto SZ = RegistryValueType::REG_SZ;
inline constexpr auto DW = RegistryValueType::REG_DWORD;

using Keys = std::span<const RegistryKey>;
constexpr Keys One(const RegistryKey& key) { return {&key, 1}; }
inline constexpr Keys AllNetTrans{NetTransKeys};

inline void AddWrites(std::vector<RegistryOperation>& plan, Keys keys, std::string_view name, RegistryValueType type,
                      const RegistryData& data)
{
    for (const auto& key : keys)
        plan.push_back({RegistryOperationKind::SetValue, key.root, std::string(key.subKey), std::string(name), type,
                        data});
}

inline void AddDeletes(std::vector<RegistryOperation>& plan, Keys keys, std::string_view name)
{
    for (const auto& key : keys)
        plan.push_back({RegistryOperationKind::DeleteValue, key.root, std::string(key.subKey), std::string(name), SZ,
                        std::string()});
}

}  // namespace quorvane::plan_table
