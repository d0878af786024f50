// The optimizer dialog from the keyboard only: real key presses through the
// system's input queue, handled by the program's own message loop.
#include "optimizer/optimizer_dialog.h"
#include "optimizer/optimizer_ids.h"
#include "tests/core/recording_store.h"
#include "tests/win/keyboard_input.h"
#include "tests/win/optimizer_fakes.h"
#include "ui/controls.h"
#include "ui/message_loop.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using namespace optimizer;
using test::Press;
using test::Settle;

// The control with the focus; a combo box's edit field counts as the combo box.
int FocusedId()
{
    HWND focus = GetFocus();
    if (!focus) return 0;
    char className[32] = {};
    if (HWND parent = GetParent(focus); parent && GetClassNameA(parent, className, sizeof className) &&
                                        lstrcmpiA(className, "ComboBox") == 0)
        focus = parent;
    return GetDlgCtrlID(focus);
}

// Closes the real message box it shows with a real Enter key.
void CALLBACK PressEnter(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    Press({VK_RETURN});
}

// A real click on the button, the focus first on `from`; or Enter with the
// focus on the button. Then the message box it brings is answered.
void PressAsAUser(HWND dialog, HWND button, bool click, HWND from)
{
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(click ? from : button), TRUE);
    Settle();
    if (click) test::ClickOn(button);
    else Press({VK_RETURN});
    Settle();
    Settle();
}

class MessageBoxesAnsweredByEnter final : public MessageBoxes {
public:
    int shown = 0;
    std::string lastText;
    int Show(HWND owner, const std::string& text, const std::string& title, UINT style) override
    {
        ++shown;
        lastText = text;
        SetTimer(nullptr, 0, 300, PressEnter);
        return MessageBoxA(owner, text.c_str(), title.c_str(), style);
    }
};

class OptimizerKeyboardTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitCommonControls();
        dialog.Show();
        ASSERT_TRUE(dialog.Open());
        SetForegroundWindow(dialog.Handle());
        Settle();
    }

    int SelectedTab() { return static_cast<int>(SendMessageA(dialog.Item(kTabStrip), TCM_GETCURSEL, 0, 0)); }
    int CheckedOption()
    {
        for (int id : {kHighSpeedOption, kDedicatedOption, kDialInOption, kRestoreOption})
            if (SendMessageA(dialog.Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED) return id;
        return 0;
    }

    test::RecordingStore store;
    test::FakeHost host{store};
    MessageBoxesAnsweredByEnter messages;
    OptimizerDialog dialog{store, host, messages};
};

