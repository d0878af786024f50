#include "ui/dialog_window.h"

#include "ui/picture.h"
#include "ui/twips.h"
#include "ui/window_parts.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace quorvane {

namespace {

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

constexpr UINT kRestoreFocusMessage = WM_APP + 0x51;

// An empty in-memory template: the controls come from the layout tables and
// the size from twips, so no dialog units are involved. Its strings are
// UTF-16, whichever API reads it.
HWND CreateFromTemplate(DWORD style, DWORD exStyle, HWND parent, DialogWindow* owner, DLGPROC procedure,
                        const char* className = nullptr)
{
    static_assert(sizeof(DLGTEMPLATE) == 18, "DLGTEMPLATE must be packed");
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD));  // the heap keeps it DWORD-aligned
    DLGTEMPLATE header = {};
    header.style = style;
    header.dwExtendedStyle = exStyle;
    std::memcpy(words.data(), &header, sizeof header);
    words.push_back(0);  // no menu
    if (className)
        for (const char* c = className;; ++c) {
            words.push_back(static_cast<WORD>(static_cast<unsigned char>(*c)));
            if (!*c) break;
        }
    else
        words.push_back(0);  // the system's dialog class
    words.push_back(0);      // no title
    return CreateDialogIndirectParamA(Instance(), reinterpret_cast<const DLGTEMPLATE*>(words.data()), parent,
                                      procedure, reinterpret_cast<LPARAM>(owner));
}

// A dialog class of our own is the system's dialog window under another name.
void RegisterDialogClass(const char* name, int icon)
{
    RegisterClassOnce(name, DefDlgProcA, DLGWINDOWEXTRA, nullptr,
                      icon ? LoadIconA(Instance(), MAKEINTRESOURCEA(icon)) : nullptr);
}

char MnemonicOf(HWND control)
{
    char text[256];
    const int length = GetWindowTextA(control, text, sizeof text);
    for (int i = 0; i + 1 < length; ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        ++i;  // "&&" is a literal ampersand
    }
    return 0;
}

// The BS_ type of a button control, or -1 for any other control.
LONG ButtonType(HWND control)
{
    char className[16];
    GetClassNameA(control, className, sizeof className);
    if (lstrcmpiA(className, "Button") != 0) return -1;
    return GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
}

bool TakesMnemonics(HWND control)
{
    const LONG type = ButtonType(control);
    return type >= 0 && type != BS_GROUPBOX;
}

bool IsPushButton(HWND control)
{
    const LONG type = ButtonType(control);
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool IsAutoOption(HWND control) { return ButtonType(control) == BS_AUTORADIOBUTTON; }

bool IsDefaultLook(HWND button) { return (GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON; }

BOOL CALLBACK DrawAsDefaultIfChosen(HWND control, LPARAM chosen)
{
    if (!IsPushButton(control)) return TRUE;
    const bool wanted = control == reinterpret_cast<HWND>(chosen);
    if (wanted == IsDefaultLook(control)) return TRUE;
    const auto style = static_cast<WPARAM>(GetWindowLongA(control, GWL_STYLE) & 0xFFFF & ~BS_TYPEMASK);
    SendMessageA(control, BM_SETSTYLE, style | (wanted ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), TRUE);
    return TRUE;
}

// Children come in Tab order; the focus's place in it is kept too.
struct ChildSearch {
    char letter;
    HWND focus;
    std::vector<std::pair<int, HWND>> matches;  // place in Tab order, control
    int focusOrder = -1;
    int seen = 0;
};

BOOL CALLBACK CollectMnemonic(HWND control, LPARAM data)
{
    auto* search = reinterpret_cast<ChildSearch*>(data);
    const int order = search->seen++;
    if (control == search->focus) search->focusOrder = order;
    if (IsWindowVisible(control) && IsWindowEnabled(control) && TakesMnemonics(control) &&
        MnemonicOf(control) == search->letter)
        search->matches.emplace_back(order, control);
    return TRUE;
}

}  // namespace

DialogWindow::~DialogWindow()
{
    ReleaseModalOwner();
    if (!window_) return;
    HWND window = std::exchange(window_, nullptr);
    for (HWND panel : panels_) SetWindowLongPtrA(panel, DWLP_USER, 0);
    SetWindowLongPtrA(window, DWLP_USER, 0);
    DestroyWindow(window);
}

void DialogWindow::Close()
{
    ReleaseModalOwner();
    if (window_) DestroyWindow(window_);
}

void DialogWindow::ReleaseModalOwner()
{
    if (!modalOwner_) return;
    EnableWindow(modalOwner_, TRUE);
    modalOwner_ = nullptr;
    modal_.reset();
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
    if (!Open()) {
        if (!CreateCentred(frame, showing.owner)) return false;
        shownSinceMade_ = false;
        if (modal && showing.owner) {
            modalOwner_ = showing.owner;
            modal_.emplace();
            EnableWindow(modalOwner_, FALSE);
        }
    }
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    const bool focus = showing.when == FirstFocus::EveryShow || !shownSinceMade_;
    shownSinceMade_ = true;
    if (focus && showing.firstFocus)
        SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(showing.firstFocus)), TRUE);
    return true;
}

