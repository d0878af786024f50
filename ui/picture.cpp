#include "ui/picture.h"

#include "ui/handles.h"

namespace quorvane {

namespace {

// Windows 95, 98 and Me set the top bit of the version.
bool HalftoneAvailable() { return (GetVersion() & 0x80000000u) == 0; }

}  // namespace

void DrawPicture(HDC dc, HBITMAP picture, const RECT& area)
{
    BITMAP size;
    if (!picture || !GetObjectA(picture, sizeof size, &size)) return;
    MemoryDcHandle source(CreateCompatibleDC(dc));
    Selection selected(source.Get(), picture);
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width == size.bmWidth && height == size.bmHeight) {
        BitBlt(dc, area.left, area.top, width, height, source.Get(), 0, 0, SRCCOPY);
        return;
    }
    if (HalftoneAvailable()) {
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);  // HALFTONE needs it set after the mode
    } else {
        SetStretchBltMode(dc, COLORONCOLOR);
    }
    StretchBlt(dc, area.left, area.top, width, height, source.Get(), 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
}

}  // namespace quorvane
