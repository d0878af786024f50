#include "platform/files.h"

#include "core/plan_export.h"
#include "core/reg_file.h"
#include "core/save_records.h"
#include "platform/handles.h"
#include "platform/os.h"
#include "platform/win32_registry_store.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace quorvane {

namespace {

#include "core/detail/hide_windows_macros.h"
constexpr auto kCurrentUser = RegistryRoot::HKEY_CURRENT_USER;
constexpr auto kText = RegistryValueType::REG_SZ;
#include "core/detail/restore_windows_macros.h"

constexpr char kRegFilter[] = "Registration Files (*.reg)\0*.reg\0All Files (*.*)\0*.*\0";

// `opened` tells whether a file is there now that holds a part of `contents`.
long WriteWholeFile(const std::string& path, const std::string& contents, bool& opened)
{
    KernelHandle file =
        OpenedFile(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    opened = static_cast<bool>(file);
    if (!opened) return static_cast<long>(GetLastError());
    DWORD written = 0;
    if (!WriteFile(file.Get(), contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr))
        return static_cast<long>(GetLastError());
    if (written != contents.size()) return ERROR_HANDLE_DISK_FULL;
    // Closing is where a full disk may show.
    return CloseHandle(file.Detach()) ? ERROR_SUCCESS : static_cast<long>(GetLastError());
}

long ReadWholeFile(const std::string& path, std::string& contents)
{
    contents.clear();
    const KernelHandle file = OpenedFile(
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return static_cast<long>(GetLastError());
    char buffer[4096];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr)) return static_cast<long>(GetLastError());
        if (read == 0) return ERROR_SUCCESS;
        contents.append(buffer, read);
    }
}

}  // namespace

OPENFILENAMEA SaveAsRecord(HWND owner, const SaveAsRequest& request, char* path, DWORD pathSize)
{
    OPENFILENAMEA record = {};
    record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;  // newer sizes fail on Windows 95 and NT4
    record.hwndOwner = owner;
    record.lpstrFilter = kRegFilter;
    record.nFilterIndex = 1;
    std::strncpy(path, request.fileName.c_str(), pathSize - 1);
    path[pathSize - 1] = '\0';
    record.lpstrFile = path;
    record.nMaxFile = pathSize;
    record.lpstrInitialDir = request.folder.empty() ? nullptr : request.folder.c_str();
    record.lpstrTitle = request.title.c_str();
    record.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    record.lpstrDefExt = "reg";
    return record;
}

std::string CommonSaveAsDialog::Ask(HWND owner, const SaveAsRequest& request, long& error)
{
    char path[MAX_PATH] = {};
    OPENFILENAMEA record = SaveAsRecord(owner, request, path, sizeof path);
    error = 0;
    if (GetSaveFileNameA(&record)) return path;
    error = static_cast<long>(CommDlgExtendedError());
    return "";
}

std::string DocumentsFolder()
{
    // Windows 95 and NT4 have this only with a newer shell, so it is looked up.
    using GetFolderPath = BOOL(WINAPI*)(HWND, LPSTR, int, BOOL);
    if (auto get = SystemFunction<GetFolderPath>("shell32.dll", "SHGetSpecialFolderPathA")) {
        char path[MAX_PATH] = {};
        if (get(nullptr, path, CSIDL_PERSONAL, FALSE) && path[0]) return path;
    }
    RegistryValueType type{};
    std::vector<std::uint8_t> data;
    if (ReadRegistryValue(kCurrentUser,
                          "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Personal", type,
                          data) == ERROR_SUCCESS &&
        type == kText)
        return std::string(data.begin(), std::find(data.begin(), data.end(), std::uint8_t{0}));
    return "";
}

std::string BackupFileNameNow()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return BackupFileName(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

std::string RecordTimeNow()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return RecordTimeText(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute);
}

long WriteTextFile(const std::string& path, const std::string& text)
{
    bool opened = false;
    const long error = WriteWholeFile(path, text, opened);
    if (error && opened) DeleteFileA(path.c_str());
    return error;
}

long AppendTextFile(const std::string& path, const std::string& text)
{
    // No sharing while this copy writes; another that has the file open is
    // waited for, a little, so that lines from two machines never interleave.
    constexpr int kTries = 40;
    constexpr DWORD kPause = 50;
    KernelHandle file;
    for (int i = 0; i < kTries; ++i) {
        file = OpenedFile(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file || GetLastError() != ERROR_SHARING_VIOLATION) break;
        Sleep(kPause);
    }
    if (!file) return static_cast<long>(GetLastError());
    if (SetFilePointer(file.Get(), 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
        return static_cast<long>(GetLastError());
    DWORD written = 0;
    if (!WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
        return static_cast<long>(GetLastError());
    if (written != text.size()) return ERROR_HANDLE_DISK_FULL;
    return CloseHandle(file.Detach()) ? ERROR_SUCCESS : static_cast<long>(GetLastError());
}

namespace {

// `expected`: what the file must read back as.
std::string WriteRegFile(RegFileKind kind, const std::string& path, const std::string& text,
                         const RegistrySnapshot& expected)
{
    bool opened = false;
    if (const long error = WriteWholeFile(path, text, opened)) {
        // A file that could not even be opened is someone else's: it stays.
        if (opened) DeleteFileA(path.c_str());
        return RegFileNotWrittenText(kind, path, ErrorText(error));
    }
    std::string written;
    std::string problem;
    if (const long error = ReadWholeFile(path, written)) {
        problem = ErrorText(error);
    } else {
        const RegFileReading reading = ReadRegFile(written);
        if (!reading.Read()) problem = reading.problem;
        else if (reading.snapshot != expected) problem = "it holds other values than were written";
    }
    if (problem.empty()) return "";
    DeleteFileA(path.c_str());
    return RegFileNotReadBackText(kind, path, problem);
}

}  // namespace

std::string WriteBackupFile(const std::string& path, const RegistrySnapshot& snapshot)
{
    RegistrySnapshot expected = snapshot;
    std::erase_if(expected, [](const SnapshotValue& value) { return value.state == ValueState::Unreadable; });
    return WriteRegFile(RegFileKind::Backup, path, RegFileText(snapshot), expected);
}

std::string WriteExportFile(const std::string& path, const std::vector<RegistryOperation>& plan,
                            std::string_view comment)
{
    return WriteRegFile(RegFileKind::Export, path, ExportRegFileText(plan, comment),
                        ValuesAfter(PortableOperations(plan)));
}

}  // namespace quorvane
