/*
 * Implements RegistryStore by casting each RegistryHandle to an HKEY and calling the matching ANSI
 * registry function, returning its error code unchanged. Value reads for both QueryValue and
 * ReadRegistryValue go through QueryOpenKey, which sizes the buffer and retries while the value
 * changes. Calls that open or create a key report 0 as the key on failure.
 */
#include "platform/win32_registry_store.h"

#include "platform/handles.h"

#include <windows.h>

namespace quorvane {

namespace {

HKEY ToKey(RegistryHandle handle) { return reinterpret_cast<HKEY>(handle); }

long QueryOpenKey(HKEY key, const std::string& valueName, RegistryValueType& type, std::vector<std::uint8_t>& data)
{
    DWORD rawType = 0;
    DWORD size = 0;
    // The first call passes no buffer and only learns the size and type; a missing value fails
    // here and skips the loop.
    long result = RegQueryValueExA(key, valueName.c_str(), nullptr, &rawType, nullptr, &size);
    // Another program may make the value longer between asking its size and reading it.
    while (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
        data.resize(size);
        // ERROR_MORE_DATA puts the new size in size. For a value that grew from 10 to 14 bytes
        // between the calls, the loop reads again with 14.
        result = RegQueryValueExA(key, valueName.c_str(), nullptr, &rawType, data.data(), &size);
        if (result == ERROR_SUCCESS) {
            // This call may report fewer bytes than were reserved.
            data.resize(size);
            type = static_cast<RegistryValueType>(rawType);
            return result;
        }
    }
    // On failure the outputs are reset, so the caller never sees a stale value.
    type = RegistryValueType{};
    data.clear();
    return result;
}

}  // namespace

long Win32RegistryStore::CreateKey(RegistryHandle root, const std::string& subKey, RegistryHandle& key)
{
    HKEY opened = nullptr;
    // Opens the key when it exists and creates it otherwise.
    const long result = RegCreateKeyA(ToKey(root), subKey.c_str(), &opened);
    key = result == ERROR_SUCCESS ? reinterpret_cast<RegistryHandle>(opened) : 0;
    return result;
}

long Win32RegistryStore::SetValue(RegistryHandle key, const std::string& valueName, RegistryValueType type,
                                  const std::vector<std::uint8_t>& data)
{
    return RegSetValueExA(ToKey(key), valueName.c_str(), 0, static_cast<DWORD>(type), data.data(),
                          static_cast<DWORD>(data.size()));
}

long Win32RegistryStore::FlushKey(RegistryHandle key) { return RegFlushKey(ToKey(key)); }

long Win32RegistryStore::CloseKey(RegistryHandle key) { return RegCloseKey(ToKey(key)); }

long Win32RegistryStore::OpenKey(RegistryHandle root, const std::string& subKey, RegistryHandle& key)
{
    HKEY opened = nullptr;
    const long result = RegOpenKeyA(ToKey(root), subKey.c_str(), &opened);
    key = result == ERROR_SUCCESS ? reinterpret_cast<RegistryHandle>(opened) : 0;
    return result;
}

long Win32RegistryStore::DeleteValue(RegistryHandle key, const std::string& valueName)
{
    return RegDeleteValueA(ToKey(key), valueName.c_str());
}

long Win32RegistryStore::QueryValue(RegistryHandle key, const std::string& valueName, RegistryValueType& type,
                                    std::vector<std::uint8_t>& data)
{
    return QueryOpenKey(ToKey(key), valueName, type, data);
}

long Win32RegistryStore::IsKeyEmpty(RegistryHandle key, bool& empty)
{
    DWORD subKeys = 0;
    DWORD values = 0;
    const long result = RegQueryInfoKeyA(ToKey(key), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values,
                                         nullptr, nullptr, nullptr, nullptr);
    // A failed query counts as not empty.
    empty = result == ERROR_SUCCESS && subKeys == 0 && values == 0;
    return result;
}

long Win32RegistryStore::DeleteKey(RegistryHandle root, const std::string& subKey)
{
    return RegDeleteKeyA(ToKey(root), subKey.c_str());
}

long Win32RegistryStore::SubKeyName(RegistryHandle key, std::uint32_t index, std::string& name)
{
    char buffer[MAX_PATH + 1] = {};  // key names are at most 255 characters
    const long result = RegEnumKeyA(ToKey(key), index, buffer, sizeof buffer);
    // An index past the last subkey gives ERROR_NO_MORE_ITEMS and an empty name.
    name = result == ERROR_SUCCESS ? buffer : "";
    return result;
}

long ReadRegistryValue(RegistryRoot root, const std::string& subKey, const std::string& valueName,
                       RegistryValueType& type, std::vector<std::uint8_t>& data)
{
    HKEY key = nullptr;
    const long opened = RegOpenKeyExA(ToKey(RootHandle(root)), subKey.c_str(), 0, KEY_QUERY_VALUE, &key);
    // A failure here, such as a missing key, resets the outputs just as QueryOpenKey does.
    if (opened != ERROR_SUCCESS) {
        type = RegistryValueType{};
        data.clear();
        return opened;
    }
    const KeyHandle held(key);
    return QueryOpenKey(held.Get(), valueName, type, data);
}

}  // namespace quorvane
