// The About dialog in this process: driven with window messages, and from
// the keyboard with real key presses through the program's message loop.
#include "info/about_dialog.h"
#include "info/about_ids.h"
#include "ui/link_label.h"
#include "info/sys_info.h"
#include "tests/win/info_fakes.h"
#include "tests/win/keyboard_input.h"
#include "tests/win/machine_registry.h"
#include "tests/win/recording_messages.h"
#include "tests/win/stand_in.h"
#include "tests/win/twip_places.h"
#include "ui/controls.h"
#include "ui/twips.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

using namespace about;
using test::Opened;
using test::Started;

// Key whose PATH value these tests set to tell the System Info button where the tool is.
constexpr char kToolKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
// Second location key. Its MSINFO value is cleared in these tests, leaving PATH as the only
// location given.
constexpr char kLocationKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr DWORD kPatienceMs = 20000;

// Builds the dialog on recording fakes for messages, program starts and opened pages, so clicks
// start nothing real. The dialog is opened before each test.
class AboutDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Registers the common control classes before any dialog window is created.
        InitCommonControls();
        dialog.Show();
        // An ASSERT in SetUp ends the test when the dialog failed to open.
        ASSERT_TRUE(dialog.Open());
    }

    HWND Item(int id) { return dialog.Item(id); }
    std::string Text(int id) { return WindowText(Item(id)); }
    // BM_CLICK makes the button act as if clicked, so its command reaches the dialog.
    void Click(int id) { SendMessageA(Item(id), BM_CLICK, 0, 0); }
    // Position in twips relative to the control's parent window.
    test::FakeAboutHost host;
    test::RecordingMessages messages;
    test::RecordedStarts starter;
    test::RecordedPages pages;
    // Declared after the fakes it refers to, so it is built after them and destroyed before them.
    AboutDialog dialog{host, messages, starter, pages};
};

TEST_F(AboutDialogTest, ShowsItsTextsWithTheVersionAddedOnceAtEachLoad)
{
    EXPECT_EQ(WindowText(dialog.Handle()), "About Quorvane");
    const LONG style = GetWindowLongA(dialog.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU) << "a close box";
    // Any of these styles would let the user minimize, maximize or resize the window.
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) << "fixed size";

    const struct {
        int id;
        const char* text;
    } texts[] = {
        {kOkButton, "OK"},
        {kSystemInfoButton, "&System Info..."},
        {kProductLabel, "Quorvane v2.51"},
        {kDescriptionLabel,
         "Quorvane carefully tweaks settings in your Windows Registry to acheive the fastest possible data-transfers "
         "for your connection type.  This program is the result of Quorvane's extensive research and testing, "
         "providing the end user with the ultimate ease-of-use and product satisfaction."},
        {kHelpLabel,
         "Whether surfing the web, downloading files, instant messaging, or even FTP, every aspect of internet use is "
         "enhanced with the use of Quorvane.  If for any reason you experience technical difficulties or require "
         "assistance, please consult our extensive documentation at:"},
        {kNoticeLabel, ""},
        {kHomeLink, "www.quorvane.example"},
        {kHelpLink, "www.quorvane.example/help"},
    };
    // Showing it while it is open loads nothing; closing and showing it loads it again.
    const struct {
        // How this showing is named in failure messages.
        const char* how;
        // Whether the dialog is closed before being shown again.
        bool closeFirst;
    } showings[] = {{"first load", false}, {"shown while open", false}, {"closed and shown", true}};
    // The same texts must hold after each showing, so a version added at every load would appear
    // twice in the product label.
    for (const auto& showing : showings) {
        if (showing.closeFirst) dialog.Close();
        dialog.Show();
        for (const auto& t : texts) EXPECT_EQ(Text(t.id), t.text) << showing.how << ", control " << t.id;
    }
    EXPECT_NE(Text(kCopyrightLabel).find("Quorvane"), std::string::npos);

    const struct {
        int id;
        const char* url;
    } links[] = {{kHomeLink, "http://www.quorvane.example"}, {kHelpLink, "http://www.quorvane.example/help"}};
    for (const auto& l : links) {
        EXPECT_EQ(LinkLabel(Item(l.id)).Url(), l.url);
        EXPECT_FALSE(LinkLabel(Item(l.id)).ShowToolTip());
    }
}

