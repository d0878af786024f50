#include "ui/layout.h"

#include "ui/image_button.h"
#include "ui/twips.h"

#include <commctrl.h>

namespace quorvane {

namespace {

constexpr char kImageClass[] = "QuorvaneImage";
constexpr char kIconClass[] = "QuorvaneIcon";
constexpr char kLineClass[] = "QuorvaneLine";
// The drop-down part of a combo box is part of its window height.
constexpr int kComboListTwips = 2400;

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

// Draws its bitmap stretched to the whole client area.
LRESULT CALLBACK ImageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const auto id = reinterpret_cast<INT_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        HANDLE bitmap = LoadImageA(Instance(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR);
        SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(bitmap));
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        auto bitmap = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(window, 0));
        BITMAP info;
        if (bitmap && GetObjectA(bitmap, sizeof info, &info)) {
            RECT client;
            GetClientRect(window, &client);
            MemoryDcHandle source(CreateCompatibleDC(dc));
            Selection selected(source.Get(), bitmap);
            SetStretchBltMode(dc, HALFTONE);
            SetBrushOrgEx(dc, 0, 0, nullptr);
            StretchBlt(dc, 0, 0, client.right, client.bottom, source.Get(), 0, 0, info.bmWidth, info.bmHeight,
                       SRCCOPY);
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY: BitmapHandle(reinterpret_cast<HBITMAP>(SetWindowLongPtrA(window, 0, 0))); return 0;
    // What lies on the picture talks to the window, as if the picture were not there.
    case WM_CTLCOLORSTATIC:
    case WM_COMMAND: return SendMessageA(GetParent(window), message, wParam, lParam);
    // A click (left or right button, pressed and released over the picture)
    // reaches the parent as a button's would.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: SetCapture(window); return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        if (GetCapture() != window) return 0;
        ReleaseCapture();
        RECT client;
        GetClientRect(window, &client);
        const POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (PtInRect(&client, at))
            SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED),
                         reinterpret_cast<LPARAM>(window));
        return 0;
    }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Draws its icon at its own size from the top-left corner, as a picture box
// shows one. Icons loaded by LoadIcon are shared and never destroyed.
LRESULT CALLBACK IconProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const auto id = reinterpret_cast<INT_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(LoadIconA(Instance(), MAKEINTRESOURCEA(id))));
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (auto icon = reinterpret_cast<HICON>(GetWindowLongPtrA(window, 0))) DrawIcon(dc, 0, 0, icon);
        EndPaint(window, &paint);
        return 0;
    }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterControlClasses()
{
    RegisterImageButtonClass();
    RegisterClassOnce(kImageClass, ImageProc, sizeof(LONG_PTR), GetSysColorBrush(COLOR_BTNFACE));
    RegisterClassOnce(kIconClass, IconProc, sizeof(LONG_PTR), GetSysColorBrush(COLOR_BTNFACE));
    // A line is a window one pixel thick, filled with the 3-D highlight colour.
    RegisterClassOnce(kLineClass, DefWindowProcA, 0, GetSysColorBrush(COLOR_3DHILIGHT));
}

struct Style {
    const char* className;
    DWORD style;
    DWORD exStyle = 0;
};

