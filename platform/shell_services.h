// The shell's services the windows use: the notification area, restarting
// Windows and finding the running copy. Tests replace the first two.
#pragma once

#include "platform/handles.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace quorvane {

// The tray icon's record, as old shells know it: 88 bytes, one icon of this
// window with a callback message and a tip of at most 63 characters.
NOTIFYICONDATAA TrayIconRecord(HWND window, UINT id, UINT callbackMessage, HICON icon, const std::string& tip);

class NotificationArea {
public:
    virtual ~NotificationArea() = default;
    virtual bool Add(const NOTIFYICONDATAA& record) = 0;
    virtual bool Remove(const NOTIFYICONDATAA& record) = 0;
};

class SystemRestart {
public:
    virtual ~SystemRestart() = default;
    // Asks Windows to restart; returns a Windows error code (0 when accepted).
    virtual long Restart() = 0;
};

class ShellNotificationArea final : public NotificationArea {
public:
    bool Add(const NOTIFYICONDATAA& record) override;
    bool Remove(const NOTIFYICONDATAA& record) override;
};

class WindowsRestart final : public SystemRestart {
public:
    long Restart() override;
};

// True for the first copy of the program to ask in this session; the claim
// lasts as long as the object.
class SingleInstance {
public:
    explicit SingleInstance(const char* name);
    bool First() const { return first_; }

private:
    KernelHandle mutex_;
    bool first_;
};

// Asks the running copy's window of this class to show itself (by sending it
// `showMessage`), then brings it to the front. Waits up to `patienceMs` for
// the window to exist; false when it never does.
bool BringRunningInstanceForward(const char* windowClass, UINT showMessage, DWORD patienceMs);

}  // namespace quorvane