HWND DialogWindow::Item(int id) const
{
    if (!window_) return nullptr;
    for (const auto& layout : layouts_)
        if (HWND control = FindControl(layout, id)) return control;
    return GetDlgItem(window_, id);  // made in code, not from a table
}

DialogWindow* DialogWindow::FromHandle(HWND window)
{
    if (!window || GetWindowLongPtrA(window, DWLP_DLGPROC) != reinterpret_cast<LONG_PTR>(&Procedure))
        return nullptr;
    return reinterpret_cast<DialogWindow*>(GetWindowLongPtrA(window, DWLP_USER));
}

bool DialogWindow::Translate(MSG& message)
{
    const bool handled = PreTranslate(message) || IsDialogMessageA(window_, &message);
    if (!window_) return handled;
    // Where the user's keys and clicks leave the focus is where it belongs.
    const bool input = (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) ||
                       (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST);
    if (input) RememberFocus();
    ShowDefaultButton();
    if (HWND focus = GetFocus(); focus != toldFocus_ && focus && IsChild(window_, focus)) {
        toldFocus_ = focus;
        OnFocusMoved(focus);
    }
    return handled;
}

bool DialogWindow::PreTranslate(const MSG& message)
{
    return CycleSharedMnemonic(window_, message) || StepThroughOptionGroup(window_, message);
}

void DialogWindow::RememberFocus()
{
    HWND focus = GetFocus();
    if (focus && IsChild(window_, focus)) lastFocus_ = focus;
}

// Wine's dialog manager loses the focus when the window is activated again
// after a minimise or another window; Windows keeps it. Make both keep it.
void DialogWindow::RestoreFocus()
{
    if (GetActiveWindow() != window_ || !lastFocus_ || GetFocus() == lastFocus_) return;
    if (IsChild(window_, lastFocus_) && IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_))
        SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(lastFocus_), TRUE);
}

