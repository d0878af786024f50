// The layout builder: every kind of row becomes the control it describes.
#include "tests/win/twip_places.h"
#include "ui/dialog_window.h"
#include "ui/twips.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// Ids start at 1 so that 0 can mean no parent frame in a row; such rows sit on the window itself.
enum : int {
    kFrame = 1,
    kInner,
    kOption,
    kCheck,
    kText,
    kDigits,
    kSlider,
    kArrows,
    kLabel,
    kOutside,
    kReadOnlyText,
    kFirstOption,
    kChosenOption,
};

constexpr FontChoice kBold = {"MS Sans Serif", 8, true};

// Each row gives id, kind, text, then left, top, width and height in twips, then parent frame,
// colour, flags, tip and font; a row inside a frame is placed relative to that frame.
constexpr ControlRow kEveryKind[] = {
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
    {kReadOnlyText, Kind::TextBox, "7", 3300, 2000, 900, 285, 0, kSystemText, kReadOnly | kClipSiblings},
    {kFirstOption, Kind::Option, "First", 4500, 120, 1200, 255, 0, kSystemText, kGroupStart},
    {kChosenOption, Kind::Option, "Chosen", 4500, 400, 1200, 255, 0, kSystemText, kChecked},
};

class TestWindow final : public DialogWindow {
public:
    // Shows the window; OnCreate then builds every row of kEveryKind on it, and the Enable methods
    // work on the first layout, the one built there.
    void Show() { CreateCentred({"Layout", WS_POPUP | WS_CAPTION, 6000, 2500}); }
    void EnableFrame(bool enabled)
    {
        // Turns off kFrame alone when disabled; every other control's own state stays on, so
        // anything else disabled is disabled through its frame.
        quorvane::EnableControls(Layouts().front(), [enabled](int id) { return enabled || id != kFrame; });
    }
    void EnableControls(const std::function<bool(int)>& ownState)
    {
        quorvane::EnableControls(Layouts().front(), ownState);
    }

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
        // Other style bits may be set as well; only these are required.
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
        {kReadOnlyText, "Edit", ES_READONLY | WS_CLIPSIBLINGS, true, false},
        {kChosenOption, "Button", WS_TABSTOP, true, true},
    };
    for (const auto& c : cases) {
        HWND control = window.Item(c.id);
        ASSERT_TRUE(control) << c.id;
        // Compared without regard to case, since the class name a control reports need not match
        // the case of the name asked for.
        EXPECT_EQ(lstrcmpiA(ClassOf(control).c_str(), c.className), 0) << c.id << " is " << ClassOf(control);
        EXPECT_EQ(GetWindowLongA(control, GWL_STYLE) & c.styleBits, c.styleBits) << c.id;
        EXPECT_EQ(IsWindowEnabled(control) != FALSE, c.enabled) << c.id;
        // Controls that are not buttons are expected to report no check.
        EXPECT_EQ(SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED, c.checked) << c.id;
    }

    // Rows in frames, frames in frames: positions add up.
    RECT option;
    GetWindowRect(window.Item(kOption), &option);
    MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&option), 2);
    // Offsets add up along the nesting: kOption's 120 in kInner, kInner's 120 in kFrame, kFrame's
    // 120 in the window give 360 twips across; 240, 240 and 120 give 600 down.
    EXPECT_NEAR(PixelsToTwipsX(option.left), 120 + 120 + 120, 15);
    EXPECT_NEAR(PixelsToTwipsY(option.top), 120 + 240 + 240, 15);

    // A row's own font, made for it.
    LOGFONTA font = {};
    // The font is the control's own, as handed back by WM_GETFONT; its LOGFONT shows the weight
    // and face from kBold.
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(window.Item(kLabel), WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
}

TEST(Layout, OnlyTheChosenOptionOfAGroupIsATabStop)
{
    TestWindow window;
    window.Show();
    // kFirstOption starts the group but kChosenOption is the checked one, so the tab stop goes to
    // kChosenOption alone.
    EXPECT_FALSE(GetWindowLongA(window.Item(kFirstOption), GWL_STYLE) & WS_TABSTOP)
        << "the group's first option is the stop only while none is chosen";
}

