// Layouts are kept in twips; this is the one place they become pixels.
#pragma once

#include <windows.h>

namespace quorvane {

// 1440 twips to the inch, scaled by the screen's real DPI (15 twips per
// pixel at 96 DPI).
int TwipsToPixelsX(int twips);
// Pictures are drawn for 96 DPI: one of their pixels is this many twips.
inline constexpr int kTwipsPerDesignPixel = 15;
int TwipsToPixelsY(int twips);
// The way back, for what the screen takes off a window's design.
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);

}  // namespace quorvane
