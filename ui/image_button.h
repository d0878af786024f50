// A button drawn as a picture: a normal picture and a second one (pressed or
// lit), switched on mouse events by the rules of image_button_rules.h. It
// holds the mouse while a button is down and reports a click (BN_CLICKED) only
// when the button comes up over it. From the keyboard it is a tab stop with a
// focus mark; Enter and Space press it.
#pragma once

#include "ui/image_button_rules.h"

#include <windows.h>

namespace quorvane {

inline constexpr char kImageButtonClass[] = "QuorvaneImageButton";
// Sent to the parent in WM_COMMAND whenever the mouse moves over the button.
inline constexpr WORD kImageButtonHovered = 0x4001;

void RegisterImageButtonClass();
void SetImageButtonPictures(HWND button, int normalBitmap, int secondBitmap, ButtonStyle style);
// Applies one mouse event of the rules and repaints when the face changes.
void ApplyButtonEvent(HWND button, ButtonEvent event);
ButtonFace ImageButtonFace(HWND button);

}  // namespace quorvane
