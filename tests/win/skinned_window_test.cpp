// The main window and the splash are pictures first: at the screen's DPI the
// picture covers the whole client area, and what lies on it sits on its
// place in the picture, where a click presses it.
#include "assets/resource.h"
#include "shell/main_window.h"
#include "shell/shell_ids.h"
#include "shell/splash_window.h"
#include "tests/win/keyboard_input.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using namespace shell;

// Pixels of a bitmap or of a screen area, 0x00RRGGBB, top row first.
struct Pixels {
    // The sizes are in pixels, and data holds width * height colours, one row after another.
    int width = 0, height = 0;
    std::vector<std::uint32_t> data;
    // Each row is width entries long, so in a 412-wide picture (3, 2) is entry 2 * 412 + 3 = 827.
    // The caller keeps x and y inside the picture.
    std::uint32_t At(int x, int y) const { return data[static_cast<std::size_t>(y * width + x)]; }
};

// Reads the bitmap as 32-bit BI_RGB, which GetDIBits can give whatever the bitmap's own format is.
Pixels Read(HDC dc, HBITMAP bitmap, int width, int height)
{
    Pixels pixels{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
    BITMAPINFO info = {};
    // The negative height asks for a top-down DIB, so row 0 of data is the top row as Pixels
    // promises.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data.data(), &info, DIB_RGB_COLORS);
    for (auto& pixel : pixels.data) pixel &= 0xFFFFFF;
    return pixels;
}

Pixels PictureOf(int resource)
{
    // Loading it as a DIB section keeps the picture's own pixels, not a copy converted to the
    // screen's format; its size then comes from GetObjectA.
    auto bitmap = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP size = {};
    GetObjectA(bitmap, sizeof size, &size);
    HDC screen = GetDC(nullptr);
    Pixels pixels = Read(screen, bitmap, size.bmWidth, size.bmHeight);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    return pixels;
}

// The window's client area as it is on the screen.
Pixels ClientOnScreen(HWND window)
{
    // The area is copied from the screen itself, so whatever overlaps the window shows up in it;
    // the window must be visible and on top.
    RECT client;
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // The client rectangle starts at (0, 0), so right and bottom are its width and height.
    HBITMAP copy = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, copy);
    BitBlt(memory, 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
    // The copy is selected out of the memory DC before Read, because GetDIBits wants a bitmap that
    // no DC holds.
    SelectObject(memory, old);
    Pixels pixels = Read(memory, copy, client.right, client.bottom);
    DeleteObject(copy);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Shift 0 gives blue, 8 green and 16 red.
int Channel(std::uint32_t color, int shift) { return static_cast<int>((color >> shift) & 0xFF); }

// The screen's DPI; pictures are drawn for 96.
POINT Dpi()
{
    HDC screen = GetDC(nullptr);
    // 96 means no scaling; at 150% both are 144.
    const POINT dpi = {GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
    ReleaseDC(nullptr, screen);
    return dpi;
}

// Whether the colour lies within the colours of the picture's pixels near
// the place that lands on (x, y) when the picture is scaled to the screen's DPI.
bool ShowsPicture(const Pixels& picture, const Pixels& client, int x, int y)
{
    // Maps the client pixel back to the picture: at 144 DPI, x = 300 comes from picture column
    // 200. A place past the picture's edges counts as not showing it.
    const int px = x * 96 / Dpi().x, py = y * 96 / Dpi().y;
    if (px >= picture.width || py >= picture.height) return false;
    const std::uint32_t shown = client.At(x, y);
    // For each channel the shown value must lie within the lowest and highest values of the 5 x 5
    // picture pixels around that place, widened by 24. Scaling blends neighbours, so a red
    // 100..140 neighbourhood accepts 160 and rejects 170.
    for (int shift : {0, 8, 16}) {
        int low = 255, high = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                // Clamping repeats the edge pixels near the picture's borders.
                const int sx = std::clamp(px + dx, 0, picture.width - 1), sy = std::clamp(py + dy, 0, picture.height - 1);
                low = std::min(low, Channel(picture.At(sx, sy), shift));
                high = std::max(high, Channel(picture.At(sx, sy), shift));
            }
        if (Channel(shown, shift) < low - 24 || Channel(shown, shift) > high + 24) return false;
    }
    return true;
}

// Samples a grid over the client area, its last row and column included,
// wherever no control lies over the picture.
void ExpectPictureCovers(HWND window, int resource, const char* name)
{
    const Pixels picture = PictureOf(resource);
    const Pixels client = ClientOnScreen(window);
    ASSERT_GT(client.width, 0) << name;
    int sampled = 0;
    std::string misses;
    // 17 rows by 25 columns make 425 points; column 24 and row 16 land exactly on width - 1 and
    // height - 1.
    for (int row = 0; row <= 16; ++row)
        for (int column = 0; column <= 24; ++column) {
            const int x = column * (client.width - 1) / 24, y = row * (client.height - 1) / 16;
            // ChildWindowFromPointEx takes client coordinates and returns the window itself only
            // where no visible, non-transparent child covers the point.
            if (ChildWindowFromPointEx(window, {x, y}, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT) != window) continue;
            ++sampled;
            if (!ShowsPicture(picture, client, x, y))
                misses += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
        }
    // Needing over 100 free points keeps the test from passing when children hide most of the
    // window.
    EXPECT_GT(sampled, 100) << name;
    // Every failing point is gathered into one message, not reported one by one.
    EXPECT_EQ(misses, "") << name << ": the picture does not show at these points of " << client.width << "x"
                          << client.height;
}

// A control's place in the picture, in the picture's pixels.
struct PicturePlace {
    int id;
    RECT place;  // left, top, right, bottom
};

// A point of the picture where it lands on the screen's DPI.
POINT Scaled(LONG x, LONG y) { return {MulDiv(x, Dpi().x, 96), MulDiv(y, Dpi().y, 96)}; }

// GetWindowRect gives screen coordinates; mapping both corners turns them into the dialog's client
// coordinates. Each side may be off by 2 pixels for rounding, and side 0 to 3 are left, top, right
// and bottom.
void ExpectOnTheirPlaces(const DialogWindow& window, std::span<const PicturePlace> places)
{
    for (const auto& [id, place] : places) {
        RECT actual;
        GetWindowRect(window.Item(id), &actual);
        MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&actual), 2);
        const POINT topLeft = Scaled(place.left, place.top), bottomRight = Scaled(place.right, place.bottom);
        const LONG expected[] = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
        const LONG found[] = {actual.left, actual.top, actual.right, actual.bottom};
        for (int side = 0; side < 4; ++side) EXPECT_NEAR(found[side], expected[side], 2) << id << " side " << side;
    }
}