bool DialogWindow::CreateCentred(const WindowFrame& frame, HWND owner)
{
    const DWORD exStyle = WS_EX_CONTROLPARENT;
    if (frame.className) RegisterDialogClass(frame.className, frame.icon);
    if (!CreateFromTemplate(frame.style & ~WS_VISIBLE, exStyle, owner, this, Procedure, frame.className))
        return false;
    SetWindowTextA(window_, frame.caption);
    if (frame.icon) {
        bigIcon_.Reset(static_cast<HICON>(LoadImageA(Instance(), MAKEINTRESOURCEA(frame.icon), IMAGE_ICON,
                                                     GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0)));
        smallIcon_.Reset(static_cast<HICON>(LoadImageA(Instance(), MAKEINTRESOURCEA(frame.icon), IMAGE_ICON,
                                                       GetSystemMetrics(SM_CXSMICON),
                                                       GetSystemMetrics(SM_CYSMICON), 0)));
        SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.Get()));
        SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.Get()));
    }
    if (frame.background)
        background_.Reset(static_cast<HBITMAP>(
            LoadImageA(Instance(), MAKEINTRESOURCEA(frame.background), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
    RECT outer = {0, 0, TwipsToPixelsX(frame.clientWidth), TwipsToPixelsY(frame.clientHeight)};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(window_, GWL_STYLE)), FALSE, exStyle);
    // No larger than the work area: the rows that follow the window's size
    // make up the difference (Build).
    const RECT work = WorkArea();
    const int designWidth = outer.right - outer.left, designHeight = outer.bottom - outer.top;
    const int width = std::min(designWidth, static_cast<int>(work.right - work.left));
    const int height = std::min(designHeight, static_cast<int>(work.bottom - work.top));
    shrunk_ = {PixelsToTwipsX(width - designWidth), PixelsToTwipsY(height - designHeight)};
    SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    OnCreate();
    // A skinned window places its texts on the picture's places.
    if (window_ && !background_)
        for (const auto& layout : layouts_) FitTexts(layout);
    // Texts that made it grow may have pushed it past an edge.
    if (window_) KeepInsideWorkArea(window_);
    return window_ != nullptr;
}

HWND DialogWindow::CreatePanel(HWND parent, int id, const RECT& area)
{
    HWND panel = CreateFromTemplate(WS_CHILD | DS_CONTROL | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, parent, this,
                                    Procedure);
    if (!panel) return nullptr;
    SetWindowLongPtrA(panel, GWLP_ID, id);
    SetWindowPos(panel, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    panels_.push_back(panel);
    return panel;
}

void DialogWindow::Build(HWND parent, std::span<const ControlRow> table)
{
    if (parent == window_ && (shrunk_.x || shrunk_.y) && FollowsWindowSize(table)) {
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
    lastFocus_ = control;  // what the window puts back when it is active again
    SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

void DialogWindow::SetDefaultButton(int id)
{
    defaultButton_ = id;
    SendMessageA(window_, DM_SETDEFID, static_cast<WPARAM>(id), 0);
    ShowDefaultButton();
}

// A push button with the focus is drawn as the default, else the window's
// default button is. Wine's dialog manager does not find a default button
// inside a panel, so this keeps the look right on both systems.
void DialogWindow::ShowDefaultButton()
{
    HWND focus = GetFocus();
    HWND chosen = focus && IsChild(window_, focus) && IsPushButton(focus) ? focus : Item(defaultButton_);
    if (chosen == shownDefault_ && (!chosen || IsDefaultLook(chosen))) return;
    shownDefault_ = chosen;
    EnumChildWindows(window_, DrawAsDefaultIfChosen, reinterpret_cast<LPARAM>(chosen));
}

INT_PTR CALLBACK DialogWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<DialogWindow*>(lParam);
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        if (!self->window_) self->window_ = window;
        return FALSE;  // the window sets its own focus when it is shown
    }
    auto* self = reinterpret_cast<DialogWindow*>(GetWindowLongPtrA(window, DWLP_USER));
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
        if (askingSystemColor_) return FALSE;
        return ControlColor(window, message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ERASEBKGND:
        if (window != window_ || !background_) return FALSE;
        PaintBackground(reinterpret_cast<HDC>(wParam));
        SetWindowLongPtrA(window, DWLP_MSGRESULT, TRUE);
        return TRUE;
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return TRUE;
    // The close box answers as Esc does, at once.
    case WM_CLOSE: OnCommand(IDCANCEL, BN_CLICKED); return TRUE;
    case WM_ACTIVATE:
        if (window != window_) return FALSE;
        if (LOWORD(wParam) == WA_INACTIVE) RememberFocus();
        else PostMessageA(window_, kRestoreFocusMessage, 0, 0);  // after the system's own handling
        return FALSE;
    case kRestoreFocusMessage: RestoreFocus(); return TRUE;
    case WM_NOTIFY:
        SetWindowLongPtrA(window, DWLP_MSGRESULT, OnNotify(*reinterpret_cast<const NMHDR*>(lParam)));
        return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (!lParam) return FALSE;
        OnScroll(reinterpret_cast<HWND>(lParam), LOWORD(wParam));
        return TRUE;
    case WM_MOUSEMOVE:
        OnMouseMove(window, {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return FALSE;
    case WM_DESTROY:
        if (window != window_) return FALSE;
        ReleaseModalOwner();  // when it goes with its owner
        OnDestroy();
        window_ = nullptr;
        lastFocus_ = nullptr;
        toldFocus_ = nullptr;
        shownDefault_ = nullptr;
        panels_.clear();
        layouts_.clear();
        resizedTables_.clear();
        return TRUE;
    }
    return FALSE;
}

// The picture's pixels are the design's at 96 DPI: scaled to the screen's
// DPI like the window's twips, from the top-left corner, it covers the client
// area as it does at 96 DPI.
void DialogWindow::PaintBackground(HDC dc) const
{
    BITMAP size;
    if (!GetObjectA(background_.Get(), sizeof size, &size)) return;
    const RECT area = {0, 0, TwipsToPixelsX(size.bmWidth * kTwipsPerDesignPixel),
                       TwipsToPixelsY(size.bmHeight * kTwipsPerDesignPixel)};
    DrawPicture(dc, background_.Get(), area);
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
        SetTextColor(dc, row->color == kSystemText ? GetSysColor(COLOR_WINDOWTEXT) : row->color);
        SetBkMode(dc, TRANSPARENT);
        return brush;
    }
    const int background = message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN ? COLOR_BTNFACE : COLOR_WINDOW;
    if (transparent) SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, GetSysColor(background));
    // A label that paints no background of its own leaves whatever lies
    // beneath it, overlapping labels included, as it was.
    if (transparent && row->kind == Kind::Label) return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(background));
}

