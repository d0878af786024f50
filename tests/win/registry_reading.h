// Reading the real registry back, to compare it before and after.
#pragma once

#include "core/registry.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quorvane::test {

// A key's values by name: type and bytes.
using KeyValues = std::map<std::string, std::pair<DWORD, std::vector<std::uint8_t>>>;

inline HKEY RootKey(RegistryRoot root) { return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(root)); }

// A missing key reads as one without values.
inline KeyValues ReadKey(RegistryRoot root, const std::string& subKey)
{
    KeyValues values;
    HKEY key;
    if (RegOpenKeyExA(RootKey(root), subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD nameLength = sizeof name, type = 0;
        std::vector<std::uint8_t> data(4096);
        DWORD size = static_cast<DWORD>(data.size());
        if (RegEnumValueA(key, i, name, &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) break;
        data.resize(size);
        values[name] = {type, data};
    }
    RegCloseKey(key);
    return values;
}

// Every key a plan touches, with all its values; a key a save made and left
// empty reads the same as one that was never there.
inline std::map<std::string, KeyValues> ReadKeys(const std::vector<RegistryOperation>& plan)
{
    std::map<std::string, KeyValues> keys;
    for (const auto& op : plan)
        keys[std::to_string(static_cast<unsigned>(op.root)) + op.subKey] = ReadKey(op.root, op.subKey);
    return keys;
}

}  // namespace quorvane::test
