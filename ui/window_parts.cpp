#include "ui/window_parts.h"

namespace quorvane {

HWND CreateToolTips(HWND owner)
{
    return CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
}

TTTOOLINFOA ToolRecord(HWND window, UINT_PTR id, UINT flags)
{
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;  // understood by every comctl32
    tool.uFlags = flags;
    tool.hwnd = window;
    tool.uId = id;
    return tool;
}

void PutToolTip(HWND tips, TTTOOLINFOA tool, const char* text)
{
    if (!tips) return;
    TTTOOLINFOA existing = tool;
    const bool known = SendMessageA(tips, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&existing)) != 0;
    tool.lpszText = const_cast<char*>(text);
    if (!known) {
        tool.uFlags |= TTF_SUBCLASS;
        SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        return;
    }
    SendMessageA(tips, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    if (!(tool.uFlags & TTF_IDISHWND)) SendMessageA(tips, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&tool));
}

namespace {

FARPROC ThemeFunction(const char* name)
{
    HMODULE theme = GetModuleHandleA("uxtheme.dll");
    return theme ? GetProcAddress(theme, name) : nullptr;
}

}  // namespace

void TakeTabBackground(HWND page)
{
    using Enable = HRESULT(WINAPI*)(HWND, DWORD);
    constexpr DWORD kEnableTab = 6;  // ETDT_ENABLE | ETDT_USETABTEXTURE
    if (auto enable = reinterpret_cast<Enable>(reinterpret_cast<void*>(ThemeFunction("EnableThemeDialogTexture"))))
        enable(page, kEnableTab);
}

bool ShowsThemedTexture(HWND window)
{
    using Ask = BOOL(WINAPI*)(HWND);
    using AskThemed = BOOL(WINAPI*)();
    auto themed = reinterpret_cast<AskThemed>(reinterpret_cast<void*>(ThemeFunction("IsAppThemed")));
    auto textured = reinterpret_cast<Ask>(reinterpret_cast<void*>(ThemeFunction("IsThemeDialogTextureEnabled")));
    return themed && textured && themed() && textured(window);
}

RECT WorkArea()
{
    RECT work;
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return work;
}

void KeepInsideWorkArea(HWND window)
{
    const RECT work = WorkArea();
    RECT place;
    GetWindowRect(window, &place);
    auto inside = [](LONG start, LONG end, LONG low, LONG high) {
        if (end > high) start -= end - high;
        return start < low ? low : start;
    };
    const LONG left = inside(place.left, place.right, work.left, work.right);
    const LONG top = inside(place.top, place.bottom, work.top, work.bottom);
    if (left != place.left || top != place.top)
        SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void BeginPress(HWND window) { SetCapture(window); }

bool EndPressOver(HWND window, LPARAM at)
{
    if (GetCapture() == window) ReleaseCapture();
    RECT client;
    GetClientRect(window, &client);
    const POINT point = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    return PtInRect(&client, point) != FALSE;
}

}  // namespace quorvane
