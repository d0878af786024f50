// Layouts are kept in twips; this is the one place they become pixels.
#pragma once

#include <windows.h>

namespace quorvane {

// 1440 twips to the inch, scaled by the screen's real DPI (15 twips per
// pixel at 96 DPI).
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);

}  // namespace quorvane
