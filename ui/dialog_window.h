// Every window with controls is a dialog of the system's dialog manager, which
// then does the keyboard work: Tab order, option groups, default button,
// mnemonics, and focus kept across activation. Tab panels are child dialogs
// marked DS_CONTROL, the way property-sheet pages are made.
#pragma once

#include "platform/handles.h"
#include "ui/dialog_keys.h"
#include "ui/layout.h"
#include "ui/modal.h"
#include "ui/picture.h"

#include <windows.h>

#include <memory>
#include <span>
#include <vector>

namespace quorvane {

struct WindowFrame {
    const char* caption;
    DWORD style;
    int clientWidth, clientHeight;  // twips
    int icon = 0;                   // resource id, 0 for none
    const char* className = nullptr;  // a dialog class of our own, found by other programs
};

// The parts a window takes only if it needs them; each is the window's own
// member, which outlives its handle.
struct WindowParts {
    DialogKeys* keys = nullptr;   // a window with controls the user reaches
    ModalOwner* modal = nullptr;  // a window shown modal over its owner
    Skin* skin = nullptr;         // a window that is a picture first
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
    explicit DialogWindow(WindowParts parts = {}) : parts_(parts) {}
    // Its owner closes a window before it goes (Close), which runs the
    // window's own close steps (OnDestroy). One still open here is its
    // owner's fault: it is counted (WindowsLeftOpen) and destroyed without
    // its handlers, which a derived window no longer has by then.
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
    // Keys of this window's own; true when handled. The keyboard part's by default.
    virtual bool PreTranslate(const MSG& message);

    // The one way in for every window: made from `frame` if it is not open
    // (OnCreate builds it), shown above its owner, brought forward, and the
    // focus given. False when the window could not be made.
    bool ShowOver(const WindowFrame& frame, const Showing& showing);
    // The same, modal, for a window with the modal part (ModalOwner).
    bool ShowModalOver(const WindowFrame& frame, const Showing& showing);

    // A top-level dialog with this client size, or as much of it as the
    // screen's work area holds, centred on the work area, hidden. OnCreate
    // runs before it returns; then the tables it built are fitted to their
    // texts (FitTexts), the window growing as they need, unless the window
    // is skinned: its texts sit on the picture's places. It ends inside the
    // work area.
    bool CreateCentred(const WindowFrame& frame, HWND owner = nullptr);
    // A hidden child dialog covering `area` (client pixels of the parent).
    HWND CreatePanel(HWND parent, int id, const RECT& area);
    // Builds a table into the window or a panel; in a window made smaller than
    // its design, the rows that follow its size take the difference.
    void Build(HWND parent, std::span<const ControlRow> table);
    // The push button Enter presses while no other push button has the focus
    // (the keyboard part's).
    void SetDefaultButton(int id);
    // Puts the focus on `control` after a message box, through the dialog
    // manager, so that the focus it gives back on activation is this one,
    // not the button that was clicked.
    void FocusAfterMessage(HWND control);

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
    // The focus went to another control of this window or of a panel, by
    // key, click or program; told at the next message the window handles.
    virtual void OnFocusMoved(HWND /*control*/) {}
    virtual void OnDestroy() {}

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR ControlColor(HWND window, UINT message, HDC dc, HWND control);

    bool Present(const WindowFrame& frame, const Showing& showing, bool modal);

    const WindowParts parts_;
    HWND window_ = nullptr;
    bool shownSinceMade_ = false;
    bool askingSystemColor_ = false;  // the system's own colours, for a themed page
    HWND toldFocus_ = nullptr;  // the last one OnFocusMoved was told of
    std::vector<HWND> panels_;
    std::vector<BuiltLayout> layouts_;
    // Twips the work area took off the design's client size (zero or less).
    POINT shrunk_ = {0, 0};
    std::vector<std::unique_ptr<std::vector<ControlRow>>> resizedTables_;  // what layouts_ holds of them
    FontCache fonts_;
    IconHandle bigIcon_;
    IconHandle smallIcon_;
};

// How many windows were destroyed while still open, their owners not
// having closed them; none in a program that works.
int WindowsLeftOpen();

}  // namespace quorvane
