// The optimizer dialog from the keyboard only: real key presses through the
// system's input queue, handled by the program's own message loop.
#include "optimizer/optimizer_dialog.h"
#include "optimizer/optimizer_ids.h"
#include "tests/core/recording_store.h"
#include "tests/win/keyboard.h"
#include "tests/win/optimizer_fakes.h"
#include "ui/message_loop.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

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

class MessageBoxesAnsweredByEnter final : public UserMessages {
public:
    int shown = 0;
    int Show(HWND owner, const std::string& text, const std::string& title, UINT style) override
    {
        ++shown;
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
    test::FakeHost host;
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