TEST_F(AboutDialogTest, ControlsSitAtTheirTwipPositions)
{
    // Relative to the dialog; inside the frame the frame's position is added.
    const test::TwipPlace places[] = {
        {kOkButton, {4680, 120, 1260, 345}},
        {kSystemInfoButton, {4680, 600, 1245, 345}},
        {kIcon, {240, 240, 540, 536}},
        {kProductLabel, {960, 240, 3375, 255}},
        {kCopyrightLabel, {960, 480, 3255, 255}},
        {kHomeLink, {960, 840, 1935, 255}},
        {kDescriptionLabel, {360, 1320, 5415, 975}},
    };
    // These controls must sit at their twip positions.
    test::ExpectAtTwipPlaces(dialog, places);
    // Below the description the texts take the room their font needs: the
    // help text and the notice move down, the frame and the window grow.
    const test::TwipPlace atLeast[] = {
        {kTextFrame, {240, 1080, 5655, 2055}},
        {kHelpLabel, {360, 2160, 5415, 855}},
        {kNoticeLabel, {360, 3240, 5415, 855}},
    };
    // These controls may grow with their font, so left and right are held within 15 twips while
    // top and bottom may only be larger. At 96 DPI, 15 twips is one pixel of rounding.
    for (const auto& place : atLeast) {
        const RECT actual = test::TwipsOf(Item(place.id));
        EXPECT_NEAR(actual.left, place.twips.left, 15) << place.id;
        EXPECT_GE(actual.top, place.twips.top - 15) << place.id;
        EXPECT_NEAR(actual.right, place.twips.right, 15) << place.id;
        EXPECT_GE(actual.bottom, place.twips.bottom - 15) << place.id;
    }
    RECT client;
    GetClientRect(dialog.Handle(), &client);
    // The width is fixed at 6135 twips, while the height is only required to be at least 4215
    // twips because the texts may push it down.
    EXPECT_NEAR(PixelsToTwipsX(client.right), 6135, 15);
    EXPECT_GE(PixelsToTwipsY(client.bottom), 4215 - 15);
    // The help link follows the help text's last line, inside its box.
    RECT help, link;
    GetWindowRect(Item(kHelpLabel), &help);
    GetWindowRect(Item(kHelpLink), &link);
    EXPECT_GE(link.left, help.left);
    EXPECT_LE(link.right, help.right);
    EXPECT_GE(link.top, help.top);
    // The link's vertical middle must lie above the help text's bottom, so the link sits within
    // the text's last line.
    EXPECT_LE(link.top + (link.bottom - link.top) / 2, help.bottom);
}

TEST_F(AboutDialogTest, OkCloseBoxAndEscapeAllClose)
{
    const struct {
        const char* how;
        UINT message;
        WPARAM wParam;
    } cases[] = {{"OK", WM_COMMAND, kOkButton}, {"close box", WM_CLOSE, 0}, {"escape", WM_COMMAND, IDCANCEL}};
    // Each way is tried on a freshly shown dialog. The default button must be OK every time, which
    // is what lets Enter close it.
    for (const auto& c : cases) {
        dialog.Show();
        ASSERT_TRUE(dialog.Open()) << c.how;
        // DM_GETDEFID returns the default button's id in its low word.
        EXPECT_EQ(LOWORD(SendMessageA(dialog.Handle(), DM_GETDEFID, 0, 0)), kOkButton) << c.how;
        SendMessageA(dialog.Handle(), c.message, c.wParam, 0);
        EXPECT_FALSE(dialog.Open()) << c.how;
    }
}

TEST_F(AboutDialogTest, TheLinksOpenTheSitesPages)
{
    for (int id : {kHomeLink, kHelpLink}) {
        const RECT text = LinkLabel(Item(id)).TextArea();
        // A button-down at the middle of the link's text area is enough to open it. No button-up
        // is sent.
        SendMessageA(Item(id), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(text.right / 2, text.bottom / 2));
    }
    const std::vector<Opened> expected = {{Item(kHomeLink), "http://www.quorvane.example", true},
                                          {Item(kHelpLink), "http://www.quorvane.example/help", true}};
    // Each page is recorded with the link window that opened it.
    EXPECT_EQ(pages.opened, expected);
    // Opening pages shows no message and leaves the dialog open.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(dialog.Open());
}

TEST_F(AboutDialogTest, SystemInfoStartsTheToolOrSaysItIsUnavailable)
{
    test::MachineValue toolPath{kToolKey, "PATH"};
    test::MachineValue toolFolder{kLocationKey, "MSINFO"};
    toolFolder.Set(nullptr);
    const std::string tool = "C:\\Quorvane Tests\\Sys Info\\msinfo32.exe";
    const struct {
        const char* path;  // nullptr: none
        std::vector<Started> started;
        std::vector<test::Shown> shown;
    } cases[] = {
        {tool.c_str(), {{tool, "", SW_SHOWNORMAL}}, {}},
        {nullptr, {}, {{kSysInfoUnavailable, "Quorvane", MB_OK}}},
    };
    // With a path, the tool is started once, shown normally and with no arguments. With none, a
    // single OK box says it is unavailable.
    for (const auto& c : cases) {
        toolPath.Set(c.path);
        // Cleared per case so each case's calls are checked alone.
        starter.started.clear();
        messages.shown.clear();
        messages.owners.clear();
        Click(kSystemInfoButton);
        EXPECT_EQ(starter.started, c.started) << (c.path ? c.path : "none");
        EXPECT_EQ(messages.shown, c.shown) << (c.path ? c.path : "none");
        // Any message box must be owned by the dialog.
        for (HWND owner : messages.owners) EXPECT_EQ(owner, dialog.Handle());
        EXPECT_TRUE(dialog.Open());
    }
}

