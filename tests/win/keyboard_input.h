// Real key presses and clicks through the system's input queue, and a wait
// until the program's own message loop has handled what they caused.
#pragma once

#include "ui/message_loop.h"

#include <windows.h>

#include <vector>

namespace quorvane::test {

inline bool ExtendedKey(WORD key)
{
    switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: return true;
    }
    return false;
}

// Presses the keys in order and lets go of them in reverse, as one chord.
inline void Press(const std::vector<WORD>& keys)
{
    std::vector<INPUT> inputs;
    auto add = [&](WORD key, DWORD flags) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, 0));
        input.ki.dwFlags = flags | (ExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
        inputs.push_back(input);
    };
    for (WORD key : keys) add(key, 0);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) add(*key, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A real left click at a point of the screen: the pointer moves there, the
// button goes down and up.
inline void ClickAt(POINT point)
{
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (auto& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(point.x, 65536, width) + 1;  // the middle of the pixel, not its edge
        input.mi.dy = MulDiv(point.y, 65536, height) + 1;
        input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    }
    inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendInput(3, inputs, sizeof(INPUT));
}

// A real click in the middle of a control.
inline void ClickOn(HWND control)
{
    RECT area;
    GetWindowRect(control, &area);
    ClickAt({(area.left + area.right) / 2, (area.top + area.bottom) / 2});
}

// Handles messages until none but timers has come for a short while.
inline void Settle()
{
    constexpr UINT kSystemTimer = 0x118;
    DWORD quietSince = GetTickCount();
    const DWORD start = quietSince;
    while (GetTickCount() - quietSince < 120 && GetTickCount() - start < 3000) {
        MSG peeked;
        if (PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE)) {
            // The caret's blinking never stops; it is not news.
            if (peeked.message != WM_TIMER && peeked.message != kSystemTimer) quietSince = GetTickCount();
            ProcessPendingMessages();
        } else {
            Sleep(10);
        }
    }
}

}  // namespace quorvane::test
