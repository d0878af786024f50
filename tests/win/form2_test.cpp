// The optimizer dialog in this process, driven with window messages.
#include "core/express_plan.h"
#include "optimizer/form2.h"
#include "optimizer/form2_ids.h"
#include "tests/core/recording_store.h"
#include "ui/twips.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

namespace quorvane {
namespace {

using namespace form2;

// One message box request as the form made it, kept whole so a test can check its text, title and
// style separately.
struct Shown {
    std::string text;
    std::string title;
    UINT style;
};

// Stands in for real message boxes: each Show call is recorded and answers IDOK at once, so no box
// blocks the test and the form goes on as if OK were pressed.
class RecordingMessages final : public UserMessages {
public:
    std::vector<Shown> shown;
    int Show(HWND, const std::string& text, const std::string& title, UINT style) override
    {
        shown.push_back({text, title, style});
        return IDOK;
    }
};

// Counts each callback the form makes to its host and keeps every command line it asks to start.
// StartCommandLine hands back startResult, 0 unless a test sets it; the System Properties test
// shows that 0 brings no message and ERROR_FILE_NOT_FOUND brings one.
class FakeHost final : public Form2Host {
public:
    int unloaded = 0;
    int completions = 0;
    int sysInfo = 0;
    std::vector<std::pair<std::string, int>> started;
    long startResult = 0;

    int VisibleStrip() override { return 1; }
    void Form2Unloaded() override { ++unloaded; }
    void ShowCompletion() override { ++completions; }
    void StartSysInfo(HWND) override { ++sysInfo; }
    long StartCommandLine(const std::string& line, int show) override
    {
        started.emplace_back(line, show);
        return startResult;
    }
};

class Form2Test : public testing::Test {
protected:
    // The common control classes, the tab strip's among them, are registered before Show creates
    // the dialog. The ASSERT in SetUp stops the test body, so no test goes on to look up controls
    // in a dialog that failed to load.
    void SetUp() override
    {
        InitCommonControls();
        form.Show();
        ASSERT_TRUE(form.Loaded());
    }

