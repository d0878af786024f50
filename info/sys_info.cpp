#include "info/sys_info.h"

#include "platform/win32_registry_store.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace quorvane {

namespace {

#include "core/detail/hide_windows_macros.h"
constexpr auto kMachine = RegistryRoot::HKEY_LOCAL_MACHINE;
constexpr auto kText = RegistryValueType::REG_SZ;
constexpr auto kNumber = RegistryValueType::REG_DWORD;
#include "core/detail/restore_windows_macros.h"

// Longer data is not a path the tool could be at; it reads as missing.
constexpr std::size_t kMaxValueBytes = 1024;

// A value stored with no data at all makes the caller give up at once.
// Only Value touches `value`, and only for the types it understands.
enum class Read { Value, Missing, Empty };

Read ReadKeyValue(const std::string& keyName, const std::string& valueName, std::string& value)
{
    RegistryValueType type{};
    std::vector<std::uint8_t> data;
    if (ReadRegistryValue(kMachine, keyName, valueName, type, data) != ERROR_SUCCESS)
        return Read::Missing;
    if (data.size() > kMaxValueBytes) return Read::Missing;
    if (data.empty()) return Read::Empty;
    if (type == kText) {
        value.assign(data.begin(), data.end());
        if (value.back() == '\0') value.pop_back();
    } else if (type == kNumber && data.size() >= 4) {
        std::uint32_t number = 0;
        std::memcpy(&number, data.data(), sizeof number);
        value = "&h";
        const char* digits = "0123456789ABCDEF";
        int shift = 28;
        while (shift > 0 && (number >> shift) == 0) shift -= 4;
        for (; shift >= 0; shift -= 4) value += digits[(number >> shift) & 0xF];
    }
    return Read::Value;
}

bool FindSysInfo(std::string& path)
{
    const Read first = ReadKeyValue("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path);
    if (first != Read::Missing) return first == Read::Value;
    if (ReadKeyValue("SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", path) != Read::Value) return false;
    path += "\\MSINFO32.EXE";
    return VisibleFileExists(path);
}

}  // namespace

bool GetKeyValue(const std::string& keyName, const std::string& valueName, std::string& value)
{
    if (ReadKeyValue(keyName, valueName, value) == Read::Value) return true;
    value.clear();
    return false;
}

void StartSysInfo(MessageBoxes& messages, HWND owner, ProgramStarter& starter)
{
    std::string path;
    // A value of another type reads as found but leaves the path empty.
    if (FindSysInfo(path) && !path.empty() && starter.Start(path, "", SW_SHOWNORMAL) == ERROR_SUCCESS) return;
    messages.Show(owner, kSysInfoUnavailable, kProgramTitle, MB_OK);
}

void StartSysInfo(MessageBoxes& messages, HWND owner)
{
    Win32ProgramStarter starter;
    StartSysInfo(messages, owner, starter);
}

}  // namespace quorvane
