#include "ui/image_button.h"

#include "platform/handles.h"
#include "ui/layout.h"
#include "ui/mouse_press.h"
#include "ui/picture.h"

namespace quorvane {

namespace {

struct ImageButtonState {
    BitmapHandle pictures[2];  // by ButtonFace
    ButtonStyle style = ButtonStyle::Pressable;
    ButtonFace face = ButtonFace::Normal;
    UINT heldBy = 0;  // the mouse-down message while the mouse is held, else 0
};

ImageButtonState* StateOf(HWND button)
{
    return reinterpret_cast<ImageButtonState*>(GetWindowLongPtrA(button, 0));
}

void Notify(HWND button, WORD code)
{
    SendMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), code),
                 reinterpret_cast<LPARAM>(button));
}

void Paint(HWND button, const ImageButtonState& state)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(button, &paint);
    RECT client;
    GetClientRect(button, &client);
    DrawPicture(dc, state.pictures[static_cast<int>(state.face)].Get(), client);
    // The focus mark, unless the system hides it until the keyboard is used.
    const auto uiState = SendMessageA(button, WM_QUERYUISTATE, 0, 0);
    if (GetFocus() == button && !(uiState & UISF_HIDEFOCUS)) {
        InflateRect(&client, -2, -2);
        DrawFocusRect(dc, &client);
    }
    EndPaint(button, &paint);
}

void Click(HWND button) { Notify(button, BN_CLICKED); }

LRESULT CALLBACK ImageButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam)
{
    ImageButtonState* state = StateOf(button);
    switch (message) {
    case WM_NCCREATE: SetWindowLongPtrA(button, 0, reinterpret_cast<LONG_PTR>(new ImageButtonState)); break;
    case WM_NCDESTROY:
        delete state;
        SetWindowLongPtrA(button, 0, 0);
        break;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
        if (state) Paint(button, *state);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (!state->heldBy) {
            state->heldBy = message;
            BeginPress(button);
        }
        ApplyButtonEvent(button, ButtonEvent::MouseDown);
        return 0;
    case WM_MOUSEMOVE:
        ApplyButtonEvent(button, ButtonEvent::MouseMoveOverThis);
        Notify(button, kImageButtonHovered);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        const UINT heldBy = state->heldBy;
        if (!heldBy) return 0;
        state->heldBy = 0;
        const bool over = EndPressOver(button, lParam);
        ApplyButtonEvent(button, ButtonEvent::MouseUp);
        // The left or the right button, pressed and released over the button.
        const bool sameButton = heldBy + 1 == message && message != WM_MBUTTONUP;
        if (sameButton && over) Click(button);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (state) state->heldBy = 0;
        return 0;
    case WM_GETDLGCODE: {
        // Enter presses the button with the focus, as it does a push button.
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) return DLGC_WANTMESSAGE;
        return DLGC_BUTTON;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && !(lParam & (1 << 30))) ApplyButtonEvent(button, ButtonEvent::MouseDown);
        if (wParam == VK_RETURN) Click(button);
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE) {
            ApplyButtonEvent(button, ButtonEvent::MouseUp);
            Click(button);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE: InvalidateRect(button, nullptr, FALSE); break;
    }
    return DefWindowProcA(button, message, wParam, lParam);
}

}  // namespace

void RegisterImageButtonClass() { RegisterClassOnce(kImageButtonClass, ImageButtonProc, sizeof(LONG_PTR), nullptr); }

void SetImageButtonPictures(HWND button, int normalBitmap, int secondBitmap, ButtonStyle style)
{
    ImageButtonState* state = StateOf(button);
    if (!state) return;
    for (int i = 0; i < 2; ++i) {
        const int id = i == 0 ? normalBitmap : (secondBitmap ? secondBitmap : normalBitmap);
        state->pictures[i] = LoadPicture(id);
    }
    state->style = style;
    state->face = ButtonFace::Normal;
    InvalidateRect(button, nullptr, FALSE);
}

void ApplyButtonEvent(HWND button, ButtonEvent event)
{
    ImageButtonState* state = StateOf(button);
    if (!state) return;
    const ButtonFace face = NextFace(state->style, state->face, event);
    if (face == state->face) return;
    state->face = face;
    InvalidateRect(button, nullptr, FALSE);
}

ButtonFace ImageButtonFace(HWND button)
{
    const ImageButtonState* state = StateOf(button);
    return state ? state->face : ButtonFace::Normal;
}

}  // namespace quorvane
