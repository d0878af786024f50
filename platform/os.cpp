/*
 * Every function here reports failure as a Windows error code or an empty result. Paths for
 * starting system programs and loading DLLs are built from the system folder by InSystemFolder.
 * Both ways of starting a program end in CreateDetachedProcess, which does not wait for the child.
 */
#include "platform/os.h"

#include "platform/handles.h"

#include <windows.h>

#include <shellapi.h>

namespace quorvane {

namespace {

// applicationName may be null: the system then finds the program in the line.
long CreateDetachedProcess(const char* applicationName, std::string commandLine, int showCommand)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showCommand);
    PROCESS_INFORMATION process = {};
    // CreateProcessA may write into the command line.
    if (!CreateProcessA(applicationName, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return static_cast<long>(GetLastError());
    // Neither handle is used further: the child runs on and is not waited for.
    const KernelHandle thread(process.hThread), started(process.hProcess);
    return ERROR_SUCCESS;
}

// ShellExecuteA answers with a number of its own up to 32; those that are
// not Windows error codes already become the nearest one.
long ShellResultToError(INT_PTR result)
{
    switch (result) {
    // A result of 0 means the system ran out of memory or resources.
    case 0: return ERROR_OUTOFMEMORY;
    case SE_ERR_SHARE: return ERROR_SHARING_VIOLATION;
    case SE_ERR_ASSOCINCOMPLETE:
    case SE_ERR_NOASSOC: return ERROR_NO_ASSOCIATION;
    case SE_ERR_DDETIMEOUT:
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDEBUSY: return ERROR_DDE_FAIL;
    case SE_ERR_DLLNOTFOUND: return ERROR_DLL_NOT_FOUND;
    }
    return static_cast<long>(result);  // ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ...
}

}  // namespace

std::string ErrorText(long code)
{
    char buffer[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        static_cast<DWORD>(code), 0, buffer, sizeof buffer, nullptr);
    std::string text(buffer, length);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // FormatMessageA gives length 0 for a code it has no text for.
    if (text.empty()) text = "Windows error " + std::to_string(code) + ".";
    return text;
}

std::string ExecutableName()
{
    char path[MAX_PATH] = {};
    std::string name(path, GetModuleFileNameA(nullptr, path, sizeof path));
    // Keeps what follows the last folder or drive separator; with none, npos + 1 wraps to 0 and
    // nothing is erased. For example, C:\Tools\quorvane.exe becomes quorvane.exe, then quorvane.
    name.erase(0, name.find_last_of("\\/:") + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos) name.erase(dot);
    return name;
}

long StartProgram(const std::string& path, const std::string& arguments, int showCommand)
{
    // A quote would end the quoted path early in the child's own reading of its line.
    if (path.empty() || path.find('"') != std::string::npos) return ERROR_INVALID_NAME;
    // Path C:\My Tools\x.exe with arguments /s gives "C:\My Tools\x.exe" /s. The path is also
    // passed as the application name, so it is never searched for.
    std::string commandLine = '"' + path + '"';
    if (!arguments.empty()) commandLine += ' ' + arguments;
    return CreateDetachedProcess(path.c_str(), commandLine, showCommand);
}

namespace {

// `fileName` in the system folder, or "" with `error` set.
std::string InSystemFolder(const std::string& fileName, long& error)
{
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, sizeof folder);
    // GetSystemDirectoryA returns the size it would need when the folder does not fit, so a length
    // at or above the buffer size means the path was cut.
    if (length == 0 || length >= sizeof folder) {
        error = length == 0 ? static_cast<long>(GetLastError()) : ERROR_FILENAME_EXCED_RANGE;
        return "";
    }
    std::string path(folder, length);
    // A folder at a drive root already ends in a backslash.
    if (path.back() != '\\') path += '\\';
    return path + fileName;
}

}  // namespace

long StartSystemProgram(const std::string& fileName, const std::string& arguments, int showCommand)
{
    // Any separator, or . or .., could lead outside the system folder.
    if (fileName.empty() || fileName.find_first_of("\\/:") != std::string::npos || fileName == "." ||
        fileName == "..")
        return ERROR_INVALID_NAME;
    long error = ERROR_SUCCESS;
    const std::string path = InSystemFolder(fileName, error);
    return path.empty() ? error : StartProgram(path, arguments, showCommand);
}

HMODULE SystemModule(const char* dll)
{
    // A module that is already loaded is used as it is; one loaded here is never freed.
    HMODULE module = GetModuleHandleA(dll);
    return module ? module : LoadSystemLibrary(dll);
}

HMODULE LoadSystemLibrary(const char* dll)
{
    long error = ERROR_SUCCESS;
    const std::string path = InSystemFolder(dll, error);
    return path.empty() ? nullptr : LoadLibraryA(path.c_str());
}

long OpenDocument(HWND owner, const std::string& address)
{
    // The shell would take an empty name as the current folder.
    if (address.empty()) return ERROR_INVALID_NAME;
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(owner, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteA returns a value above 32 on success; anything at or below that is mapped by
    // ShellResultToError.
    return result > 32 ? ERROR_SUCCESS : ShellResultToError(result);
}

bool VisibleFileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES covers a path that is missing or whose attributes cannot be read.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

}  // namespace quorvane