TEST_F(OptimizerKeyboardTest, KeysMoveTheFocusSwitchTabsAndPressButtons)
{
    const WORD shift = VK_SHIFT, control = VK_CONTROL, alt = VK_MENU;
    // After each chord: the focused control, the selected tab (0 Express),
    // the chosen connection type, and what was pressed so far: the Save
    // button's note (no version chosen) and the system information button.
    const struct {
        std::vector<WORD> keys;
        int focus, tab, checked, notes, sysInfo;
    } steps[] = {
        {{VK_TAB}, kTabStrip, 0, 0, 0, 0},
        {{VK_TAB}, kSystemPropertiesButton, 0, 0, 0, 0},
        {{VK_TAB}, kSystemInfoButton, 0, 0, 0, 0},
        {{VK_TAB}, kHighSpeedOption, 0, 0, 0, 0},
        {{VK_TAB}, kPreviewButton, 0, 0, 0, 0},
        {{VK_TAB}, kSaveButton, 0, 0, 0, 0},
        {{VK_TAB}, kBackButton, 0, 0, 0, 0},
        {{VK_TAB}, kVersionList, 0, 0, 0, 0},
        {{shift, VK_TAB}, kBackButton, 0, 0, 0, 0},
        {{shift, VK_TAB}, kSaveButton, 0, 0, 0, 0},
        {{shift, VK_TAB}, kPreviewButton, 0, 0, 0, 0},
        {{shift, VK_TAB}, kHighSpeedOption, 0, 0, 0, 0},
        // Arrows move among the four options only, and choose as they go.
        {{VK_DOWN}, kDedicatedOption, 0, kDedicatedOption, 0, 0},
        {{VK_DOWN}, kDialInOption, 0, kDialInOption, 0, 0},
        {{VK_DOWN}, kRestoreOption, 0, kRestoreOption, 0, 0},
        {{VK_DOWN}, kHighSpeedOption, 0, kHighSpeedOption, 0, 0},
        {{VK_UP}, kRestoreOption, 0, kRestoreOption, 0, 0},
        // The chosen option is the group's one tab stop.
        {{shift, VK_TAB}, kSystemInfoButton, 0, kRestoreOption, 0, 0},
        {{VK_TAB}, kRestoreOption, 0, kRestoreOption, 0, 0},
        // Enter presses Save from an option and from the version box.
        {{VK_RETURN}, kRestoreOption, 0, kRestoreOption, 1, 0},
        {{shift, VK_TAB}, kSystemInfoButton, 0, kRestoreOption, 1, 0},
        // Two captions share S: each Alt+S moves on to the next, pressing nothing.
        {{alt, 'S'}, kSaveButton, 0, kRestoreOption, 1, 0},
        {{alt, 'S'}, kSystemPropertiesButton, 0, kRestoreOption, 1, 0},
        {{alt, 'S'}, kSaveButton, 0, kRestoreOption, 1, 0},
        {{alt, 'A'}, kSystemInfoButton, 0, kRestoreOption, 1, 1},
        // Tab switching from anywhere; a focus in the hidden panel goes to the strip.
        {{control, VK_TAB}, kTabStrip, 1, kRestoreOption, 1, 1},
        {{alt, 'A'}, kTabStrip, 1, kRestoreOption, 1, 1},  // the hidden panel's mnemonic does nothing
        {{control, VK_TAB}, kTabStrip, 0, kRestoreOption, 1, 1},
        {{control, VK_NEXT}, kTabStrip, 1, kRestoreOption, 1, 1},
        {{control, VK_PRIOR}, kTabStrip, 0, kRestoreOption, 1, 1},
        {{control, shift, VK_TAB}, kTabStrip, 1, kRestoreOption, 1, 1},
        {{shift, VK_TAB}, kVersionList, 1, kRestoreOption, 1, 1},
        {{control, shift, VK_TAB}, kVersionList, 0, kRestoreOption, 1, 1},
        {{VK_RETURN}, kVersionList, 0, kRestoreOption, 2, 1},
        // The preview of a save without a version shows the save's own note.
        {{alt, 'V'}, kPreviewButton, 0, kRestoreOption, 3, 1},
    };
    ASSERT_EQ(FocusedId(), kVersionList);
    int step = 0;
    for (const auto& s : steps) {
        Press(s.keys);
        Settle();
        ++step;
        EXPECT_EQ(FocusedId(), s.focus) << "step " << step;
        EXPECT_EQ(SelectedTab(), s.tab) << "step " << step;
        EXPECT_TRUE(IsWindowVisible(dialog.Item(s.tab == 0 ? kExpressPanel : kAdvancedPanel))) << "step " << step;
        EXPECT_EQ(CheckedOption(), s.checked) << "step " << step;
        EXPECT_EQ(messages.shown, s.notes) << "step " << step;
        EXPECT_EQ(host.sysInfo, s.sysInfo) << "step " << step;
    }
    EXPECT_TRUE(host.started.empty()) << "Alt+S never pressed System Properties";
    EXPECT_TRUE(dialog.Open());
}

// An earlier opening left Advanced chosen; this one opens on Express and
// the user chooses Advanced again.
TEST_F(OptimizerKeyboardTest, ReopenedOnAdvancedTabAndMnemonicsReachNoExpressControl)
{
    const WORD shift = VK_SHIFT, control = VK_CONTROL, alt = VK_MENU;
    Press({control, VK_TAB});
    Settle();
    dialog.Close();
    dialog.Show();
    SetForegroundWindow(dialog.Handle());
    Settle();
    Press({control, VK_TAB});
    Settle();
    ASSERT_EQ(SelectedTab(), 1);
    EXPECT_TRUE(IsWindowVisible(dialog.Item(kAdvancedPanel)));
    EXPECT_FALSE(IsWindowVisible(dialog.Item(kExpressPanel)));
    HWND express = dialog.Item(kExpressPanel);
    // Twice round the whole Tab order each way, then the Express panel's mnemonics.
    const struct {
        std::vector<WORD> chord;
        int presses;
    } keys[] = {{{VK_TAB}, 40}, {{shift, VK_TAB}, 40}, {{alt, 'S'}, 3}, {{alt, 'A'}, 2}};
    for (const auto& key : keys)
        for (int press = 0; press < key.presses; ++press) {
            Press(key.chord);
            Settle();
            EXPECT_FALSE(IsChild(express, GetFocus())) << "focus on " << FocusedId();
        }
    EXPECT_EQ(host.sysInfo, 0) << "Alt+A pressed the hidden Advanced System Info";
    EXPECT_TRUE(host.started.empty()) << "Alt+S pressed the hidden System Properties";
}

