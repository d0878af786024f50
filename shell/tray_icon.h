// The tray companion: a hidden window that keeps the program's icon in the
// notification area, decodes the shell's reports for it, offers its pop-up
// menu, and turns the user's closing or minimising of its owner into hiding.
#pragma once

#include "platform/shell_services.h"
#include "shell/tray_rules.h"
#include "ui/dialog_window.h"

#include <functional>
#include <string>

namespace quorvane {

// Notifications of the tray icon; nothing in the program needs them.
class TrayListener {
public:
    virtual ~TrayListener() = default;
    virtual void OnTrayClick(const std::string& /*what*/) {}
    virtual void OnTrayLoaded(HWND /*trayWindow*/) {}
};

// The menu's commands that reach beyond the tray icon and its owner.
class TrayMenuHost {
public:
    virtual ~TrayMenuHost() = default;
    virtual void ShowCurrentSettings() = 0;
    virtual bool CanUndoLastSave() = 0;
    virtual void UndoLastSave() = 0;
    virtual void ShowSavedChanges() = 0;
};

class TrayIcon final : public DialogWindow {
public:
    TrayIcon(NotificationArea& area, TrayListener& listener);

    // Creates the hidden window, names the tip and the menu's first item after
    // the program's file name, and adds the icon.
    void Create(const std::string& programName);
    void SetTip(const std::string& text);
    // The window it manages from now on, and how to close that window.
    void SetOwner(HWND owner, std::function<void()> closeOwner);
    // Without one, "Current Settings", "Undo Last Save" and "Saved Changes" do nothing.
    void SetMenuHost(TrayMenuHost* host) { menuHost_ = host; }
    HMENU Menu() const { return menu_.Get(); }

    // The owner is asked to close for `reason`; true cancels the close (the
    // owner is then minimised, and hidden while the icon is there).
    bool TurnsCloseIntoHiding(CloseReason reason);
    // Whether the icon is in the notification area. Without it, hiding the
    // owner would leave the user no way back: the owner is only minimised
    // then, and the icon is added again when the taskbar is made anew.
    bool IconShown() const { return iconShown_; }
    void OwnerResized(WindowState state);
    // Removes the icon and closes the tray window.
    void OwnerClosed();
    void RestoreOwner();

private:
    bool OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void OnCommand(int id, int code) override;
    void OnTrayMessage(int number);
    void OpenMenu();
    // Greys what cannot be done now; the system asks just before the menu opens.
    void UpdateMenu();
    bool ItemEnabled(int item) const;
    NOTIFYICONDATAA Record() const;

    NotificationArea& area_;
    TrayListener& listener_;
    std::string tip_;
    MenuHandle menu_;
    HWND owner_ = nullptr;
    std::function<void()> closeOwner_;
    TrayMenuHost* menuHost_ = nullptr;
    WindowState lastWindowState_ = WindowState::Normal;
    bool iconShown_ = false;
};

}  // namespace quorvane
