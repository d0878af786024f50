/*
 * Builds the tray icon record and hands it to the shell, and asks Windows to restart after
 * enabling the shutdown privilege where tokens exist. It also claims or finds the single running
 * copy through a named mutex and its window class.
 */
#include "platform/shell_services.h"

#include "platform/handles.h"

#include <cstring>

namespace quorvane {

NOTIFYICONDATAA TrayIconRecord(HWND window, UINT id, UINT callbackMessage, HICON icon, const std::string& tip)
{
    NOTIFYICONDATAA record = {};
    // The version-one size lets shells that know only the oldest record accept it.
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = window;
    record.uID = id;
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record.uCallbackMessage = callbackMessage;
    record.hIcon = icon;
    // A tip longer than 63 characters is cut; a 70-character tip keeps its first 63, and the last
    // byte always ends the string.
    std::strncpy(record.szTip, tip.c_str(), 63);
    record.szTip[63] = '\0';
    return record;
}

bool ShellNotificationArea::Add(const NOTIFYICONDATAA& record)
{
    return Shell_NotifyIconA(NIM_ADD, const_cast<NOTIFYICONDATAA*>(&record)) != FALSE;
}

bool ShellNotificationArea::Remove(const NOTIFYICONDATAA& record)
{
    return Shell_NotifyIconA(NIM_DELETE, const_cast<NOTIFYICONDATAA*>(&record)) != FALSE;
}

long WindowsRestart::Restart()
{
    // Windows NT grants the restart only with the shutdown privilege enabled;
    // Windows 95 has no tokens, and these calls fail there harmlessly.
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
        const KernelHandle held(token);
        TOKEN_PRIVILEGES privileges = {};
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        if (LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid))
            AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    }
    if (!ExitWindowsEx(EWX_REBOOT, 0)) return static_cast<long>(GetLastError());
    return 0;
}

SingleInstance::SingleInstance(const char* name)
    : mutex_(CreateMutexA(nullptr, FALSE, name)), first_(mutex_ && GetLastError() != ERROR_ALREADY_EXISTS)
{
}

bool BringRunningInstanceForward(const char* windowClass, UINT showMessage, DWORD patienceMs)
{
    // The first copy makes its window a moment after it claims the name.
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND running = FindWindowA(windowClass, nullptr)) {
            DWORD_PTR ignored = 0;
            // The timeout keeps a hung running copy from blocking this one for more than five
            // seconds.
            SendMessageTimeoutA(running, showMessage, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
            if (IsIconic(running)) OpenIcon(running);
            SetForegroundWindow(running);
            return true;
        }
        // Unsigned subtraction keeps the wait right across GetTickCount wrapping to zero.
        if (GetTickCount() - start >= patienceMs) return false;
        Sleep(50);
    }
}

}  // namespace quorvane
