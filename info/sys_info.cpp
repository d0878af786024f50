#include "info/sys_info.h"

#include "platform/os.h"

#include <cstring>

namespace quorvane {

namespace {

struct KeyHolder {
    HKEY key = nullptr;
    ~KeyHolder()
    {
        if (key) RegCloseKey(key);
    }
};

// A value stored with no data at all makes the caller give up at once.
// Only Value touches `value`, and only for the types it understands.
enum class Read { Value, Missing, Empty };

Read ReadKeyValue(const std::string& keyName, const std::string& valueName, std::string& value)
{
    KeyHolder holder;
    // Read access is all this needs; asking for more fails for ordinary users.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyName.c_str(), 0, KEY_QUERY_VALUE, &holder.key) != ERROR_SUCCESS)
        return Read::Missing;
    BYTE data[1024] = {};
    DWORD size = sizeof data;
    DWORD type = 0;
    if (RegQueryValueExA(holder.key, valueName.c_str(), nullptr, &type, data, &size) != ERROR_SUCCESS)
        return Read::Missing;
    if (size == 0) return Read::Empty;
    if (type == REG_SZ) {
        value.assign(reinterpret_cast<const char*>(data), size);
        if (value.back() == '\0') value.pop_back();
    } else if (type == REG_DWORD && size >= 4) {
        DWORD number = 0;
        std::memcpy(&number, data, sizeof number);
        value = "&h";
        const char* digits = "0123456789ABCDEF";
        int shift = 28;
        while (shift > 0 && (number >> shift) == 0) shift -= 4;
        for (; shift >= 0; shift -= 4) value += digits[(number >> shift) & 0xF];
    }
    return Read::Value;
}

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

bool FindSysInfo(std::string& path)
{
    const Read first = ReadKeyValue("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path);
    if (first != Read::Missing) return first == Read::Value;
    if (ReadKeyValue("SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", path) != Read::Value) return false;
    path += "\\MSINFO32.EXE";
    return FileExists(path);
}

}  // namespace

bool GetKeyValue(const std::string& keyName, const std::string& valueName, std::string& value)
{
    if (ReadKeyValue(keyName, valueName, value) == Read::Value) return true;
    value.clear();
    return false;
}

void StartSysInfo(UserMessages& messages, HWND owner)
{
    std::string path;
    if (FindSysInfo(path) && StartCommandLine(path, SW_SHOWNORMAL) == ERROR_SUCCESS) return;
    messages.Show(owner, "System Information Is Unavailable At This Time", kProgramTitle, MB_OK);
}

}  // namespace quorvane