// One object serves as all three interfaces the main window needs and counts what the buttons ask
// for; the notification area calls only report success.
class RecordingShell final : public MainWindowHost, public PageOpener, public NotificationArea {
public:
    int optimizerOpened = 0;
    int aboutShown = 0;
    std::vector<std::string> pages;
    void OpenOptimizer() override { ++optimizerOpened; }
    void ShowAbout() override { ++aboutShown; }
    void EndProgram() override {}
    // The page name is recorded, and 0 is returned whatever the page.
    long Open(HWND, const std::string& page) override
    {
        pages.push_back(page);
        return 0;
    }
    bool Add(const NOTIFYICONDATAA&) override { return true; }
    bool Remove(const NOTIFYICONDATAA&) override { return true; }
};

void ClickAt(POINT screen)
{
    INPUT inputs[3] = {};
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    for (auto& input : inputs) {
        input.type = INPUT_MOUSE;
        // Absolute input spans 0..65535 over the primary screen. Adding half a step aims at the
        // middle of the pixel so rounding does not land on its neighbour: on a 1920-wide screen
        // that adds 65536 / 1920 / 2 = 17.
        input.mi.dx = MulDiv(screen.x, 65536, width) + 65536 / width / 2;
        input.mi.dy = MulDiv(screen.y, 65536, height) + 65536 / height / 2;
        input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE;
    }
    // All three events share the point: a move there, then a left press and release.
    inputs[0].mi.dwFlags |= MOUSEEVENTF_MOVE;
    inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendInput(3, inputs, sizeof(INPUT));
}