TEST_F(OptimizerKeyboardTest, TheAdvancedTabFromTheKeyboard)
{
    const WORD shift = VK_SHIFT, control = VK_CONTROL, alt = VK_MENU;
    const auto text = [this](int id) { return WindowText(dialog.Item(id)); };
    const auto checkedMtuChoice = [this] {
        for (int id : {kWindowsDefaultOption, kMtu552Option, kMtu576Option, kMtu1002Option, kMtu1492Option,
                       kMtu1500Option, kOtherMtuOption})
            if (SendMessageA(dialog.Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED) return id;
        return 0;
    };
    const int other = kOtherMtuOption;
    // After each chord: the focused control, the MTU box, the MSS box, the
    // MTU slider, the chosen MTU option and the exponent box.
    const struct {
        std::vector<WORD> keys;
        int focus;
        const char* mtu;
        const char* mss;
        int mtuSlider;
        int choice;
        const char* exponent;
    } steps[] = {
        {{control, VK_TAB}, kVersionList, "1500", "1460", 1500, other, "2"},
        // The focus order; of each option group only the chosen option.
        {{VK_TAB}, kTabStrip, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kMtuBox, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kOtherMtuOption, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kMtuSlider, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kRwinSlider, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kMssBox, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kSynchronizeButton, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kTtlList, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kAutoDiscoveryCheck, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kBlackHoleCheck, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kCalculatedCheck, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kExponentialOption, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kExponentBox, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kMeasureButton, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kAdvancedPreviewButton, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kAdvancedSaveButton, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kBackButton, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kVersionList, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kTabStrip, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kMtuBox, "1500", "1460", 1500, other, "2"},
        {{VK_TAB}, kOtherMtuOption, "1500", "1460", 1500, other, "2"},
        // Arrows choose among the MTU options and pass over the MTU box.
        {{VK_UP}, kMtu1500Option, "1500", "1460", 1500, kMtu1500Option, "2"},
        {{VK_UP}, kMtu1492Option, "1492", "1452", 1500, kMtu1492Option, "2"},
        {{VK_DOWN}, kMtu1500Option, "1500", "1460", 1500, kMtu1500Option, "2"},
        {{VK_DOWN}, kOtherMtuOption, "1500", "1460", 1500, other, "2"},
        {{VK_DOWN}, kWindowsDefaultOption, "1500", "1460", 1500, kWindowsDefaultOption, "2"},
        {{VK_UP}, kOtherMtuOption, "1500", "1460", 1500, other, "2"},
        // The sliders from the keyboard; below 41 the MTU slider comes back.
        {{VK_TAB}, kMtuSlider, "1500", "1460", 1500, other, "2"},
        {{VK_RIGHT}, kMtuSlider, "1501", "1461", 1501, other, "2"},
        {{VK_NEXT}, kMtuSlider, "1601", "1561", 1601, other, "2"},
        {{VK_HOME}, kMtuSlider, "41", "1", 41, other, "2"},
        {{VK_END}, kMtuSlider, "3000", "2960", 3000, other, "2"},
        {{VK_TAB}, kRwinSlider, "3000", "2960", 3000, other, "2"},
        {{VK_RIGHT}, kRwinSlider, "3000", "2960", 3000, other, "3"},
        // The MSS arrows from the keyboard, one step a press.
        {{VK_TAB}, kMssBox, "3000", "2960", 3000, other, "3"},
        {{VK_UP}, kMssBox, "3000", "2961", 3000, other, "3"},
        {{VK_DOWN}, kMssBox, "3000", "2960", 3000, other, "3"},
        {{VK_DOWN}, kMssBox, "3000", "2959", 3000, other, "3"},
        // Enter synchronizes: the MTU follows the MSS, the slider the next time.
        {{VK_RETURN}, kMssBox, "2999", "2959", 3000, other, "3"},
        {{VK_RETURN}, kMssBox, "2999", "2959", 2999, other, "3"},
        // Two captions share S: each Alt+S moves on to the next, pressing nothing.
        {{alt, 'S'}, kSynchronizeButton, "2999", "2959", 2999, other, "3"},
        {{alt, 'S'}, kAdvancedSaveButton, "2999", "2959", 2999, other, "3"},
        {{alt, 'S'}, kSynchronizeButton, "2999", "2959", 2999, other, "3"},
        // Typing: digits only, the box selected on the way in.
        {{shift, VK_TAB}, kMssBox, "2999", "2959", 2999, other, "3"},
        {{shift, VK_TAB}, kRwinSlider, "2999", "2959", 2999, other, "3"},
        {{shift, VK_TAB}, kMtuSlider, "2999", "2959", 2999, other, "3"},
        {{shift, VK_TAB}, kOtherMtuOption, "2999", "2959", 2999, other, "3"},
        {{shift, VK_TAB}, kMtuBox, "2999", "2959", 2999, other, "3"},
        {{'1'}, kMtuBox, "1", "-39", 2999, other, "3"},
        {{'2'}, kMtuBox, "12", "-28", 2999, other, "3"},
        {{'A'}, kMtuBox, "12", "-28", 2999, other, "3"},
        {{'0'}, kMtuBox, "120", "80", 2999, other, "3"},
        {{'0'}, kMtuBox, "1200", "1160", 2999, other, "3"},
        {{VK_RETURN}, kMtuBox, "1200", "1160", 1200, other, "3"},
        // Leaving the box with less than 41 in it puts it up to 41.
        {{VK_BACK}, kMtuBox, "120", "80", 1200, other, "3"},
        {{VK_BACK}, kMtuBox, "12", "-28", 1200, other, "3"},
        {{VK_TAB}, kOtherMtuOption, "41", "1", 1200, other, "3"},
    };
    int step = 0;
    for (const auto& s : steps) {
        Press(s.keys);
        Settle();
        ++step;
        EXPECT_EQ(FocusedId(), s.focus) << "step " << step;
        EXPECT_EQ(SelectedTab(), 1) << "step " << step;
        EXPECT_EQ(text(kMtuBox), s.mtu) << "step " << step;
        EXPECT_EQ(text(kMssBox), s.mss) << "step " << step;
        EXPECT_EQ(SendMessageA(dialog.Item(kMtuSlider), TBM_GETPOS, 0, 0), s.mtuSlider) << "step " << step;
        EXPECT_EQ(checkedMtuChoice(), s.choice) << "step " << step;
        EXPECT_EQ(text(kExponentBox), s.exponent) << "step " << step;
    }
    EXPECT_EQ(messages.shown, 0) << "Alt+S never pressed Save";
    EXPECT_TRUE(dialog.Open());
}

TEST_F(OptimizerKeyboardTest, TheAdvancedTabsTtlListAndRwinModeFromTheKeyboard)
{
    const WORD control = VK_CONTROL, shift = VK_SHIFT;
    const auto text = [this](int id) { return WindowText(dialog.Item(id)); };
    const auto enabled = [this](int id) { return IsWindowEnabled(dialog.Item(id)) != FALSE; };
    Press({control, VK_TAB});
    for (int i = 0; i < 8; ++i) Press({VK_TAB});
    Settle();
    ASSERT_EQ(FocusedId(), kTtlList);
    Press({VK_DOWN});  // the item after "128"
    Settle();
    EXPECT_EQ(text(kTtlResultBox), "255");

    Press({VK_TAB});
    Press({VK_TAB});
    Press({VK_TAB});
    Press({VK_TAB});
    Settle();
    ASSERT_EQ(FocusedId(), kExponentialOption);
    Press({VK_DOWN});
    Settle();
    EXPECT_EQ(FocusedId(), kMultiplicativeOption);
    EXPECT_EQ(text(kRwinResultBox), "11680");
    EXPECT_TRUE(enabled(kFactorBox));
    EXPECT_FALSE(enabled(kExponentBox));
    Press({shift, VK_TAB});
    Settle();
    EXPECT_EQ(FocusedId(), kFactorBox) << "the factor box takes the focus before the options, the exponent box after";
    Press({'4'});
    Settle();
    EXPECT_EQ(text(kFactorBox), "4");
    EXPECT_EQ(text(kRwinResultBox), "5840");
}

TEST_F(OptimizerKeyboardTest, AnMtuTheProtocolRefusesIsNamedByItsBoxWhichGetsTheFocus)
{
    const WORD control = VK_CONTROL, alt = VK_MENU;
    Press({control, VK_TAB});
    SendMessageA(dialog.Item(kVersionList), CB_SETCURSEL, 5, 0);  // Windows XP
    Press({VK_TAB});
    Press({VK_TAB});
    Settle();
    ASSERT_EQ(FocusedId(), kMtuBox);
    for (WORD key : {'7', '0', '0', '0', '0'}) Press({key});
    Press({alt, 'S'});
    Press({alt, 'S'});
    Settle();
    ASSERT_EQ(FocusedId(), kAdvancedSaveButton);
    Press({VK_RETURN});
    Settle();

    EXPECT_EQ(messages.shown, 1);
    const std::string named = "The box \"Other:\" holds \"70000\". It must hold a whole number from 68 to 65535.";
    EXPECT_NE(messages.lastText.find(named), std::string::npos) << messages.lastText;
    EXPECT_EQ(FocusedId(), kMtuBox);
    DWORD start = 1, end = 0;
    SendMessageA(dialog.Item(kMtuBox), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 5u);
    EXPECT_TRUE(store.calls.empty()) << "nothing written, nothing even read";
    EXPECT_TRUE(dialog.Open());
    EXPECT_EQ(host.completions, 0);
}

// However the save or the preview was asked for, the box the message names
// has the focus once the message box is gone: a click leaves the focus on
// the button, which the dialog manager would give back.
TEST_F(OptimizerKeyboardTest, ARefusedBoxGetsTheFocusHoweverSaveOrPreviewWasPressed)
{
    Press({VK_CONTROL, VK_TAB});
    Settle();
    SendMessageA(dialog.Item(kVersionList), CB_SETCURSEL, 5, 0);  // Windows XP
    SetWindowTextA(dialog.Item(kMtuBox), "70000");
    const struct {
        const char* how;
        int button;
        bool click;
    } ways[] = {
        {"a click on Save Settings", kAdvancedSaveButton, true},
        {"a click on Preview Changes", kAdvancedPreviewButton, true},
        {"Enter on Save Settings", kAdvancedSaveButton, false},
        {"Enter on Preview Changes", kAdvancedPreviewButton, false},
    };
    for (const auto& way : ways) {
        const int before = messages.shown;
        // A click comes from the box just typed in; Enter from the button.
        PressAsAUser(dialog.Handle(), dialog.Item(way.button), way.click, dialog.Item(kMtuBox));
        EXPECT_EQ(messages.shown, before + 1) << way.how;
        EXPECT_NE(messages.lastText.find("\"Other:\" holds \"70000\""), std::string::npos) << way.how;
        EXPECT_EQ(FocusedId(), kMtuBox) << way.how;
        DWORD start = 1, end = 0;
        SendMessageA(dialog.Item(kMtuBox), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u) << way.how;
        EXPECT_EQ(end, 5u) << way.how;
    }
    EXPECT_TRUE(store.calls.empty()) << "nothing written, nothing even read";
    EXPECT_EQ(host.previewed.size(), 0u);
}

// The measuring window does the same for the boxes it names.
TEST_F(OptimizerKeyboardTest, TheMeasuringWindowPutsTheFocusInTheBoxItNames)
{
    Press({VK_CONTROL, VK_TAB});
    Settle();
    test::ClickOn(dialog.Item(kMeasureButton));
    Settle();
    MeasureDialog& measure = dialog.Measure();
    ASSERT_TRUE(measure.Open());
    const auto id = [&measure](HWND control) { return GetDlgCtrlID(control); };
    const struct {
        const char* how;
        int button;
        bool click;
        int box;
    } ways[] = {
        {"a click on Start with no host", measure::kStartButton, true, measure::kHostBox},
        {"Enter on Start with no host", measure::kStartButton, false, measure::kHostBox},
        {"a click on Use These Values with no line speed", measure::kUseButton, true, measure::kSpeedBox},
        {"Enter on Use These Values with no line speed", measure::kUseButton, false, measure::kSpeedBox},
    };
    for (const auto& way : ways) {
        const int before = messages.shown;
        PressAsAUser(measure.Handle(), measure.Item(way.button), way.click, measure.Item(way.button));
        EXPECT_EQ(messages.shown, before + 1) << way.how;
        EXPECT_EQ(id(GetFocus()), way.box) << way.how;
    }
    measure.Close();
}

TEST_F(OptimizerKeyboardTest, TheHelpLineFollowsTheFocus)
{
    SetCursorPos(0, GetSystemMetrics(SM_CYSCREEN) - 1);  // the mouse is somewhere else
    Press({VK_CONTROL, VK_TAB});
    Settle();
    const auto helps = AdvancedHelpTexts();
    const std::string panel = helps[0], mtu = helps[1], mss = helps[2], rwin = helps[3], ttl = helps[4],
                      discovery = helps[5];
    // After each key: the focused control and the help line.
    const struct {
        WORD key;
        int focus;
        std::string help;
    } steps[] = {
        {VK_TAB, kTabStrip, panel},
        {VK_TAB, kMtuBox, mtu},
        {VK_TAB, kOtherMtuOption, mtu},
        {VK_TAB, kMtuSlider, mtu},
        {VK_TAB, kRwinSlider, rwin},
        {VK_TAB, kMssBox, mss},
        {VK_TAB, kSynchronizeButton, panel},  // outside every frame
        {VK_TAB, kTtlList, ttl},
        {VK_TAB, kAutoDiscoveryCheck, discovery},
        {VK_TAB, kBlackHoleCheck, discovery},
        {VK_TAB, kCalculatedCheck, panel},
        {VK_TAB, kExponentialOption, rwin},
        {VK_TAB, kExponentBox, rwin},
        {VK_TAB, kMeasureButton, panel},
    };
    int step = 0;
    for (const auto& s : steps) {
        Press({s.key});
        Settle();
        ++step;
        EXPECT_EQ(FocusedId(), s.focus) << "step " << step;
        EXPECT_EQ(WindowText(dialog.Item(kHelpLine)), s.help) << "step " << step;
    }
}

// Alt+Space, then the letter: the program's commands without the tray.
TEST_F(OptimizerKeyboardTest, TheProgramsCommandsAreOnTheSystemMenuGreyedAsTheHostSays)
{
    dialog.Close();
    host.commands = {{701, "Current Se&ttings...", true}, {702, "&Undo Last Save", false}};
    dialog.Show();
    SetForegroundWindow(dialog.Handle());
    Settle();
    HMENU menu = GetSystemMenu(dialog.Handle(), FALSE);
    const auto greyed = [&] {
        SendMessageA(dialog.Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, TRUE));
        std::vector<std::string> texts;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[64] = {};
            GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) texts.push_back(text);
        }
        return texts;
    };
    const int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 3);
    char last[64] = {}, beforeLast[64] = {};
    GetMenuStringA(menu, static_cast<UINT>(count - 1), last, sizeof last, MF_BYPOSITION);
    GetMenuStringA(menu, static_cast<UINT>(count - 2), beforeLast, sizeof beforeLast, MF_BYPOSITION);
    EXPECT_EQ(std::string(beforeLast), "Current Se&ttings...");
    EXPECT_EQ(std::string(last), "&Undo Last Save");
    const auto greyedNow = greyed();
    EXPECT_NE(std::find(greyedNow.begin(), greyedNow.end(), "&Undo Last Save"), greyedNow.end());

    Press({VK_MENU, VK_SPACE});
    Press({'T'});
    Settle();
    EXPECT_EQ(host.ran, std::vector<int>{701});

    host.commands[1].enabled = true;
    const auto greyedThen = greyed();
    EXPECT_EQ(std::find(greyedThen.begin(), greyedThen.end(), "&Undo Last Save"), greyedThen.end());
    Press({VK_MENU, VK_SPACE});
    Press({'U'});
    Settle();
    EXPECT_EQ(host.ran, (std::vector<int>{701, 702}));
    EXPECT_TRUE(dialog.Open());
}

