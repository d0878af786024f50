#include "ui/message_loop.h"

#include <windows.h>

namespace quorvane {

namespace {

HWND TopLevel(HWND window)
{
    while (window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) window = GetParent(window);
    return window;
}

}  // namespace

void RunMessageLoop(const std::function<bool()>& done)
{
    MSG message;
    while (!done() && GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (HWND top = TopLevel(message.hwnd); top && IsDialogMessageA(top, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace quorvane