// Places in the 412 x 148 picture of the main window.
constexpr PicturePlace kMainPlaces[] = {
    {kOptimizerButton, {224, 24, 404, 62}}, {kSpeedTestButton, {224, 64, 404, 102}},
    {kAboutButton, {224, 104, 296, 142}},   {kHelpButton, {332, 104, 404, 142}},
    {kMinimizeButton, {373, 2, 391, 13}},   {kCloseButton, {392, 2, 410, 13}},
    {kLogo, {8, 24, 212, 109}},             {kVersionLabel, {136, 89, 201, 106}},
    {kLegalLabel, {8, 120, 209, 137}},
};

TEST(SkinnedWindow, TheMainWindowsPictureCoversItAndItsButtonsSitOnTheirPlaces)
{
    InitCommonControls();
    RecordingShell shell;
    MainWindow window(shell, shell, shell);
    window.Create();
    window.Show();
    // The window must have painted before its pixels are read from the screen.
    test::Settle();
    ASSERT_TRUE(IsWindowVisible(window.Handle()));
    ExpectPictureCovers(window.Handle(), IDB_SKIN, "main window");
    ExpectOnTheirPlaces(window, kMainPlaces);
}

TEST(SkinnedWindow, AClickOnEachPictureButtonsPlacePressesIt)
{
    InitCommonControls();
    RecordingShell shell;
    MainWindow window(shell, shell, shell);
    window.Create();
    // What each press does, counted after it: optimizer, About, pages, window shown.
    const struct {
        int id;
        int optimizer, about;
        std::size_t pages;
        bool shown;
    } presses[] = {
        {kOptimizerButton, 1, 0, 0, false}, {kSpeedTestButton, 1, 0, 1, true}, {kAboutButton, 1, 1, 1, true},
        {kHelpButton, 1, 1, 2, true},       {kMinimizeButton, 1, 1, 2, false},
    };
    // The expected counts are running totals, so the presses must happen in the table's order.
    // Showing the window and bringing it forward each time brings it back after a press that hid
    // it, so the click lands on it and not on what lies behind.
    for (const auto& press : presses) {
        window.Show();
        SetForegroundWindow(window.Handle());
        test::Settle();
        const PicturePlace* place = nullptr;
        for (const auto& candidate : kMainPlaces)
            if (candidate.id == press.id) place = &candidate;
        ASSERT_TRUE(place);
        // The middle of the place in picture pixels, scaled to the DPI and then moved to screen
        // coordinates for ClickAt.
        POINT middle = Scaled((place->place.left + place->place.right) / 2, (place->place.top + place->place.bottom) / 2);
        ClientToScreen(window.Handle(), &middle);
        ClickAt(middle);
        test::Settle();
        EXPECT_EQ(shell.optimizerOpened, press.optimizer) << press.id;
        EXPECT_EQ(shell.aboutShown, press.about) << press.id;
        EXPECT_EQ(shell.pages.size(), press.pages) << press.id;
        EXPECT_EQ(IsWindowVisible(window.Handle()) != FALSE, press.shown) << press.id;
    }
}

TEST(SkinnedWindow, TheSplashsPictureCoversItAndTheVersionSitsOnItsPlace)
{
    SplashWindow splash;
    splash.Show();
    test::Settle();
    ExpectPictureCovers(splash.Handle(), IDB_SPLASH, "splash");
    // The splash checks only its version label, at its place in the splash picture.
    const PicturePlace places[] = {{kSplashVersionLabel, {192, 99, 289, 116}}};
    ExpectOnTheirPlaces(splash, places);
}

}  // namespace
}  // namespace quorvane
