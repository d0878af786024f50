/*
 * Makes every window with controls a system dialog from an empty in-memory template, passing the
 * object through WM_INITDIALOG's lParam into DWLP_USER so the static Procedure can route each
 * message to Dispatch and the virtual handlers. Present creates a window only when none is open:
 * CreateCentred sizes it to the work area, OnCreate builds its tables through Build, and the texts
 * are fitted before it is shown. Translate is the message loop's step, running the keyboard part
 * before and after IsDialogMessageA and reporting focus changes. WM_DESTROY clears all per-window
 * state so the same object can be opened again, while the destructor detaches and counts windows
 * nobody closed.
 */
#include "ui/dialog_window.h"

#include "ui/themed_page.h"
#include "ui/twips.h"
#include "ui/work_area.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace quorvane {

namespace {

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

// Posted on activation so that RestoreFocus runs after the dialog manager has finished its own
// activation handling and set its own focus.
constexpr UINT kRestoreFocusMessage = WM_APP + 0x51;

int windowsLeftOpen = 0;

// An empty in-memory template: the controls come from the layout tables and
// the size from twips, so no dialog units are involved. Its strings are
// UTF-16, whichever API reads it.
HWND CreateFromTemplate(DWORD style, DWORD exStyle, HWND parent, DialogWindow* owner, DLGPROC procedure,
                        const char* className = nullptr)
{
    // The memcpy below relies on the packed header filling exactly nine WORDs.
    static_assert(sizeof(DLGTEMPLATE) == 18, "DLGTEMPLATE must be packed");
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD));  // the heap keeps it DWORD-aligned
    DLGTEMPLATE header = {};
    header.style = style;
    header.dwExtendedStyle = exStyle;
    std::memcpy(words.data(), &header, sizeof header);
    // After the header come the menu, class and title arrays; a lone 0 means none or the default,
    // and with a zero item count no item templates follow.
    words.push_back(0);  // no menu
    if (className)
        for (const char* c = className;; ++c) {
            // Each byte becomes one UTF-16 unit of the same value and the terminating zero is
            // pushed before the loop ends, so "Qv" gives 'Q', 'v', 0.
            words.push_back(static_cast<WORD>(static_cast<unsigned char>(*c)));
            if (!*c) break;
        }
    else
        words.push_back(0);  // the system's dialog class
    words.push_back(0);      // no title
    // WM_INITDIALOG arrives before this returns, with `owner` as its lParam; Procedure stores the
    // handle in window_ then.
    return CreateDialogIndirectParamA(Instance(), reinterpret_cast<const DLGTEMPLATE*>(words.data()), parent,
                                      procedure, reinterpret_cast<LPARAM>(owner));
}

// A dialog class of our own is the system's dialog window under another name.
void RegisterDialogClass(const char* name, int icon)
{
    // DefDlgProcA and DLGWINDOWEXTRA make the class usable as a dialog class, named by the
    // template's class array.
    RegisterClassOnce(name, DefDlgProcA, DLGWINDOWEXTRA, nullptr,
                      icon ? LoadIconA(Instance(), MAKEINTRESOURCEA(icon)) : nullptr);
}

}  // namespace

int WindowsLeftOpen() { return windowsLeftOpen; }

// The parts, members of the derived window, are gone already: none is used.
DialogWindow::~DialogWindow()
{
    // A window closed through Close has already had window_ cleared by WM_DESTROY.
    if (!window_) return;
    ++windowsLeftOpen;
    // window_ is cleared and DWLP_USER zeroed before DestroyWindow, so Procedure finds no object
    // for the messages destruction sends and no handler of the already destroyed derived part
    // runs.
    HWND window = std::exchange(window_, nullptr);
    for (HWND panel : panels_) SetWindowLongPtrA(panel, DWLP_USER, 0);
    SetWindowLongPtrA(window, DWLP_USER, 0);
    DestroyWindow(window);
}

void DialogWindow::Close()
{
    // WM_DESTROY also releases the modal owner, which covers a window destroyed together with its
    // owner.
    if (parts_.modal) parts_.modal->Release();
    if (window_) DestroyWindow(window_);
}

