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
