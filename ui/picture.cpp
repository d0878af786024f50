#include "ui/picture.h"

#include "core/lz_unpack.h"
#include "platform/handles.h"
#include "ui/twips.h"

#include <vector>

namespace quorvane {

namespace {

// Windows 95, 98 and Me set the top bit of the version.
bool HalftoneAvailable() { return (GetVersion() & 0x80000000u) == 0; }

// Far more than any picture of ours unpacks to; a damaged size asks no more.
constexpr std::uint32_t kLargestPicture = 1u << 20;
constexpr int kLargestSide = 4096;

}  // namespace

// The resource is the picture's unpacked size in 4 bytes, then the packed
// bitmap: its header, palette and rows of 8-bit indices, as a BITMAP resource
// holds them uncompressed.
BitmapHandle UnpackPicture(const std::uint8_t* packed, std::size_t packedSize)
{
    if (!packed || packedSize < 4) return {};
    const std::uint32_t size = packed[0] | packed[1] << 8 | packed[2] << 16 | std::uint32_t{packed[3]} << 24;
    if (size < sizeof(BITMAPINFOHEADER) || size > kLargestPicture) return {};
    std::vector<std::uint8_t> bitmap(size);
    if (!LzUnpack(packed + 4, packedSize - 4, bitmap.data(), size)) return {};

    const auto* info = reinterpret_cast<const BITMAPINFO*>(bitmap.data());
    const BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biSize != sizeof header || header.biWidth < 1 || header.biWidth > kLargestSide || header.biHeight < 1 ||
        header.biHeight > kLargestSide || header.biPlanes != 1 || header.biBitCount != 8 ||
        header.biCompression != BI_RGB || header.biClrUsed < 1 || header.biClrUsed > 256)
        return {};
    const std::uint32_t rowsAt = sizeof header + header.biClrUsed * sizeof(RGBQUAD);
    const std::uint32_t stride = (static_cast<std::uint32_t>(header.biWidth) + 3) & ~3u;
    if (size < rowsAt || size - rowsAt != stride * static_cast<std::uint32_t>(header.biHeight)) return {};

    WindowDc screen(nullptr);
    BitmapHandle picture(CreateDIBitmap(screen.Get(), &header, CBM_INIT, bitmap.data() + rowsAt, info, DIB_RGB_COLORS));
    return picture;
}

BitmapHandle LoadPicture(int id)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), RT_RCDATA);
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    if (!loaded) return {};
    return UnpackPicture(static_cast<const std::uint8_t*>(LockResource(loaded)), SizeofResource(module, resource));
}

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
    picture_ = LoadPicture(id_);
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
