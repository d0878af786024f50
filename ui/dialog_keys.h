// The keyboard part of a window with controls: what Windows' own dialogs do
// beyond the system's dialog manager, or what Wine's gets wrong. A window
// without controls to reach (the tray's, the splash) does without it.
#pragma once

#include <windows.h>

namespace quorvane {

class DialogKeys {
public:
    // Keys handled before the dialog manager sees them; true when handled.
    bool PreTranslate(HWND dialog, const MSG& message);
    // After each message of the dialog: the focus is remembered where the
    // user's keys and clicks left it, and `defaultButton` (or a push button
    // with the focus) is drawn as the default.
    void AfterMessage(HWND dialog, const MSG& message, HWND defaultButton);
    // The dialog was activated or deactivated (WM_ACTIVATE); true when the
    // focus is to be put back after the system's own handling.
    bool Activated(HWND dialog, bool active);
    void RestoreFocus(HWND dialog);
    // The push button Enter presses while no other push button has the focus.
    void SetDefaultButton(HWND dialog, int id, HWND button);
    int DefaultButton() const { return defaultButton_; }
    // The dialog is gone.
    void Forget();

private:
    void RememberFocus(HWND dialog);
    void ShowDefaultButton(HWND dialog, HWND defaultButton);

    HWND lastFocus_ = nullptr;  // put back when the window is active again
    int defaultButton_ = 0;
    HWND shownDefault_ = nullptr;  // the button drawn as the default
};

// Alt+letter shared by several visible controls moves the focus to the next
// of them without pressing it, as Windows' own dialogs do. True when the
// message was such a key and was handled.
bool CycleSharedMnemonic(HWND dialog, const MSG& message);

// Arrow keys on an option move to the next option of its group, choosing
// it, and pass over any other control the group holds (a box placed between
// two options), where the system's dialog manager would stop. True when the
// message was such a key and was handled.
bool StepThroughOptionGroup(HWND dialog, const MSG& message);

}  // namespace quorvane
