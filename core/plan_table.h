// The words the plan tables are written in, shared by the Express plans and
// the Advanced save: value kinds, and the operations a catalogue row turns
// into, one per key.
#pragma once

#include "core/registry.h"
#include "core/value_catalogue.h"

#include <string>
#include <vector>

namespace quorvane::plan_table {

inline constexpr auto SZ = RegistryValueType::REG_SZ;
inline constexpr auto DW = RegistryValueType::REG_DWORD;
using enum ValueId;

inline void AddWrites(std::vector<RegistryOperation>& plan, const CatalogueValue& value, RegistryValueType type,
                      const RegistryData& data)
{
    for (const auto& key : value.keys)
        plan.push_back({RegistryOperationKind::SetValue, key.root, std::string(key.subKey), std::string(value.name),
                        type, data});
}

inline void AddDelete(std::vector<RegistryOperation>& plan, const RegistryKey& key, std::string_view name)
{
    plan.push_back(
        {RegistryOperationKind::DeleteValue, key.root, std::string(key.subKey), std::string(name), SZ, std::string()});
}

inline void AddDeletes(std::vector<RegistryOperation>& plan, const CatalogueValue& value)
{
    for (const auto& key : value.keys) AddDelete(plan, key, value.name);
}

}  // namespace quorvane::plan_table
