// The test prefix has the fonts Wine draws dialogs with (scripts/wine_fonts.sh);
// without them every face below comes out as the wider DejaVu Sans.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

// The family a face request really gets: the outline font's own family name,
// or the face of a bitmap font.
std::string FamilyDrawnFor(const char* face)
{
    HDC screen = GetDC(nullptr);
    HFONT font = CreateFontA(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                             face);
    HGDIOBJ previous = SelectObject(screen, font);
    std::string family;
    if (const UINT size = GetOutlineTextMetricsA(screen, 0, nullptr)) {
        std::vector<char> buffer(size);
        auto* metrics = reinterpret_cast<OUTLINETEXTMETRICA*>(buffer.data());
        if (GetOutlineTextMetricsA(screen, size, metrics))
            family = buffer.data() + reinterpret_cast<std::size_t>(metrics->otmpFamilyName);
    } else {
        char name[LF_FACESIZE] = {};
        GetTextFaceA(screen, sizeof name, name);
        family = name;
    }
    SelectObject(screen, previous);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return family;
}

TEST(WineFonts, DialogFacesGetTheirOwnFonts)
{
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"MS Shell Dlg", "Tahoma"},
        {"Tahoma", "Tahoma"},
        {"MS Sans Serif", "MS Sans Serif"},
    };
    for (const auto& c : cases) EXPECT_EQ(FamilyDrawnFor(c.face), c.family) << c.face;
}

}  // namespace
