#include "ui/message_loop.h"

#include "ui/dialog_window.h"

#include <windows.h>

namespace quorvane {

namespace {

HWND TopLevel(HWND window)
{
    while (window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) window = GetParent(window);
    return window;
}

void Handle(MSG& message)
{
    if (HWND top = TopLevel(message.hwnd)) {
        if (DialogWindow* window = DialogWindow::FromHandle(top)) {
            if (window->Translate(message)) return;
        } else if (IsDialogMessageA(top, &message)) {
            return;
        }
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

}  // namespace

void RunMessageLoop(const std::function<bool()>& done)
{
    MSG message;
    while (!done() && GetMessageA(&message, nullptr, 0, 0) > 0) Handle(message);
}

bool ProcessPendingMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        Handle(message);
    }
    return true;
}

}  // namespace quorvane