TEST(Layout, FramesLieBeneathEveryOtherControlAndDrawAroundThem)
{
    TestWindow window;
    window.Show();
    bool frameSeen = false;
    // Children are walked from the top of the z-order down; once a frame is seen, each later child
    // must be a frame too.
    for (HWND child = GetWindow(window.Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        const bool frame = id == kFrame || id == kInner;
        EXPECT_FALSE(frameSeen && !frame) << id << " lies beneath a frame";
        frameSeen = frameSeen || frame;
        if (frame) {
            // WS_CLIPSIBLINGS keeps a frame's drawing off the sibling controls that lie over it.
            EXPECT_TRUE(GetWindowLongA(child, GWL_STYLE) & WS_CLIPSIBLINGS) << id;
        }
    }
    EXPECT_TRUE(frameSeen);
    // Frames take no focus, so the Tab order is the table's.
    EXPECT_EQ(GetNextDlgTabItem(window.Handle(), window.Item(kOption), FALSE), window.Item(kCheck));
}

TEST(Layout, AControlIsEnabledWhenItAndEveryFrameAroundItAre)
{
    TestWindow window;
    window.Show();
    const struct {
        const char* name;
        std::function<bool(int)> own;
        std::vector<int> disabled;
    } cases[] = {
        {"inner frame off", [](int id) { return id != kInner; }, {kInner, kOption, kCheck}},
        {"outer frame off, inner on", [](int id) { return id != kFrame; },
         {kFrame, kInner, kOption, kCheck, kText, kDigits}},
        {"all frames on, one control off", [](int id) { return id != kCheck; }, {kCheck}},
        {"all on", [](int) { return true; }, {}},
    };
    for (const auto& c : cases) {
        // The cases run in turn on one window, so each must set every control afresh. In the last
        // case kDigits is expected to be enabled, though its row carries kDisabled: after
        // EnableControls the predicate and the frames decide.
        window.EnableControls(c.own);
        std::vector<int> disabled;
        // Ids are gathered in table order, so the comparison depends on order as well as on which
        // ids are disabled.
        for (const auto& row : kEveryKind)
            if (!IsWindowEnabled(window.Item(row.id))) disabled.push_back(row.id);
        EXPECT_EQ(disabled, c.disabled) << c.name;
    }
}

TEST(Layout, AFrameIsDisabledWithEverythingInIt)
{
    TestWindow window;
    window.Show();
    window.EnableFrame(false);
    for (int id : {kFrame, kInner, kOption, kCheck, kText, kDigits})
        EXPECT_FALSE(IsWindowEnabled(window.Item(id))) << id;
    // kOutside has no parent frame, so disabling kFrame leaves it alone.
    EXPECT_TRUE(IsWindowEnabled(window.Item(kOutside)));
    window.EnableFrame(true);
    for (int id : {kFrame, kInner, kOption, kCheck, kText, kDigits})
        EXPECT_TRUE(IsWindowEnabled(window.Item(id))) << id;
}

TEST(Layout, ARowsToolTipIsOnItsControl)
{
    TestWindow window;
    window.Show();
    // Tool tip windows are top-level windows, and other windows may have their own, so the search
    // keeps going until it finds the one owned by this window.
    HWND tips = FindWindowExA(nullptr, nullptr, TOOLTIPS_CLASSA, nullptr);
    // The tool tip window is owned by the dialog; find the one for this window.
    while (tips && GetWindow(tips, GW_OWNER) != window.Handle())
        tips = FindWindowExA(nullptr, tips, TOOLTIPS_CLASSA, nullptr);
    ASSERT_TRUE(tips);
    char text[64] = {};
    TTTOOLINFOA tool = {};
    // The version 1 size is enough for asking a tool's text.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = window.Handle();
    // The tool is looked up by the dialog handle together with the control's handle as its id.
    tool.uId = reinterpret_cast<UINT_PTR>(window.Item(kCheck));
    tool.lpszText = text;
    SendMessageA(tips, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, "A tip");
}

// Its owner closes a window before it goes; one left open is counted, and
// still destroyed, without its handlers.
TEST(DialogWindowEnd, AWindowLeftOpenIsCountedAndStillDestroyed)
{
    InitCommonControls();
    // Windows left open by earlier tests are already counted, so only the change is checked.
    const int before = WindowsLeftOpen();
    HWND closed = nullptr;
    HWND left = nullptr;
    {
        TestWindow window;
        window.Show();
        closed = window.Handle();
        // Closed by its owner before going out of scope, so the count must stay the same.
        window.Close();
    }
    EXPECT_EQ(WindowsLeftOpen(), before);
    {
        TestWindow window;
        window.Show();
        left = window.Handle();
    }
    // This one went out of scope still open: it is counted once, and, like the closed one, no
    // longer exists.
    EXPECT_EQ(WindowsLeftOpen(), before + 1);
    EXPECT_FALSE(IsWindow(closed));
    EXPECT_FALSE(IsWindow(left));
}

}  // namespace
}  // namespace quorvane
