#include "shell/tray_icon.h"

#include "assets/resource.h"
#include "shell/shell_ids.h"
#include "shell/tray_rules.h"

namespace quorvane {

namespace {

using namespace shell;

// The shell reports mouse activity over the icon with this message, the
// message number where a mouse move carries its x coordinate.
constexpr UINT kTrayCallback = WM_MOUSEMOVE;
constexpr UINT kIconId = 1;

// Sent to every top-level window when the notification area is made anew
// (Explorer restarted); the icon has to be added again then.
UINT TaskbarCreatedMessage()
{
    static const UINT message = RegisterWindowMessageA("TaskbarCreated");
    return message;
}

}  // namespace

TrayIcon::TrayIcon(NotificationArea& area, TrayListener& listener) : area_(area), listener_(listener) {}

void TrayIcon::Create(const std::string& programName)
{
    if (!CreateCentred({"Quorvane", WS_POPUP, 0, 0, IDI_QUORVANE, kTrayWindowClass})) return;
    listener_.OnTrayLoaded(Handle());
    SetTip(programName);
    menu_.Reset(CreatePopupMenu());
    AppendMenuA(menu_.Get(), MF_STRING, kOpenItem, ("&Open " + programName).c_str());
    AppendMenuA(menu_.Get(), MF_STRING, kMinimizeItem, "&Minimize");
    AppendMenuA(menu_.Get(), MF_SEPARATOR, 0, nullptr);
    for (const auto& command : kProgramCommandRows)
        AppendMenuA(menu_.Get(), MF_STRING | (ItemEnabled(command.item) ? 0u : MF_GRAYED),
                    static_cast<UINT_PTR>(command.item), command.caption);
    AppendMenuA(menu_.Get(), MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu_.Get(), MF_STRING, kExitItem, "&Exit");
    iconShown_ = area_.Add(Record());
}

void TrayIcon::SetTip(const std::string& text) { tip_ = TrayTip(text); }

void TrayIcon::SetOwner(HWND owner, std::function<void()> closeOwner)
{
    owner_ = owner;
    closeOwner_ = std::move(closeOwner);
}

NOTIFYICONDATAA TrayIcon::Record() const
{
    auto icon = reinterpret_cast<HICON>(SendMessageA(Handle(), WM_GETICON, ICON_SMALL, 0));
    return TrayIconRecord(Handle(), kIconId, kTrayCallback, icon, tip_);
}

bool TrayIcon::TurnsCloseIntoHiding(CloseReason reason)
{
    if (!CancelsClose(reason)) return false;
    if (owner_) {
        ShowWindow(owner_, SW_MINIMIZE);
        if (iconShown_) ShowWindow(owner_, SW_HIDE);
    }
    return true;
}

void TrayIcon::OwnerResized(WindowState state)
{
    switch (OnOwnerResized(state)) {
    case ResizeAction::RememberState: lastWindowState_ = state; break;
    case ResizeAction::HideOwner:
        if (iconShown_) ShowWindow(owner_, SW_HIDE);
        break;
    case ResizeAction::Nothing: break;
    }
}

void TrayIcon::OwnerClosed()
{
    if (!Open()) return;
    if (iconShown_) area_.Remove(Record());
    iconShown_ = false;
    Close();
}

void TrayIcon::RestoreOwner()
{
    if (!owner_) return;
    ShowWindow(owner_, lastWindowState_ == WindowState::Maximised ? SW_SHOWMAXIMIZED : SW_RESTORE);
    ShowWindow(owner_, SW_SHOW);
    SetForegroundWindow(owner_);
}

void TrayIcon::OnTrayMessage(int number)
{
    const TrayReport report = DecodeTrayMessage(number);
    listener_.OnTrayClick(report.text);
    switch (report.action) {
    case TrayAction::RestoreOwner: RestoreOwner(); break;
    case TrayAction::OpenMenu: OpenMenu(); break;
    case TrayAction::None: break;
    }
}

void TrayIcon::OpenMenu()
{
    // Without the foreground the menu would not close when the user clicks
    // elsewhere; the null message afterwards lets the next click through.
    SetForegroundWindow(Handle());
    POINT at;
    GetCursorPos(&at);
    TrackPopupMenu(menu_.Get(), TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, Handle(), nullptr);
    PostMessageA(Handle(), WM_NULL, 0, 0);
}

bool TrayIcon::ItemEnabled(int item) const
{
    return TrayItemEnabled(item, IsModalWindowUp(), menuHost_ && menuHost_->CanUndoLastSave());
}

void TrayIcon::UpdateMenu()
{
    for (int item : {kOpenItem, kMinimizeItem, kCurrentSettingsItem, kUndoItem, kSavedChangesItem, kExitItem})
        EnableMenuItem(menu_.Get(), static_cast<UINT>(item), MF_BYCOMMAND | (ItemEnabled(item) ? MF_ENABLED : MF_GRAYED));
}

void TrayIcon::OnCommand(int id, int /*code*/)
{
    if (!ItemEnabled(id)) return;  // chosen before a modal window came up
    switch (id) {
    case kOpenItem: RestoreOwner(); break;
    case kMinimizeItem:
        if (owner_) ShowWindow(owner_, SW_MINIMIZE);
        break;
    case kCurrentSettingsItem:
        if (menuHost_) menuHost_->ShowCurrentSettings();
        break;
    case kUndoItem:
        if (menuHost_) menuHost_->UndoLastSave();
        break;
    case kSavedChangesItem:
        if (menuHost_) menuHost_->ShowSavedChanges();
        break;
    case kExitItem:
        if (closeOwner_) closeOwner_();
        break;
    }
}

bool TrayIcon::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR&)
{
    if (window != Handle()) return false;
    if (message == kTrayCallback) {
        OnTrayMessage(static_cast<short>(LOWORD(lParam)));
        return true;
    }
    if (message == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(wParam) == menu_.Get()) {
        UpdateMenu();
        return true;
    }
    if (message == TaskbarCreatedMessage()) {
        iconShown_ = area_.Add(Record());
        return true;
    }
    return false;
}

}  // namespace quorvane
