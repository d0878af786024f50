#include "ui/mouse_press.h"

namespace quorvane {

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
