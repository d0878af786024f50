// On Windows XP with visual styles a page on a tab strip takes the tab's
// themed background. The theme library is asked only when it is already
// loaded (by the common controls of XP and later), so Windows 95 to 2000 are
// untouched.
#pragma once

#include <windows.h>

namespace quorvane {

void TakeTabBackground(HWND page);
// True when visual styles are on and the page `window` has not been told to
// do without the theme's texture, which its labels then let through.
bool ShowsThemedTexture(HWND window);

}  // namespace quorvane