    HWND Control(int id) { return form.Control(id); }
    bool Visible(int id) { return IsWindowVisible(Control(id)); }
    bool Checked(int id) { return SendMessageA(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // BM_CLICK runs the button's own click handling, so auto radio buttons change their check and
    // the form gets its notification before the call returns.
    void Click(int id) { SendMessageA(Control(id), BM_CLICK, 0, 0); }
    // CB_SETCURSEL does not notify the parent, so the form learns of the choice only when it reads
    // the list, as it does on saving.
    void ChooseVersion(int index) { SendMessageA(Control(ListOS), CB_SETCURSEL, index, 0); }
    // Sets the list's edit text without selecting any item, as typing would; whether the text
    // matches an item is left for the form to decide.
    void TypeVersion(const char* text) { SetWindowTextA(Control(ListOS), text); }
    std::string Text(int id)
    {
        // Text longer than 255 characters would come back cut short; every text these tests
        // compare is shorter.
        char buffer[256] = {};
        GetWindowTextA(Control(id), buffer, sizeof buffer);
        return buffer;
    }
    void ClickTab(int index)
    {
        // TCM_SETCURSEL sends no notification, so the test sends the TCN_SELCHANGE a user's click
        // would have caused; the header's fields are the sender, its id and the code.
        SendMessageA(Control(TabStrip1), TCM_SETCURSEL, index, 0);
        NMHDR header = {Control(TabStrip1), TabStrip1, static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageA(form.Handle(), WM_NOTIFY, TabStrip1, reinterpret_cast<LPARAM>(&header));
    }
    // Position in twips relative to the control's parent window.
    RECT TwipsOf(int id)
    {
        // The returned RECT holds left, top, width and height, not two corners. The tolerance of
        // 15 twips used with it is one pixel at 96 DPI, where a pixel is 1440 / 96 = 15 twips.
        RECT r;
        GetWindowRect(Control(id), &r);
        // The null source means screen coordinates; both corners, two POINTs, are mapped into the
        // parent's client area.
        MapWindowPoints(nullptr, GetParent(Control(id)), reinterpret_cast<POINT*>(&r), 2);
        return {PixelsToTwipsX(r.left), PixelsToTwipsY(r.top), PixelsToTwipsX(r.right - r.left),
                PixelsToTwipsY(r.bottom - r.top)};
    }

    // Declared before form so that they are built before form takes references to them and
    // destroyed only after it.
    test::RecordingStore store;
    FakeHost host;
    RecordingMessages messages;
    Form2 form{store, host, messages};
};

TEST_F(Form2Test, OpensOnExpressWithNothingChosen)
{
    char caption[64];
    GetWindowTextA(form.Handle(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Connection Optimizer");
    EXPECT_TRUE(Visible(Picture1Express));
    EXPECT_FALSE(Visible(Picture1Advanced));
    // Tab 0 is the Express tab, whose panel is the visible one.
    EXPECT_EQ(SendMessageA(Control(TabStrip1), TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Text(ListOS), "-- Version of Windows --");
    const char* items[] = {"Windows 95", "Windows 98", "Windows Me", "Windows NT4", "Windows 2000", "Windows XP"};
    ASSERT_EQ(SendMessageA(Control(ListOS), CB_GETCOUNT, 0, 0), 6);
    for (int i = 0; i < 6; ++i) {
        char item[32] = {};
        SendMessageA(Control(ListOS), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
        EXPECT_STREQ(item, items[i]);
        // Every item carries 0 as its item data.
        EXPECT_EQ(SendMessageA(Control(ListOS), CB_GETITEMDATA, i, 0), 0);
    }
    for (int id : {OptionCable, OptionDedicated, OptionDialIn, OptionRestore}) EXPECT_FALSE(Checked(id)) << id;
    EXPECT_EQ(Text(Command1), "< &Back  ");
    EXPECT_EQ(Text(btnNext), "&Save Settings");
}

TEST_F(Form2Test, ControlsSitAtTheirTwipPositions)
{
    RECT client;
    GetClientRect(form.Handle(), &client);
    // The client area, not the outer window, must come to 9255 by 7095 twips.
    EXPECT_NEAR(PixelsToTwipsX(client.right), 9255, 15);
    EXPECT_NEAR(PixelsToTwipsY(client.bottom), 7095, 15);

    const struct {
        int id;
        RECT twips;
    } cases[] = {
        {Image1, {120, 120, 1965, 6315}},      {Image2, {2160, 120, 6960, 690}},
        {Command1, {120, 6600, 1935, 375}},    {btnNext, {5160, 5200, 1575, 375}},
        {Command2, {360, 1440, 2295, 495}},    {Label1, {3120, 1440, 3495, 615}},
        {OptionRestore, {240, 4660, 2295, 255}}, {Label4, {1800, 4080, 2295, 255}},
    };
    for (const auto& c : cases) {
        const RECT actual = TwipsOf(c.id);
        EXPECT_NEAR(actual.left, c.twips.left, 15) << c.id;
        EXPECT_NEAR(actual.top, c.twips.top, 15) << c.id;
        EXPECT_NEAR(actual.right, c.twips.right, 15) << c.id;
        EXPECT_NEAR(actual.bottom, c.twips.bottom, 15) << c.id;
    }
    // Only the list's position is checked, not its size.
    const RECT list = TwipsOf(ListOS);
    EXPECT_NEAR(list.left, 4320, 15);
    EXPECT_NEAR(list.top, 960, 15);
}

// A connection type chosen with no Windows version: the note is shown, nothing reaches the store,
// the dialog stays open and the choice is kept.
TEST_F(Form2Test, PlaceholderShowsTheNoteAndChangesNothing)
{
    Click(OptionCable);
    Click(btnNext);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "You must choose your Windows platform before saving settings.");
    EXPECT_EQ(messages.shown[0].title, "Note:");
    EXPECT_EQ(messages.shown[0].style, static_cast<UINT>(MB_OK));
    EXPECT_TRUE(store.calls.empty());
    EXPECT_TRUE(form.Loaded());
    EXPECT_TRUE(Checked(OptionCable));
}

TEST_F(Form2Test, UnknownVersionOrNoConnectionDoesNothing)
{
    // A version with no connection type, then typed text that matches no item: in neither case is
    // a message shown or the store used.
    ChooseVersion(1);
    Click(btnNext);
    TypeVersion("Windows 7");
    Click(OptionDialIn);
    Click(btnNext);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(store.calls.empty());
    EXPECT_TRUE(form.Loaded());
}

TEST_F(Form2Test, SavingCarriesOutThePlanAndClosesIntoCompletion)
{
    ChooseVersion(1);
    Click(OptionDedicated);
    Click(OptionCable);  // options are exclusive: the last click wins
    EXPECT_FALSE(Checked(OptionDedicated));
    Click(btnNext);

    // The expected state comes from carrying out the same plan on a memory store, so the test
    // compares the resulting contents rather than the order of calls; list index 1 is Windows 98.
    MemoryRegistryStore expected;
    for (const auto& operation : ExpressPlan(WindowsPlatform::Windows98, ConnectionType::Cable))
        CarryOut(expected, operation);
    EXPECT_EQ(store.memory.Contents(), expected.Contents());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(host.unloaded, 1);
    EXPECT_EQ(host.completions, 1);
}

TEST_F(Form2Test, TypedVersionTextThatMatchesAnItemIsAccepted)
{
    TypeVersion("Windows XP");
    Click(OptionRestore);
    Click(btnNext);
    // Restore with typed Windows XP text makes 36 store calls, three for each of twelve deletes.
    EXPECT_EQ(store.calls.size(), 12u * 3) << "twelve deletes of open, delete, close";
    EXPECT_EQ(host.completions, 1);
}

TEST_F(Form2Test, AFailedSaveSaysSoAndKeepsTheDialogOpen)
{
    // Each CreateKey on the handle 0x80000002 fails with 5 and every other call succeeds; for
    // Windows NT4 with dial-in the message then has to say that 4 of the 6 planned changes were
    // made.
    store.failWith = [](const test::StoreCall& call) {
        return call.function == "CreateKey" && call.handle == 0x80000002u ? 5L : 0L;
    };
    ChooseVersion(3);
    Click(OptionDialIn);
    Click(btnNext);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Settings Not Saved");
    EXPECT_EQ(messages.shown[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_NE(messages.shown[0].text.find("4 of the 6 planned changes"), std::string::npos) << messages.shown[0].text;
    EXPECT_NE(messages.shown[0].text.find("administrator"), std::string::npos);
    EXPECT_TRUE(form.Loaded());
    EXPECT_EQ(host.completions, 0);
    // After the failure the version and the connection type are still chosen, so the user can save
    // again without choosing them anew.
    EXPECT_EQ(Text(ListOS), "Windows NT4");
    EXPECT_TRUE(Checked(OptionDialIn));
}

TEST_F(Form2Test, TabsSwitchPanelsAndRememberTheLastAcrossReopening)
{
    // Tab 1 shows the Advanced panel in place of the Express one; the version list and the Back
    // button stay visible above both.
    ClickTab(1);
    EXPECT_FALSE(Visible(Picture1Express));
    EXPECT_TRUE(Visible(Picture1Advanced));
    EXPECT_TRUE(Visible(ListOS));
    EXPECT_TRUE(Visible(Command1));

    // On reopening the dialog starts on Express again, whichever tab was last chosen.
    form.Unload();
    form.Show();
    EXPECT_TRUE(Visible(Picture1Express));
    EXPECT_FALSE(Visible(Picture1Advanced));
    ClickTab(1);  // the remembered panel is 2: panel 1 stays beneath panel 2
    EXPECT_TRUE(Visible(Picture1Express));
    EXPECT_TRUE(Visible(Picture1Advanced));
    ClickTab(0);
    EXPECT_TRUE(Visible(Picture1Express));
    EXPECT_FALSE(Visible(Picture1Advanced));
}

TEST_F(Form2Test, TabsCarryTheirToolTips)
{
    // The form answers TTN_GETDISPINFOA by filling lpszText; the tab's index goes in idFrom, and
    // the sender is left null.
    for (UINT_PTR tab : {0u, 1u}) {
        NMTTDISPINFOA info = {};
        info.hdr = {nullptr, tab, static_cast<UINT>(TTN_GETDISPINFOA)};
        SendMessageA(form.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        ASSERT_NE(info.lpszText, nullptr);
        EXPECT_STREQ(info.lpszText, tab == 0 ? "Recommended Quick Settings" : "Customize your settings");
    }
}

TEST_F(Form2Test, BackCloseBoxAndEscapeAllUnload)
{
    const struct {
        const char* how;
        UINT message;
        WPARAM wParam;
        int id;
    } cases[] = {{"back button", 0, 0, Command1}, {"close box", WM_CLOSE, 0, 0}, {"escape", WM_COMMAND, IDCANCEL, 0}};
    for (const auto& c : cases) {
        // The dialog is shown again for each case, so each way of closing starts from an open
        // dialog; all three unloads must reach the host.
        form.Show();
        if (c.id) Click(c.id);
        else SendMessageA(form.Handle(), c.message, c.wParam, 0);
        EXPECT_FALSE(form.Loaded()) << c.how;
    }
    EXPECT_EQ(host.unloaded, 3);
}

TEST_F(Form2Test, SystemPropertiesStartsTheControlPanel)
{
    // A start result of 0 brings no message; the control panel is started shown through rundll32.
    Click(Command2);
    ASSERT_EQ(host.started.size(), 1u);
    EXPECT_EQ(host.started[0].first, "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl,,0");
    EXPECT_EQ(host.started[0].second, SW_SHOW);
    EXPECT_TRUE(messages.shown.empty());

    // A failed start brings a message that names what could not be opened.
    host.startResult = ERROR_FILE_NOT_FOUND;
    Click(Command2);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("System Properties could not be opened."), std::string::npos);
}

TEST_F(Form2Test, AdvancedSystemInfoAsksTheHost)
{
    // Advanced system information is left to the host, and the dialog stays open meanwhile.
    Click(Command4);
    EXPECT_EQ(host.sysInfo, 1);
    EXPECT_TRUE(form.Loaded());
}

}  // namespace
}  // namespace quorvane