bool DialogWindow::ShowOver(const WindowFrame& frame, const Showing& showing)
{
    return Present(frame, showing, false);
}

bool DialogWindow::ShowModalOver(const WindowFrame& frame, const Showing& showing)
{
    return Present(frame, showing, true);
}

bool DialogWindow::Present(const WindowFrame& frame, const Showing& showing, bool modal)
{
    // Only a window that is not open is created and made modal; an open one is just shown and
    // brought forward again.
    if (!Open()) {
        if (!CreateCentred(frame, showing.owner)) return false;
        shownSinceMade_ = false;
        if (modal && parts_.modal && showing.owner) parts_.modal->Take(showing.owner);
    }
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    // With WhenMade, only the first show after creation gives the focus; shownSinceMade_ is reset
    // on creation, so a reopened window receives it again.
    const bool focus = showing.when == FirstFocus::EveryShow || !shownSinceMade_;
    shownSinceMade_ = true;
    // WM_NEXTDLGCTL with lParam TRUE takes wParam as the control, so the dialog manager updates
    // its default button and its remembered focus too.
    if (focus && showing.firstFocus)
        SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(showing.firstFocus)), TRUE);
    return true;
}

HWND DialogWindow::Item(int id) const
{
    if (!window_) return nullptr;
    // The tables are searched first because panel controls are not direct children, and GetDlgItem
    // on the top window finds only direct children.
    for (const auto& layout : layouts_)
        if (HWND control = FindControl(layout, id)) return control;
    return GetDlgItem(window_, id);  // made in code, not from a table
}

DialogWindow* DialogWindow::FromHandle(HWND window)
{
    // Only a dialog whose procedure is Procedure has a DialogWindow in DWLP_USER; a panel yields
    // the object of the window holding it.
    if (!window || GetWindowLongPtrA(window, DWLP_DLGPROC) != reinterpret_cast<LONG_PTR>(&Procedure))
        return nullptr;
    return reinterpret_cast<DialogWindow*>(GetWindowLongPtrA(window, DWLP_USER));
}

bool DialogWindow::Translate(MSG& message)
{
    // PreTranslate runs first so the keys it takes never reach IsDialogMessageA; AfterMessage runs
    // whether or not the message was handled, once window_ is checked, since handling may have
    // destroyed the window.
    const bool handled = PreTranslate(message) || IsDialogMessageA(window_, &message);
    if (window_ && parts_.keys) parts_.keys->AfterMessage(window_, message, Item(parts_.keys->DefaultButton()));
    // toldFocus_ limits OnFocusMoved to one call per change, including changes the program made.
    if (HWND focus = GetFocus(); window_ && focus != toldFocus_ && focus && IsChild(window_, focus)) {
        toldFocus_ = focus;
        OnFocusMoved(focus);
    }
    return handled;
}

bool DialogWindow::PreTranslate(const MSG& message)
{
    return parts_.keys && parts_.keys->PreTranslate(window_, message);
}

