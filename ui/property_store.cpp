#include "ui/property_store.h"

#include <algorithm>

namespace quorvane {

bool MemoryPropertyStore::Read(const std::string& name, const std::string& fallback, std::string& value,
                               std::string&) const
{
    const auto found = std::find_if(values_.begin(), values_.end(), [&](const auto& entry) { return entry.first == name; });
    value = found == values_.end() ? fallback : found->second;
    return true;
}

void MemoryPropertyStore::Write(const std::string& name, const std::string& value, const std::string& fallback)
{
    const auto found = std::find_if(values_.begin(), values_.end(), [&](const auto& entry) { return entry.first == name; });
    if (value == fallback) {
        if (found != values_.end()) values_.erase(found);
    } else if (found != values_.end()) {
        found->second = value;
    } else {
        values_.emplace_back(name, value);
    }
}

}  // namespace quorvane
