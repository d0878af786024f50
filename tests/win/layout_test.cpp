// The layout builder: every kind of row becomes the control it describes.
#include "ui/dialog_window.h"
#include "ui/twips.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>

namespace quorvane {
namespace {

enum : int { kFrame = 1, kInner, kOption, kCheck, kText, kDigits, kSlider, kArrows, kLabel, kOutside };

constexpr FontSpec kBold = {"MS Sans Serif", 8, true};

constexpr ControlSpec kEveryKind[] = {
    {kFrame, Kind::Frame, "Frame", 120, 120, 3000, 2000},
    {kInner, Kind::Frame, "Inner", 120, 240, 2700, 1500, kFrame},
    {kOption, Kind::Option, "Option", 120, 240, 1500, 255, kInner, kDarkBlue, kGroupStart | kChecked},
    {kCheck, Kind::CheckBox, "Check", 120, 600, 1500, 255, kInner, kSystemText, kChecked, "A tip"},
    {kText, Kind::TextBox, "1500", 120, 1500, 900, 285, kFrame, kSystemText, kRightAligned},
    {kDigits, Kind::TextBox, "64", 1200, 1500, 900, 285, kFrame, kSystemText, kDigitsOnly | kDisabled},
    {kSlider, Kind::Trackbar, "", 3300, 120, 2000, 450, 0, kSystemText, kNone},
    {kArrows, Kind::UpDown, "", 3300, 700, 255, 285},
    {kLabel, Kind::Label, "Bold", 3300, 1200, 1500, 255, 0, kSystemText, kNone, nullptr, &kBold},
    {kOutside, Kind::Button, "Outside", 3300, 1600, 1500, 375},
};

class TestWindow final : public DialogWindow {
public:
    void Show() { CreateCentred({"Layout", WS_POPUP | WS_CAPTION, 6000, 2500}); }
    void EnableFrame(bool enabled) { quorvane::EnableFrame(Layouts().front(), kFrame, enabled); }

private:
    void OnCreate() override { Build(Handle(), kEveryKind); }
};

std::string ClassOf(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

TEST(Layout, EveryKindOfRowBecomesItsControl)
{
    InitCommonControls();
    TestWindow window;
    window.Show();
    ASSERT_TRUE(window.Handle());
    const struct {
        int id;
        const char* className;
        LONG styleBits;  // must all be set
        bool enabled;
        bool checked;
    } cases[] = {
        {kFrame, "Button", BS_GROUPBOX, true, false},
        {kOption, "Button", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, true, true},
        {kCheck, "Button", BS_AUTOCHECKBOX | WS_TABSTOP, true, true},
        {kText, "Edit", ES_RIGHT | WS_TABSTOP, true, false},
        {kDigits, "Edit", ES_NUMBER, false, false},
        {kSlider, TRACKBAR_CLASSA, WS_TABSTOP, true, false},
        {kArrows, UPDOWN_CLASSA, UDS_ARROWKEYS, true, false},
        {kLabel, "Static", SS_NOPREFIX, true, false},
    };
    for (const auto& c : cases) {
        HWND control = window.Item(c.id);
        ASSERT_TRUE(control) << c.id;
        EXPECT_EQ(lstrcmpiA(ClassOf(control).c_str(), c.className), 0) << c.id << " is " << ClassOf(control);
        EXPECT_EQ(GetWindowLongA(control, GWL_STYLE) & c.styleBits, c.styleBits) << c.id;
        EXPECT_EQ(IsWindowEnabled(control) != FALSE, c.enabled) << c.id;
        EXPECT_EQ(SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED, c.checked) << c.id;
    }

    // Rows in frames, frames in frames: positions add up.
    RECT option;
    GetWindowRect(window.Item(kOption), &option);
    MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&option), 2);
    EXPECT_NEAR(PixelsToTwipsX(option.left), 120 + 120 + 120, 15);
    EXPECT_NEAR(PixelsToTwipsY(option.top), 120 + 240 + 240, 15);

    // A row's own font, made for it.
    LOGFONTA font = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(window.Item(kLabel), WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
}

TEST(Layout, AFrameIsDisabledWithEverythingInIt)
{
    TestWindow window;
    window.Show();
    window.EnableFrame(false);
    for (int id : {kFrame, kInner, kOption, kCheck, kText, kDigits})
        EXPECT_FALSE(IsWindowEnabled(window.Item(id))) << id;
    EXPECT_TRUE(IsWindowEnabled(window.Item(kOutside)));
    window.EnableFrame(true);
    for (int id : {kFrame, kInner, kOption, kCheck, kText, kDigits})
        EXPECT_TRUE(IsWindowEnabled(window.Item(id))) << id;
}

TEST(Layout, ARowsToolTipIsOnItsControl)
{
    TestWindow window;
    window.Show();
    HWND tips = FindWindowExA(nullptr, nullptr, TOOLTIPS_CLASSA, nullptr);
    // The tool tip window is owned by the dialog; find the one for this window.
    while (tips && GetWindow(tips, GW_OWNER) != window.Handle())
        tips = FindWindowExA(nullptr, tips, TOOLTIPS_CLASSA, nullptr);
    ASSERT_TRUE(tips);
    char text[64] = {};
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = window.Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(window.Item(kCheck));
    tool.lpszText = text;
    SendMessageA(tips, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, "A tip");
}

}  // namespace
}  // namespace quorvane
