#include "ui/tool_tips.h"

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

}  // namespace quorvane
