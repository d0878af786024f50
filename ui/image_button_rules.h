// Which picture an image button shows after each mouse event. No window code,
// so the rules run in tests.
#pragma once

namespace quorvane {

enum class ButtonFace { Normal, Second };

// Large buttons show their pressed picture while the mouse button is down;
// title-strip buttons light up under the mouse.
enum class ButtonStyle { Pressable, Lit };

enum class ButtonEvent {
    MouseMoveOverThis,        // also every move while this button holds the mouse
    MouseMoveOverOther,       // over the other title-strip button
    MouseMoveOverBackground,  // over the bare window
    MouseDown,
    MouseUp,
};

constexpr ButtonFace NextFace(ButtonStyle style, ButtonFace face, ButtonEvent event)
{
    if (style == ButtonStyle::Pressable) {
        switch (event) {
        case ButtonEvent::MouseDown: return ButtonFace::Second;
        case ButtonEvent::MouseUp: return ButtonFace::Normal;
        default: return face;
        }
    }
    switch (event) {
    case ButtonEvent::MouseMoveOverThis:
    case ButtonEvent::MouseUp: return ButtonFace::Second;
    case ButtonEvent::MouseMoveOverOther:
    case ButtonEvent::MouseMoveOverBackground:
    case ButtonEvent::MouseDown: return ButtonFace::Normal;
    }
    return face;
}

}  // namespace quorvane
