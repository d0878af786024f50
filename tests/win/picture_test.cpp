// Packed pictures show exactly what the uncompressed bitmaps showed, and a
// damaged one gives no bitmap.
#include "assets/lz_pack.h"
#include "assets/resource.h"
#include "ui/picture.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The pixels of a bitmap as 32-bit colours, and its size.
struct Pixels {
    // Sizes in pixels as GetObject reports them; both stay 0 when the bitmap could not be read.
    int width = 0, height = 0;
    // One 32-bit value per pixel, rows from the top down, so the pixel at row r and column c sits
    // at index r * width + c.
    std::vector<std::uint32_t> data;
};

// Converts any bitmap, device-dependent or not, into the same top-down 32-bit layout, so two
// bitmaps made in different formats compare equal exactly when they show the same colours.
Pixels Read(HBITMAP bitmap)
{
    BITMAP size = {};
    // A null handle, or one GetObject cannot describe, gives an empty Pixels, whose size differs
    // from any real picture's.
    if (!bitmap || !GetObjectA(bitmap, sizeof size, &size)) return {};
    Pixels pixels{size.bmWidth, size.bmHeight,
                  std::vector<std::uint32_t>(static_cast<std::size_t>(size.bmWidth * size.bmHeight))};
    BITMAPINFO info = {};
    // The negative height asks GetDIBits for rows top first; 32 bits with BI_RGB means no colour
    // table and one value per pixel.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.bmWidth, -size.bmHeight, 1, 32, BI_RGB};
    // GetDIBits needs a device context to convert a device-dependent bitmap, so the screen's is
    // borrowed and released right after.
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, static_cast<UINT>(size.bmHeight), pixels.data.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Each resource id with the base name of its uncompressed .bmp under QUORVANE_RAW_PICTURES, so
// both loads of one picture can be paired.
const struct {
    int id;
    const char* name;
} kPictures[] = {
    {IDB_PHOTO, "photo"},
    {IDB_BANNER, "banner"},
    {IDB_SKIN, "skin"},
    {IDB_LOGO, "logo"},
    {IDB_SPLASH, "splash"},
    {IDB_OPTIMIZER_NORMAL, "optimizer_normal"},
    {IDB_OPTIMIZER_PRESSED, "optimizer_pressed"},
    {IDB_SPEED_TEST_NORMAL, "speed_test_normal"},
    {IDB_SPEED_TEST_PRESSED, "speed_test_pressed"},
    {IDB_ABOUT_NORMAL, "about_normal"},
    {IDB_ABOUT_PRESSED, "about_pressed"},
    {IDB_HELP_NORMAL, "help_normal"},
    {IDB_HELP_PRESSED, "help_pressed"},
    {IDB_CLOSE_NORMAL, "close_normal"},
    {IDB_CLOSE_LIT, "close_lit"},
    {IDB_MINIMIZE_NORMAL, "minimize_normal"},
    {IDB_MINIMIZE_LIT, "minimize_lit"},
};

// Each picture as the program loaded it before it was packed: LoadImage of
// the uncompressed bitmap the build tool writes with --raw.
TEST(Picture, ShowsEveryPixelOfTheUncompressedBitmap)
{
    for (const auto& picture : kPictures) {
        const std::string file = std::string(QUORVANE_RAW_PICTURES) + "/" + picture.name + ".bmp";
        BitmapHandle unpacked = LoadPicture(picture.id);
        // LR_LOADFROMFILE makes LoadImageA read the string as a file path rather than a resource
        // name; BitmapHandle owns the result.
        BitmapHandle raw(static_cast<HBITMAP>(LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
        // The raw file is checked first, so a missing file is reported with its path.
        ASSERT_TRUE(raw) << file;
        ASSERT_TRUE(unpacked) << picture.name;
        const Pixels expected = Read(raw.Get()), shown = Read(unpacked.Get());
        EXPECT_EQ(shown.width, expected.width) << picture.name;
        EXPECT_EQ(shown.height, expected.height) << picture.name;
        // A whole-vector comparison, reported by the picture's name rather than pixel by pixel.
        EXPECT_TRUE(shown.data == expected.data) << picture.name << ": the pixels differ";
    }
}

TEST(Picture, MakesABitmapLikeTheScreens)
{
    BitmapHandle picture = LoadPicture(IDB_LOGO);
    BITMAP made = {};
    ASSERT_TRUE(GetObjectA(picture.Get(), sizeof made, &made));
    HDC screen = GetDC(nullptr);
    // A device-dependent bitmap takes the screen's format, bits per pixel times planes, as
    // LoadImage without LR_CREATEDIBSECTION gives.
    EXPECT_EQ(made.bmBitsPixel, GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES));
    ReleaseDC(nullptr, screen);
    // A DIB section would have its bits in memory the program can see; a device-dependent bitmap
    // reports none.
    EXPECT_EQ(made.bmBits, nullptr) << "a device-dependent bitmap, as LoadImage made";
}

TEST(Picture, NoneForAMissingResource) { EXPECT_FALSE(LoadPicture(9999)); }

// A small picture's unpacked bytes: header, two colours, 3 x 2 pixels.
Bytes SmallPicture()
{
    // A 40-byte header, two 4-byte colour entries, then two rows of 3 one-byte pixels, each row
    // padded to 4 bytes: 40 + 8 + 8 = 56 bytes, all zero to start.
    Bytes bitmap(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD) + 4 * 2, 0);
    auto& header = *reinterpret_cast<BITMAPINFOHEADER*>(bitmap.data());
    // Fields in order: header size, width 3, height 2 (positive, so rows bottom first), 1 plane, 8
    // bits a pixel, no compression, 8 image bytes, two resolutions of 0, 2 colours used, 0
    // important.
    header = {sizeof header, 3, 2, 1, 8, BI_RGB, 8, 0, 0, 2, 0};
    // RGBQUAD order is blue, green, red, reserved, so offset 40 + 4 + 1 is colour 1's green byte.
    bitmap[sizeof header + 4 + 1] = 0xFF;  // colour 1 is green
    bitmap[sizeof header + 8] = 1;         // one green pixel: the bottom row, stored first, at its left
    return bitmap;
}

// Puts the unpacked size in front of the LzPack stream as four little-endian bytes, the layout
// UnpackPicture takes; 56 becomes 38 00 00 00.
Bytes Packed(const Bytes& bitmap)
{
    const auto size = static_cast<std::uint32_t>(bitmap.size());
    Bytes packed = {std::uint8_t(size), std::uint8_t(size >> 8), std::uint8_t(size >> 16), std::uint8_t(size >> 24)};
    const Bytes stream = LzPack(bitmap);
    packed.insert(packed.end(), stream.begin(), stream.end());
    return packed;
}

TEST(Picture, UnpacksAPictureItIsGiven)
{
    const Bytes packed = Packed(SmallPicture());
    const Pixels pixels = Read(UnpackPicture(packed.data(), packed.size()).Get());
    ASSERT_EQ(pixels.width, 3);
    ASSERT_EQ(pixels.height, 2);
    // Read returns rows top first, so the bottom row of this 3 x 2 picture starts at index 3; in a
    // 32-bit value blue is the low byte, making pure green 0x00FF00 once the top byte is masked
    // off.
    EXPECT_EQ(pixels.data[3] & 0xFFFFFF, 0x00FF00u) << "the bottom row's first pixel";
    // Index 0, the top left, holds colour index 0, whose table entry was left all zero.
    EXPECT_EQ(pixels.data[0] & 0xFFFFFF, 0u);
}

TEST(Picture, NoneForADamagedResource)
{
    // The returned reference points into the vector's buffer and stays valid only while the vector
    // is not resized.
    auto header = [](Bytes& bitmap) -> BITMAPINFOHEADER& { return *reinterpret_cast<BITMAPINFOHEADER*>(bitmap.data()); };
    // Damage to the packed bytes: the last stream byte lost, only three of the four size bytes, a
    // size of 57 for a 56-byte stream, and a top size byte of 0x7F that claims at least 0x7F000000
    // bytes.
    const struct {
        const char* what;
        void (*spoil)(Bytes& packed);
    } cases[] = {
        {"cut short", [](Bytes& packed) { packed.pop_back(); }},
        {"no size", [](Bytes& packed) { packed.resize(3); }},
        {"a size larger than its stream", [](Bytes& packed) { packed[0] += 1; }},
        {"a huge size", [](Bytes& packed) { packed[3] = 0x7F; }},
    };
    for (const auto& c : cases) {
        Bytes packed = Packed(SmallPicture());
        c.spoil(packed);
        EXPECT_FALSE(UnpackPicture(packed.data(), packed.size())) << c.what;
    }
    // Damage to the header alone: a height of 3 needs 12 pixel bytes where 8 follow, a width of 5
    // pads rows to 8 bytes and needs 16, and 3 colours take 12 bytes before 8 pixel bytes where
    // only 16 bytes follow the header.
    const struct {
        const char* what;
        void (*spoil)(BITMAPINFOHEADER& header);
    } headers[] = {
        {"a header of another size", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
        {"no width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
        {"rows top first", [](BITMAPINFOHEADER& h) { h.biHeight = -2; }},
        {"more rows than it holds", [](BITMAPINFOHEADER& h) { h.biHeight = 3; }},
        {"wider than it holds", [](BITMAPINFOHEADER& h) { h.biWidth = 5; }},
        {"24 bits a pixel", [](BITMAPINFOHEADER& h) { h.biBitCount = 24; }},
        {"run-length encoded", [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; }},
        {"more colours than it holds", [](BITMAPINFOHEADER& h) { h.biClrUsed = 3; }},
        {"more than 256 colours", [](BITMAPINFOHEADER& h) { h.biClrUsed = 257; }},
    };
    for (const auto& c : headers) {
        Bytes bitmap = SmallPicture();
        // The header is spoiled before packing, so the size prefix and stream stay consistent and
        // only the header's checks can refuse it.
        c.spoil(header(bitmap));
        const Bytes packed = Packed(bitmap);
        EXPECT_FALSE(UnpackPicture(packed.data(), packed.size())) << c.what;
    }
}

}  // namespace
}  // namespace quorvane
