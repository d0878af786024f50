// A press of a mouse button held by a window until its release, as a push
// button holds it.
#pragma once

#include <windows.h>

namespace quorvane {

// The mouse stays with `window` from a button's press until its release.
void BeginPress(HWND window);
// Ends the press; true when the button was released over the window (`at`
// is the release message's lParam).
bool EndPressOver(HWND window, LPARAM at);

}  // namespace quorvane