TEST_F(OptimizerKeyboardTest, TheHelpLineFollowsTheRealMouse)
{
    Press({VK_CONTROL, VK_TAB});
    Settle();
    const auto help = [this] { return WindowText(dialog.Item(kHelpLine)); };
    // A point in pixels from a control's bottom right corner, on the screen.
    const auto pointIn = [this](int id, int fromRight, int fromBottom) {
        RECT area;
        GetWindowRect(dialog.Item(id), &area);
        return POINT{area.right - fromRight, area.bottom - fromBottom};
    };
    RECT save;
    GetWindowRect(dialog.Item(kAdvancedSaveButton), &save);
    const std::string mssHelp = "To prevent packet loss or fragmentation, MSS should be set to MTU-40.  This is "
                                "automatically calculated by Quorvane default.";
    const std::string panelHelp = "This dialog is recommended for advanced users only!  You can customize your "
                                  "internet settings to suit your exact needs.";
    const struct {
        POINT where;
        std::string help;
    } moves[] = {
        {pointIn(kMssFrame, 4, 4), mssHelp},
        {pointIn(kMssBox, 20, 5), mssHelp},  // a control in the frame reports nothing
        {{save.left + 5, save.top - 4}, panelHelp},  // between the result frame and Save
        {pointIn(kDiscoveryFrame, 4, 4), "Enable these options for faster browsing."},
    };
    for (const auto& move : moves) {
        SetCursorPos(move.where.x, move.where.y);
        Settle();
        EXPECT_EQ(help(), move.help) << move.where.x << "," << move.where.y;
    }
}

