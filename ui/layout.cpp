#include "ui/layout.h"

#include "ui/twips.h"

namespace quorvane {

namespace {

constexpr char kPanelClass[] = "QuorvanePanel";
constexpr char kImageClass[] = "QuorvaneImage";
constexpr char kLineClass[] = "QuorvaneLine";
// The drop-down part of a combo box is part of its window height.
constexpr int kComboListTwips = 2400;

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT colored = 0;
    if (HandleControlColor(message, wParam, lParam, colored)) return colored;
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY: return SendMessageA(GetParent(window), message, wParam, lParam);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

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
            HDC source = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(source, bitmap);
            SetStretchBltMode(dc, HALFTONE);
            SetBrushOrgEx(dc, 0, 0, nullptr);
            StretchBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
            SelectObject(source, old);
            DeleteDC(source);
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        if (auto bitmap = reinterpret_cast<HBITMAP>(SetWindowLongPtrA(window, 0, 0))) DeleteObject(bitmap);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterClasses()
{
    static bool registered = false;
    if (registered) return;
    registered = true;
    WNDCLASSA windowClass = {};
    windowClass.hInstance = Instance();
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpfnWndProc = PanelProc;
    windowClass.lpszClassName = kPanelClass;
    RegisterClassA(&windowClass);

    windowClass.lpfnWndProc = ImageProc;
    windowClass.cbWndExtra = sizeof(LONG_PTR);
    windowClass.lpszClassName = kImageClass;
    RegisterClassA(&windowClass);

    // A line is a window one pixel thick, filled with the 3-D highlight colour.
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.cbWndExtra = 0;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_3DHILIGHT);
    windowClass.lpszClassName = kLineClass;
    RegisterClassA(&windowClass);
}

struct Style {
    const char* className;
    DWORD style;
};

Style StyleOf(Kind kind)
{
    switch (kind) {
    case Kind::Label: return {"STATIC", SS_LEFT | SS_NOPREFIX};
    case Kind::Button: return {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP};
    case Kind::Option: return {"BUTTON", BS_AUTORADIOBUTTON};
    case Kind::Frame: return {"BUTTON", BS_GROUPBOX};
    case Kind::Combo: return {"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP};
    case Kind::Image: return {kImageClass, 0};
    case Kind::Line: return {kLineClass, 0};
    }
    return {"STATIC", 0};
}

}  // namespace

HFONT DialogFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

void CreateControls(HWND parent, std::span<const ControlLayout> table)
{
    RegisterClasses();
    for (const auto& entry : table) {
        int left = entry.left;
        int top = entry.top;
        for (const auto& frame : table)
            if (entry.container != 0 && frame.id == entry.container) {
                left += frame.left;
                top += frame.top;
            }
        const Style style = StyleOf(entry.kind);
        DWORD windowStyle = WS_CHILD | WS_VISIBLE | style.style;
        if (entry.flags & kGroupStart) windowStyle |= WS_GROUP | WS_TABSTOP;
        if (entry.flags & kBorder) windowStyle |= WS_BORDER;
        const int height = entry.height + (entry.kind == Kind::Combo ? kComboListTwips : 0);
        HWND control = CreateWindowExA(
            0, style.className, entry.text, windowStyle, TwipsToPixelsX(left), TwipsToPixelsY(top),
            entry.width ? TwipsToPixelsX(entry.width) : 1, height ? TwipsToPixelsY(height) : 1, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.id)), Instance(),
            reinterpret_cast<void*>(static_cast<INT_PTR>(entry.bitmap)));
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont()), FALSE);
        if (entry.kind == Kind::Combo) SetWindowTextA(control, entry.text);  // the caption goes to the edit field
        SetWindowLongPtrA(control, GWLP_USERDATA, static_cast<LONG_PTR>(entry.flags));
    }
}

HWND CreatePanel(HWND parent, int id)
{
    RegisterClasses();
    return CreateWindowExA(WS_EX_CONTROLPARENT, kPanelClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
}

bool HandleControlColor(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLOREDIT) return false;
    auto control = reinterpret_cast<HWND>(lParam);
    auto marked = [](HWND window) { return window && (GetWindowLongPtrA(window, GWLP_USERDATA) & kDarkBlue); };
    // A combo box's edit field asks on its own behalf; the mark is on the combo.
    if (!marked(control) && !(message == WM_CTLCOLOREDIT && marked(GetParent(control)))) return false;
    auto dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, kDarkBlueText);
    if (message == WM_CTLCOLOREDIT) {
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    } else {
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    return true;
}

}  // namespace quorvane