bool CycleSharedMnemonic(HWND dialog, const MSG& message)
{
    if (!dialog || message.message != WM_SYSCHAR || !IsChild(dialog, message.hwnd)) return false;
    ChildSearch search{static_cast<char>(std::toupper(static_cast<int>(message.wParam & 0xFF))), GetFocus(), {}, -1};
    EnumChildWindows(dialog, CollectMnemonic, reinterpret_cast<LPARAM>(&search));
    if (search.matches.size() < 2) return false;
    // The first one after the focus, in Tab order, round to the start.
    HWND next = search.matches.front().second;
    for (const auto& [order, control] : search.matches)
        if (order > search.focusOrder) {
            next = control;
            break;
        }
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
    return true;
}

bool StepThroughOptionGroup(HWND dialog, const MSG& message)
{
    if (!dialog || message.message != WM_KEYDOWN) return false;
    const bool back = message.wParam == VK_UP || message.wParam == VK_LEFT;
    if (!back && message.wParam != VK_DOWN && message.wParam != VK_RIGHT) return false;
    HWND focus = GetFocus();
    if (focus != message.hwnd || !IsChild(dialog, focus) || !IsAutoOption(focus)) return false;
    // The group wraps round; disabled and hidden controls are passed over.
    HWND next = focus;
    for (int steps = 0; steps < 256; ++steps) {
        next = GetNextDlgGroupItem(GetParent(focus), next, back);
        if (!next || next == focus || IsAutoOption(next)) break;
    }
    if (!next || next == focus || !IsAutoOption(next)) return false;
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
    if (SendMessageA(next, BM_GETCHECK, 0, 0) != BST_CHECKED) SendMessageA(next, BM_CLICK, 0, 0);
    return true;
}

}  // namespace quorvane