Style StyleOf(const ControlRow& row)
{
    const unsigned options = row.options;
    switch (row.kind) {
    case Kind::Label:
        return {"STATIC", static_cast<DWORD>((options & kCentered ? SS_CENTER : SS_LEFT) |
                                             (options & kMnemonic ? 0u : SS_NOPREFIX))};
    case Kind::Button: return {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP};
    // Only the chosen option of a group is a tab stop (FirstOfGroupWithoutChoice);
    // the button itself moves the stop as the choice changes.
    case Kind::Option: return {"BUTTON", BS_AUTORADIOBUTTON | (options & kChecked ? WS_TABSTOP : 0u)};
    case Kind::CheckBox: return {"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP};
    // Beneath every other control (BuildControls), a frame draws only where none of them lies.
    case Kind::Frame: return {"BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS};
    case Kind::TextBox:
        return {"EDIT",
                ES_AUTOHSCROLL | WS_TABSTOP | (options & kDigitsOnly ? ES_NUMBER : 0u) |
                    (options & kRightAligned ? ES_RIGHT : 0u) | (options & kReadOnly ? ES_READONLY : 0u),
                WS_EX_CLIENTEDGE};
    case Kind::Combo:
        return {"COMBOBOX",
                static_cast<DWORD>((options & kListOnly ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL) |
                                   WS_VSCROLL | WS_TABSTOP)};
    case Kind::Image: return {kImageClass, 0};
    case Kind::Icon: return {kIconClass, 0};
    case Kind::Line: return {kLineClass, 0};
    case Kind::Trackbar:
        return {TRACKBAR_CLASSA, static_cast<DWORD>(TBS_AUTOTICKS | WS_TABSTOP | (options & kVertical ? TBS_VERT : TBS_HORZ))};
    case Kind::UpDown: return {UPDOWN_CLASSA, UDS_ARROWKEYS | UDS_NOTHOUSANDS};
    case Kind::ImageButton: return {kImageButtonClass, WS_TABSTOP};
    case Kind::Link: return {kLinkLabelClass, WS_TABSTOP};
    // Sorting is not offered: the rows' order is the plan's.
    case Kind::ProgressBar: return {PROGRESS_CLASSA, 0};
    case Kind::ListView:
        return {WC_LISTVIEWA, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_TABSTOP,
                WS_EX_CLIENTEDGE};
    }
    return {"STATIC", 0};
}

const ControlRow* Row(std::span<const ControlRow> table, int id)
{
    for (const auto& row : table)
        if (row.id == id) return &row;
    return nullptr;
}

// Until an option of a group is chosen, the group's first one takes the focus.
bool FirstOfGroupWithoutChoice(std::span<const ControlRow> table, std::size_t index)
{
    if (table[index].kind != Kind::Option || !(table[index].options & kGroupStart)) return false;
    for (std::size_t i = index; i < table.size() && (i == index || !(table[i].options & kGroupStart)); ++i)
        if (table[i].kind == Kind::Option && (table[i].options & kChecked)) return false;
    return true;
}

POINT Origin(std::span<const ControlRow> table, const ControlRow& row)
{
    POINT origin = {row.left, row.top};
    for (int container = row.container; container != 0;) {
        const ControlRow* frame = Row(table, container);
        if (!frame) break;
        origin.x += frame->left;
        origin.y += frame->top;
        container = frame->container;
    }
    return origin;
}

void AddToolTip(HWND& toolTips, HWND parent, HWND control, const char* text)
{
    if (!toolTips) {
        toolTips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr, Instance(), nullptr);
    }
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;  // understood by every comctl32
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = parent;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<char*>(text);
    SendMessageA(toolTips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

namespace {

HFONT MakeFont(const FontChoice& wanted)
{
    HDC screen = GetDC(nullptr);
    const int height = -MulDiv(wanted.points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return CreateFontA(height, 0, 0, 0, wanted.bold ? FW_BOLD : FW_NORMAL, FALSE, wanted.underline, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, wanted.face);
}

}  // namespace

// The layouts were drawn for 8-point MS Sans Serif, the classic dialog font of
// every Windows from 95 to XP; Wine's stand-in for the system's dialog font
// (Tahoma) is wider and does not fit every caption.
HFONT DialogFont()
{
    static const FontHandle font(MakeFont({"MS Sans Serif", 8}));
    return font.Get();
}

HFONT FontCache::For(const FontChoice* wanted)
{
    if (!wanted) return DialogFont();
    for (const auto& [known, font] : fonts_)
        if (known == wanted) return font.Get();
    HFONT font = MakeFont(*wanted);
    fonts_.emplace_back(wanted, FontHandle(font));
    return font;
}

void BuildControls(HWND parent, std::span<const ControlRow> table, FontCache& fonts)
{
    RegisterControlClasses();
    HWND toolTips = nullptr;
    for (std::size_t index = 0; index < table.size(); ++index) {
        const ControlRow& row = table[index];
        POINT origin = {TwipsToPixelsX(Origin(table, row).x), TwipsToPixelsY(Origin(table, row).y)};
        HWND owner = parent;
        for (const ControlRow* holder = Row(table, row.container); holder; holder = Row(table, holder->container))
            if (holder->kind == Kind::Image) {
                owner = GetDlgItem(parent, holder->id);
                MapWindowPoints(parent, owner, &origin, 1);
                break;
            }
        const Style style = StyleOf(row);
        DWORD windowStyle = WS_CHILD | WS_VISIBLE | style.style;
        if (FirstOfGroupWithoutChoice(table, index)) windowStyle |= WS_TABSTOP;
        if (row.options & kGroupStart) windowStyle |= WS_GROUP;
        if (row.options & kDisabled) windowStyle |= WS_DISABLED;
        if (row.options & kBorder) windowStyle |= WS_BORDER;
        if (row.options & kClipSiblings) windowStyle |= WS_CLIPSIBLINGS;
        const int height = row.height + (row.kind == Kind::Combo ? kComboListTwips : 0);
        HWND control = CreateWindowExA(
            style.exStyle, style.className, row.text, windowStyle, origin.x, origin.y,
            row.width ? TwipsToPixelsX(row.width) : 1, height ? TwipsToPixelsY(height) : 1, owner,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), Instance(),
            reinterpret_cast<void*>(static_cast<INT_PTR>(row.bitmap)));
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.For(row.font)), FALSE);
        if (row.kind == Kind::Combo) SetWindowTextA(control, row.text);  // the caption goes to the edit field
        if (row.options & kChecked) SendMessageA(control, BM_SETCHECK, BST_CHECKED, 0);
        if (row.kind == Kind::ImageButton)
            SetImageButtonPictures(control, row.bitmap, row.secondBitmap,
                                   row.options & kLights ? ButtonStyle::Lit : ButtonStyle::Pressable);
        if (row.toolTip) AddToolTip(toolTips, parent, control, row.toolTip);
    }
    // Frames take no focus, so this leaves the Tab order as it was.
    for (const auto& row : table)
        if (row.kind == Kind::Frame)
            SetWindowPos(GetDlgItem(parent, row.id), HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HWND FindControl(const BuiltLayout& layout, int id)
{
    if (HWND control = GetDlgItem(layout.parent, id)) return control;
    const ControlRow* row = Row(layout.table, id);
    if (!row || !row->container) return nullptr;
    // On a picture: a child of the picture.
    return GetDlgItem(FindControl(layout, row->container), id);
}

const ControlRow* RowOf(std::span<const BuiltLayout> layouts, HWND control)
{
    // The edit field of a combo box is its child, the drop-down list is owned by it.
    for (HWND candidate : {control, GetParent(control)}) {
        if (!candidate) continue;
        const int id = GetDlgCtrlID(candidate);
        for (const auto& layout : layouts)
            if (FindControl(layout, id) == candidate) return Row(layout.table, id);
    }
    return nullptr;
}

void EnableControls(const BuiltLayout& layout, const std::function<bool(int id)>& ownState)
{
    for (const auto& row : layout.table) {
        bool enabled = ownState(row.id);
        for (const ControlRow* frame = Row(layout.table, row.container); enabled && frame;
             frame = Row(layout.table, frame->container))
            enabled = ownState(frame->id);
        HWND control = FindControl(layout, row.id);
        if ((IsWindowEnabled(control) != FALSE) != enabled) EnableWindow(control, enabled);
    }
}

void RegisterClassOnce(const char* name, WNDPROC procedure, int extraBytes, HBRUSH background, HICON icon)
{
    WNDCLASSA known;
    if (GetClassInfoA(Instance(), name, &known)) return;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.cbWndExtra = extraBytes;
    windowClass.hInstance = Instance();
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
}

}  // namespace quorvane