bool DialogWindow::CreateCentred(const WindowFrame& frame, HWND owner)
{
    // WS_EX_CONTROLPARENT lets Tab and mnemonics reach controls inside panels; AdjustWindowRectEx
    // uses the same extended style.
    const DWORD exStyle = WS_EX_CONTROLPARENT;
    if (frame.className) RegisterDialogClass(frame.className, frame.icon);
    // WS_VISIBLE is removed so the window stays hidden until Present shows it.
    if (!CreateFromTemplate(frame.style & ~WS_VISIBLE, exStyle, owner, this, Procedure, frame.className))
        return false;
    SetWindowTextA(window_, frame.caption);
    if (frame.icon) {
        // Both icon sizes are kept in members so they stay alive while the window uses them.
        bigIcon_.Reset(static_cast<HICON>(LoadImageA(Instance(), MAKEINTRESOURCEA(frame.icon), IMAGE_ICON,
                                                     GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0)));
        smallIcon_.Reset(static_cast<HICON>(LoadImageA(Instance(), MAKEINTRESOURCEA(frame.icon), IMAGE_ICON,
                                                       GetSystemMetrics(SM_CXSMICON),
                                                       GetSystemMetrics(SM_CYSMICON), 0)));
        SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.Get()));
        SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.Get()));
    }
    if (parts_.skin) parts_.skin->Load();
    // The client size in twips becomes pixels, and AdjustWindowRectEx grows it to the outer size
    // for this style with no menu.
    RECT outer = {0, 0, TwipsToPixelsX(frame.clientWidth), TwipsToPixelsY(frame.clientHeight)};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(window_, GWL_STYLE)), FALSE, exStyle);
    // No larger than the work area: the rows that follow the window's size
    // make up the difference (Build).
    const RECT work = WorkArea();
    const int designWidth = outer.right - outer.left, designHeight = outer.bottom - outer.top;
    const int width = std::min(designWidth, static_cast<int>(work.right - work.left));
    const int height = std::min(designHeight, static_cast<int>(work.bottom - work.top));
    // Zero or negative: a design 700 pixels high on a 600-pixel work area gives height 600 and
    // shrunk_.y = PixelsToTwipsY(-100).
    shrunk_ = {PixelsToTwipsX(width - designWidth), PixelsToTwipsY(height - designHeight)};
    SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // shrunk_ must be set before OnCreate, whose Build calls read it.
    OnCreate();
    // A skinned window places its texts on the picture's places.
    if (window_ && !parts_.skin)
        for (const auto& layout : layouts_) FitTexts(layout);
    // Texts that made it grow may have pushed it past an edge.
    if (window_) KeepInsideWorkArea(window_);
    return window_ != nullptr;
}

HWND DialogWindow::CreatePanel(HWND parent, int id, const RECT& area)
{
    // DS_CONTROL with WS_EX_CONTROLPARENT puts the panel's controls in the parent's Tab order;
    // window_ is already set, so WM_INITDIALOG does not replace it with the panel.
    HWND panel = CreateFromTemplate(WS_CHILD | DS_CONTROL | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, parent, this,
                                    Procedure);
    if (!panel) return nullptr;
    // The template carries no id, so the panel gets its id after creation.
    SetWindowLongPtrA(panel, GWLP_ID, id);
    SetWindowPos(panel, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Kept so the destructor can clear each panel's DWLP_USER.
    panels_.push_back(panel);
    return panel;
}

void DialogWindow::Build(HWND parent, std::span<const ControlRow> table)
{
    // Only tables built straight into the top window are adjusted; panel tables keep their design
    // rows.
    if (parent == window_ && (shrunk_.x || shrunk_.y) && FollowsWindowSize(table)) {
        // Owned through unique_ptr so the rows stay at the same address while resizedTables_ grows
        // and layouts_ keeps viewing them.
        resizedTables_.push_back(
            std::make_unique<std::vector<ControlRow>>(RowsForClientSize(table, shrunk_.x, shrunk_.y)));
        table = *resizedTables_.back();
    }
    BuildControls(parent, table, fonts_);
    layouts_.push_back({parent, table});
}

void DialogWindow::FocusAfterMessage(HWND control)
{
    if (!window_ || !control) return;
    SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

void DialogWindow::SetDefaultButton(int id)
{
    if (parts_.keys) parts_.keys->SetDefaultButton(window_, id, Item(id));
}

INT_PTR CALLBACK DialogWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<DialogWindow*>(lParam);
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        // A panel is created with the same object, and this check keeps window_ on the top window.
        if (!self->window_) self->window_ = window;
        // FALSE stops the dialog manager from setting the focus itself.
        return FALSE;  // the window sets its own focus when it is shown
    }
    auto* self = reinterpret_cast<DialogWindow*>(GetWindowLongPtrA(window, DWLP_USER));
    // Messages after the destructor detached the window, or after WM_DESTROY, reach no handler.
    if (!self || !self->window_) return FALSE;
    return self->Dispatch(window, message, wParam, lParam);
}

