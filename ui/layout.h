// Windows are described as tables of controls in twips; one routine builds them.
#pragma once

#include <windows.h>

#include <span>

namespace quorvane {

enum class Kind { Label, Button, Option, Frame, Combo, Image, Line };

enum ControlFlags : unsigned {
    kPlain = 0,
    kDarkBlue = 1,    // text colour &H00400000
    kGroupStart = 2,  // starts a tab / option group
    kBorder = 4,      // single line border
};

inline constexpr COLORREF kDarkBlueText = RGB(0, 0, 0x40);

struct ControlLayout {
    int id;
    Kind kind;
    const char* text;
    int left, top, width, height;  // twips, relative to the container
    int container;                  // id of a frame in the same table, or 0 for the parent
    unsigned flags;
    int bitmap;  // resource id, images only
};

// Creates the controls as children of `parent` (frames are not windows of
// their own: what lies in a frame is placed relative to it).
void CreateControls(HWND parent, std::span<const ControlLayout> table);

// A borderless container that forwards commands and notifications to its
// parent and lets dialog keys (Tab, mnemonics) reach its children.
HWND CreatePanel(HWND parent, int id);

// Colours labels, options and edit boxes marked kDarkBlue; call from the
// window procedure of any window that holds such controls.
bool HandleControlColor(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

HFONT DialogFont();

}  // namespace quorvane
