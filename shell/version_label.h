// The version text as the splash and the main window show it.
#pragma once

#include "ui/layout.h"
#include "version.h"

namespace quorvane {

inline constexpr FontChoice kVersionFont = {"MS Sans Serif", 8, true};
inline constexpr COLORREF kVersionColor = RGB(0x40, 0x40, 0x40);
// Also what the About dialog adds to the product's name.
inline constexpr char kVersionLabelText[] = "v" QUORVANE_VERSION_TEXT;

}  // namespace quorvane