INT_PTR DialogWindow::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (INT_PTR result = TRUE; OnMessage(window, message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        // Set while ControlColor asks DefDlgProcA for a themed brush; DefDlgProcA calls this
        // procedure first, and returning FALSE here avoids recursing into ControlColor.
        if (askingSystemColor_) return FALSE;
        return ControlColor(window, message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ERASEBKGND:
        // Only a skinned top window paints its own background; the TRUE result tells the system it
        // is erased.
        if (window != window_ || !parts_.skin) return FALSE;
        parts_.skin->Paint(reinterpret_cast<HDC>(wParam));
        SetWindowLongPtrA(window, DWLP_MSGRESULT, TRUE);
        return TRUE;
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return TRUE;
    // The close box answers as Esc does, at once.
    case WM_CLOSE: OnCommand(IDCANCEL, BN_CLICKED); return TRUE;
    case WM_ACTIVATE:
        if (window != window_ || !parts_.keys) return FALSE;
        if (parts_.keys->Activated(window_, LOWORD(wParam) != WA_INACTIVE))
            PostMessageA(window_, kRestoreFocusMessage, 0, 0);  // after the system's own handling
        return FALSE;
    case kRestoreFocusMessage:
        if (parts_.keys) parts_.keys->RestoreFocus(window_);
        return TRUE;
    case WM_NOTIFY:
        // A dialog procedure's return value only says whether it handled the message, so
        // WM_NOTIFY's answer goes in DWLP_MSGRESULT.
        SetWindowLongPtrA(window, DWLP_MSGRESULT, OnNotify(*reinterpret_cast<const NMHDR*>(lParam)));
        return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (!lParam) return FALSE;
        OnScroll(reinterpret_cast<HWND>(lParam), LOWORD(wParam));
        return TRUE;
    case WM_MOUSEMOVE:
        // The short casts keep negative coordinates negative.
        OnMouseMove(window, {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return FALSE;
    case WM_DESTROY:
        if (window != window_) return FALSE;
        if (parts_.modal) parts_.modal->Release();  // when it goes with its owner
        OnDestroy();
        // Clearing window_ and the tables lets Present make the window again with the same object.
        window_ = nullptr;
        toldFocus_ = nullptr;
        if (parts_.keys) parts_.keys->Forget();
        panels_.clear();
        layouts_.clear();
        resizedTables_.clear();
        return TRUE;
    }
    return FALSE;
}

INT_PTR DialogWindow::ControlColor(HWND window, UINT message, HDC dc, HWND control)
{
    const ControlRow* row = RowOf(layouts_, control);
    // The drop-down list of a combo box is not its child on every Windows; it
    // is the one on screen while its combo box is dropped down.
    if (!row && message == WM_CTLCOLORLISTBOX)
        for (const auto& layout : layouts_)
            for (const auto& candidate : layout.table)
                if (candidate.kind == Kind::Combo &&
                    SendMessageA(FindControl(layout, candidate.id), CB_GETDROPPEDSTATE, 0, 0))
                    row = &candidate;
    // Rows with the system text colour and no transparent option fall through to the dialog's
    // default colours.
    const bool transparent = row && (row->options & kTransparent);
    if (!row || (row->color == kSystemText && !transparent)) return FALSE;
    SetTextColor(dc, row->color == kSystemText ? GetSysColor(COLOR_WINDOWTEXT) : row->color);
    // A panel (a page on a tab strip) with the tab's themed texture: the
    // theme's brush, the text in its own colour on it.
    if (window != window_ && message != WM_CTLCOLOREDIT && message != WM_CTLCOLORLISTBOX &&
        ShowsThemedTexture(window)) {
        askingSystemColor_ = true;
        const INT_PTR brush = DefDlgProcA(window, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
        askingSystemColor_ = false;
        // Set again because the default handling set its own text colour.
        SetTextColor(dc, row->color == kSystemText ? GetSysColor(COLOR_WINDOWTEXT) : row->color);
        SetBkMode(dc, TRANSPARENT);
        return brush;
    }
    // Statics and buttons sit on the button face, while edits and lists sit on the window colour.
    const int background = message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN ? COLOR_BTNFACE : COLOR_WINDOW;
    if (transparent) SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, GetSysColor(background));
    // A label that paints no background of its own leaves whatever lies
    // beneath it, overlapping labels included, as it was.
    if (transparent && row->kind == Kind::Label) return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(background));
}

}  // namespace quorvane