TEST_F(OptimizerKeyboardTest, SaveIsDrawnAsTheDefaultUnlessAnotherButtonHasTheFocus)
{
    auto drawnAsDefault = [this] {
        std::vector<int> buttons;
        for (int id : {kSystemPropertiesButton, kSystemInfoButton, kPreviewButton, kSaveButton, kBackButton})
            if ((GetWindowLongA(dialog.Item(id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) buttons.push_back(id);
        return buttons;
    };
    EXPECT_EQ(LOWORD(SendMessageA(dialog.Handle(), DM_GETDEFID, 0, 0)), kSaveButton);
    // Focus: version box, tab strip, System Properties, Advanced System Info, option, Preview.
    const std::vector<int> expected[] = {{kSaveButton},       {kSaveButton}, {kSystemPropertiesButton},
                                         {kSystemInfoButton}, {kSaveButton}, {kPreviewButton}};
    for (const auto& buttons : expected) {
        EXPECT_EQ(drawnAsDefault(), buttons) << "focus on " << FocusedId();
        Press({VK_TAB});
        Settle();
    }
}

TEST_F(OptimizerKeyboardTest, EscapeGoesBack)
{
    Press({VK_ESCAPE});
    Settle();
    EXPECT_FALSE(dialog.Open());
    EXPECT_EQ(host.unloaded, 1);
}

TEST_F(OptimizerKeyboardTest, FocusComesBackAfterTheWindowLosesActivation)
{
    const struct {
        const char* how;
        void (*loseAndRegain)(HWND dialog);
    } ways[] = {
        {"a message box", [](HWND) { Press({VK_RETURN}); }},
        {"minimise and restore",
         [](HWND dialog) {
             ShowWindow(dialog, SW_MINIMIZE);
             Settle();
             ShowWindow(dialog, SW_RESTORE);
         }},
        {"another window",
         [](HWND dialog) {
             HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                          nullptr, nullptr, nullptr);
             SetForegroundWindow(other);
             Settle();
             DestroyWindow(other);
             SetForegroundWindow(dialog);
         }},
    };
    // The Save button's note needs the focus on a control Enter does not
    // press itself: the option.
    Press({VK_TAB});
    Press({VK_TAB});
    Press({VK_TAB});
    Press({VK_TAB});
    Settle();
    ASSERT_EQ(FocusedId(), kHighSpeedOption);
    for (const auto& way : ways) {
        way.loseAndRegain(dialog.Handle());
        Settle();
        EXPECT_EQ(FocusedId(), kHighSpeedOption) << way.how;
        Press({VK_DOWN});
        Settle();
        EXPECT_EQ(FocusedId(), kDedicatedOption) << way.how << ": the next key goes to the dialog";
        Press({VK_UP});
        Settle();
    }
    EXPECT_EQ(messages.shown, 1);
}

}  // namespace
}  // namespace quorvane
