#include "ui/picture.h"

#include "platform/handles.h"
#include "ui/twips.h"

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

void Skin::Load()
{
    picture_.Reset(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id_), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
}

void Skin::Paint(HDC dc) const
{
    BITMAP size;
    if (!GetObjectA(picture_.Get(), sizeof size, &size)) return;
    const RECT area = {0, 0, TwipsToPixelsX(size.bmWidth * kTwipsPerDesignPixel),
                       TwipsToPixelsY(size.bmHeight * kTwipsPerDesignPixel)};
    DrawPicture(dc, picture_.Get(), area);
}

}  // namespace quorvane