// Both faults of the plain reading at once: a user who may only read the key,
// and a tool path with blanks that must not start C:\Quorvane.exe.
TEST(AboutSystemInfo, StartsTheToolWholeFromAKeyTheUserMayOnlyRead)
{
    InitCommonControls();
    const std::string tool = "C:\\Quorvane Tests\\Sys Info\\msinfo32.exe";
    const std::string trap = "C:\\Quorvane.exe";
    // Programs are placed at both paths so that starting either one can be detected.
    test::StandIns standIns;
    ASSERT_TRUE(standIns.Place(tool));
    ASSERT_TRUE(standIns.Place(trap));
    test::MachineValue toolPath{kToolKey, "PATH"};
    test::MachineValue toolFolder{kLocationKey, "MSINFO"};
    toolPath.Set(tool.c_str());
    toolFolder.Set(nullptr);
    // While lock lives, the user may only read the tool key.
    test::ReadOnlyMachineKey lock(kToolKey);
    ASSERT_TRUE(lock.Locked());
    HKEY probe = nullptr;
    // The probe shows the lock really refuses that access mask. A dialog asking for it would then
    // fail to read the path.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kToolKey, 0, 0x2003F, &probe), ERROR_ACCESS_DENIED)
        << "the lock must refuse the query-and-set mask for this test to mean anything";

    test::FakeAboutHost host;
    test::RecordingMessages messages;
    Win32ProgramStarter starter;
    test::RecordedPages pages;
    AboutDialog dialog(host, messages, starter, pages);
    dialog.Show();
    SendMessageA(dialog.Item(kSystemInfoButton), BM_CLICK, 0, 0);

    EXPECT_EQ(test::WaitForMarker(tool, kPatienceMs), "\"" + tool + "\"");
    // A wait of 0 checks the trap's marker once: it must not have run.
    EXPECT_FALSE(test::WaitForMarker(trap, 0));
    EXPECT_TRUE(messages.shown.empty());
}

// The dialog is brought to the foreground so injected key presses reach it. Settle lets queued
// messages be handled before anything is checked.
class AboutKeyboardTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitCommonControls();
        dialog.Show();
        ASSERT_TRUE(dialog.Open());
        SetForegroundWindow(dialog.Handle());
        test::Settle();
    }
    // Returns the id of the control with the keyboard focus.
    int FocusedId() { return GetDlgCtrlID(GetFocus()); }

    test::FakeAboutHost host;
    test::RecordingMessages messages;
    test::RecordedStarts starter;
    test::RecordedPages pages;
    AboutDialog dialog{host, messages, starter, pages};
};

TEST_F(AboutKeyboardTest, TabReachesTheButtonsAndLinksAndEnterOrSpaceOpensALink)
{
    const WORD shift = VK_SHIFT;
    const std::string home = "http://www.quorvane.example", help = "http://www.quorvane.example/help";
    // Each step's opened list is cumulative. Enter on the home link and Space on the help link
    // each open one page, and Shift+Tab from OK goes back to the help link.
    const struct {
        std::vector<WORD> keys;
        int focus;
        std::vector<std::string> opened;
    } steps[] = {
        {{VK_TAB}, kSystemInfoButton, {}},
        {{VK_TAB}, kHomeLink, {}},
        {{VK_RETURN}, kHomeLink, {home}},
        {{VK_TAB}, kHelpLink, {home}},
        {{VK_SPACE}, kHelpLink, {home, help}},
        {{VK_TAB}, kOkButton, {home, help}},
        {{shift, VK_TAB}, kHelpLink, {home, help}},
    };
    // The dialog opens with the focus on OK.
    ASSERT_EQ(FocusedId(), kOkButton);
    int step = 0;
    for (const auto& s : steps) {
        test::Press(s.keys);
        test::Settle();
        ++step;
        EXPECT_EQ(FocusedId(), s.focus) << "step " << step;
        std::vector<std::string> opened;
        for (const auto& page : pages.opened) opened.push_back(page.address);
        EXPECT_EQ(opened, s.opened) << "step " << step;
        EXPECT_TRUE(dialog.Open()) << "step " << step;
    }
    // No key press starts the tool or shows a message.
    EXPECT_TRUE(starter.started.empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AboutKeyboardTest, EnterAndEscapeClose)
{
    const struct {
        const char* name;
        std::vector<WORD> before;
        WORD key;
    } cases[] = {
        {"Enter", {}, VK_RETURN},
        {"Escape", {}, VK_ESCAPE},
        {"Escape from a link", {VK_TAB, VK_TAB}, VK_ESCAPE},
    };
    // Each case reopens the dialog. Enter closes it because OK is the default button. In the third
    // case, two Tabs move the focus from OK to the home link before Escape.
    for (const auto& c : cases) {
        dialog.Show();
        test::Settle();
        for (WORD key : c.before) test::Press({key});
        test::Press({c.key});
        test::Settle();
        EXPECT_FALSE(dialog.Open()) << c.name;
    }
    // Neither Enter on OK nor Escape from a link opens a page.
    EXPECT_TRUE(pages.opened.empty());
}

}  // namespace
}  // namespace quorvane
