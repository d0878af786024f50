// Pictures drawn to fill an area, the same way in every window.
#pragma once

#include <windows.h>

namespace quorvane {

// Draws the whole bitmap stretched over `area`. At its own size it is copied
// as it is; scaled, it is smoothed where the system can (HALFTONE, Windows NT
// and later) and kept crisp where it cannot (COLORONCOLOR on 95, 98 and Me).
void DrawPicture(HDC dc, HBITMAP picture, const RECT& area);

}  // namespace quorvane
