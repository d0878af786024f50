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

void PauseProcessingMessages(double seconds)
{
    if (!(seconds > 0)) return;
    const double limit = 24.0 * 24 * 3600;  // beyond that a pause means "for ever" anyway
    const auto total = static_cast<DWORD>((seconds < limit ? seconds : limit) * 1000 + 0.5);
    const DWORD start = GetTickCount();  // unsigned differences survive its wrap
    for (;;) {
        if (!ProcessPendingMessages()) return;
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= total) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, total - elapsed, QS_ALLINPUT);
    }
}

}  // namespace quorvane
