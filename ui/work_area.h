// Where windows may lie on the screen.
#pragma once

#include <windows.h>

namespace quorvane {

// The part of the screen windows may take: all of it but the taskbar.
RECT WorkArea();
// Moves a top-level window as little as it takes to lie wholly inside the
// work area; one larger than the work area gets its top left corner.
void KeepInsideWorkArea(HWND window);

}  // namespace quorvane
