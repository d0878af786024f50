// Every window with controls is a dialog of the system's dialog manager, which
// then does the keyboard work: Tab order, option groups, default button,
// mnemonics, and focus kept across activation. Tab panels are child dialogs
// marked DS_CONTROL, the way property-sheet pages are made.
#pragma once

#include "ui/handles.h"
#include "ui/layout.h"

#include <windows.h>

#include <span>
#include <vector>

namespace quorvane {

struct WindowFrame {
    const char* caption;
    DWORD style;
    int clientWidth, clientHeight;  // twips
    int icon = 0;                   // resource id, 0 for none
    const char* className = nullptr;  // a dialog class of our own, found by other programs
    int background = 0;               // a picture covering the client area, 0 for none
};

// Whether a window's first focus is given when it is made or every time it is shown.
enum class FirstFocus { WhenMade, EveryShow };

// How a window comes on screen.
struct Showing {
    HWND owner = nullptr;  // the window it stays above; nullptr for none
    int firstFocus = 0;    // the control given the focus; 0 leaves the focus alone
    FirstFocus when = FirstFocus::WhenMade;
};

class DialogWindow {
public:
    DialogWindow() = default;
    virtual ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    HWND Handle() const { return window_; }
    bool Open() const { return window_ != nullptr; }
    void Close();
    // A control of this window or of one of its panels.
    HWND Item(int id) const;
    // Every table built into this window, with the window it was built into.
    std::span<const BuiltLayout> Layouts() const { return layouts_; }

    // The object behind a window made by this class, or nullptr.
    static DialogWindow* FromHandle(HWND window);
    // Handles a message for this window or its controls, keys included, as
    // the message loop's step; true when it was handled.
    bool Translate(MSG& message);

protected:
    // Keys of this window's own; true when handled.
    virtual bool PreTranslate(const MSG& message);

    // The one way in for every window: made from `frame` if it is not open
    // (OnCreate builds it), shown above its owner, brought forward, and the
    // focus given. False when the window could not be made.
    bool ShowOver(const WindowFrame& frame, const Showing& showing);
    // The same, modal: the owner is disabled while this window is open and
    // enabled again just before it goes, so that the system activates the
    // owner and not some other program. While it is open, IsModalWindowUp().
    bool ShowModalOver(const WindowFrame& frame, const Showing& showing);

    // A top-level dialog with this client size, centred on the screen's work
    // area, hidden. OnCreate runs before it returns; then the tables it built
    // are fitted to their texts (FitTexts), the window growing as they need.
    bool CreateCentred(const WindowFrame& frame, HWND owner = nullptr);
    // A hidden child dialog covering `area` (client pixels of the parent).
    HWND CreatePanel(HWND parent, int id, const RECT& area);
    void Build(HWND parent, std::span<const ControlRow> table);
    // The push button Enter presses while no other push button has the focus.
    void SetDefaultButton(int id);

    virtual void OnCreate() {}
    // Any message before the usual handling; true when handled, with the
    // dialog procedure's result in `result` (TRUE unless set otherwise).
    virtual bool OnMessage(HWND /*window*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/,
                           INT_PTR& /*result*/)
    {
        return false;
    }
    virtual void OnCommand(int /*id*/, int /*code*/) {}
    virtual LRESULT OnNotify(const NMHDR& /*header*/) { return 0; }
    // A trackbar or scroll bar of this window or of a panel moved.
    virtual void OnScroll(HWND /*control*/, int /*code*/) {}
    // The mouse moved over this window or a panel (`window`), in its client pixels.
    virtual void OnMouseMove(HWND /*window*/, POINT /*point*/) {}
    virtual void OnDestroy() {}

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR ControlColor(UINT message, HDC dc, HWND control) const;
    void PaintBackground(HDC dc) const;

    bool Present(const WindowFrame& frame, const Showing& showing, bool modal);
    void ReleaseModalOwner();
    void RememberFocus();
    void RestoreFocus();
    void ShowDefaultButton();

    HWND window_ = nullptr;
    HWND modalOwner_ = nullptr;  // disabled while this is open
    bool shownSinceMade_ = false;
    HWND lastFocus_ = nullptr;  // put back when the window is active again
    int defaultButton_ = 0;
    HWND shownDefault_ = nullptr;  // the button drawn as the default
    std::vector<HWND> panels_;
    std::vector<BuiltLayout> layouts_;
    FontCache fonts_;
    BitmapHandle background_;
    IconHandle bigIcon_;
    IconHandle smallIcon_;
};

// True while a modal window of the program is up: one shown by ShowModalOver,
// or a system dialog inside a ModalScope.
bool IsModalWindowUp();

// Marks the time a system's modal dialog (a message box, Save As) is up.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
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
