// Small pieces the windows share: tool tips, a press of a mouse button held
// until its release, and the wait cursor.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace quorvane {

// A tool-tip window for the tools of `owner`, shown even when it is inactive.
HWND CreateToolTips(HWND owner);
// The record of one tool: a control when `flags` holds TTF_IDISHWND (`id`
// is then the control), else an area of `window` named by `id`.
TTTOOLINFOA ToolRecord(HWND window, UINT_PTR id, UINT flags = 0);
// Gives the tool its text (and area), adding it to `tips` the first time.
void PutToolTip(HWND tips, TTTOOLINFOA tool, const char* text);

// The mouse stays with `window` from a button's press until its release,
// as with a push button.
void BeginPress(HWND window);
// Ends the press; true when the button was released over the window (`at`
// is the release message's lParam).
bool EndPressOver(HWND window, LPARAM at);

// On Windows XP with visual styles a page on a tab strip takes the tab's
// themed background. The theme library is asked only when it is already
// loaded (by the common controls of XP and later), so Windows 95 to 2000 are
// untouched.
void TakeTabBackground(HWND page);
// True when visual styles are on and the page `window` has not been told to
// do without the theme's texture, which its labels then let through.
bool ShowsThemedTexture(HWND window);

// The part of the screen windows may take: all of it but the taskbar.
RECT WorkArea();
// Moves a top-level window as little as it takes to lie wholly inside the
// work area; one larger than the work area gets its top left corner.
void KeepInsideWorkArea(HWND window);

// Shows the wait cursor for one scope.
class WaitCursor {
public:
    WaitCursor() : previous_(SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)))) {}  // IDC_WAIT
    ~WaitCursor() { SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR previous_;
};

}  // namespace quorvane
