// The optimizer dialog in this process, driven with window messages.
#include "core/express_plan.h"
#include "optimizer/optimizer_dialog.h"
#include "optimizer/optimizer_ids.h"
#include "tests/core/recording_store.h"
#include "tests/win/twip_places.h"
#include "tests/win/optimizer_fakes.h"
#include "ui/twips.h"
#include "version.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

namespace quorvane {
namespace {

using namespace optimizer;
using test::FakeHost;
using test::RecordingMessages;

// Fixture: gtest builds a fresh store, fake host, message recorder and dialog for each test, and
// SetUp shows the dialog before the body runs; the helpers below find controls by id and drive
// them with plain window messages, so the dialog's own handlers do the work.
class OptimizerDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Registers the common control window classes, the tab strip among them, before Show
        // creates the dialog's controls.
        InitCommonControls();
        form.Show();
        // A fatal failure in SetUp skips the test body, so no test runs against a dialog that did
        // not open.
        ASSERT_TRUE(form.Open());
    }

    // Every other helper reaches controls through this id-to-handle lookup on the form.
    HWND Control(int id) { return form.Item(id); }
    bool Visible(int id) { return IsWindowVisible(Control(id)); }
    // Only BST_CHECKED counts; unchecked and indeterminate both read as false.
    bool Checked(int id) { return SendMessageA(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // BM_CLICK acts as a real click, so the dialog's command handling runs, including the
    // exclusive choice between connection options.
    void Click(int id) { SendMessageA(Control(id), BM_CLICK, 0, 0); }
    // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so a chosen index only matters through
    // what the dialog reads later, at save or preview.
    void ChooseVersion(int index) { SendMessageA(Control(kVersionList), CB_SETCURSEL, index, 0); }
    // Writes the combo box text directly, so tests can enter text missing from the list, such as
    // "Windows 7", or type a list entry by hand.
    void TypeVersion(const char* text) { SetWindowTextA(Control(kVersionList), text); }
    std::string Text(int id)
    {
        // Zero-filled so a failed read still gives an empty string.
        char buffer[256] = {};
        // At most 255 characters plus the terminator are copied; longer captions are cut.
        GetWindowTextA(Control(id), buffer, sizeof buffer);
        return buffer;
    }
    // TCM_SETCURSEL sends no notification, so the helper follows it with a hand-built
    // TCN_SELCHANGE, the same WM_NOTIFY a user's click would send to the dialog.
    void ClickTab(int index)
    {
        SendMessageA(Control(kTabStrip), TCM_SETCURSEL, index, 0);
        // The fields are hwndFrom, idFrom and code; TCN_SELCHANGE is a negative constant, hence
        // the cast to UINT.
        NMHDR header = {Control(kTabStrip), kTabStrip, static_cast<UINT>(TCN_SELCHANGE)};
        // SendMessage returns only after the dialog has handled the notification, so panel
        // visibility can be checked straight after.
        SendMessageA(form.Handle(), WM_NOTIFY, kTabStrip, reinterpret_cast<LPARAM>(&header));
    }
    // Position in twips relative to the control's parent window.
    test::RecordingStore store;
    // Members are built in declaration order, so store, host and messages all exist before form is
    // given them.
    FakeHost host{store};
    RecordingMessages messages;
    OptimizerDialog form{store, host, messages};
};

// Where the theme library is there (Windows XP and later, Wine), both pages
// ask for the tab's themed background; it shows only with visual styles on.
TEST_F(OptimizerDialogTest, BothPagesTakeTheTabsThemedBackground)
{
    // GetModuleHandleA only finds a library already loaded into the process and loads nothing.
    HMODULE theme = GetModuleHandleA("uxtheme.dll");
    if (!theme) GTEST_SKIP() << "no theme library loaded, as on Windows 95 to 2000";
    using Ask = BOOL(WINAPI*)(HWND);
    // Looked up by name at run time so the test still builds and runs where the function is
    // absent; the detour through void* turns the FARPROC into the typed pointer.
    auto textured = reinterpret_cast<Ask>(reinterpret_cast<void*>(GetProcAddress(theme, "IsThemeDialogTextureEnabled")));
    ASSERT_NE(textured, nullptr);
    // Each panel is asked separately, so a page that forgot to ask for the texture fails on its
    // own.
    EXPECT_TRUE(textured(Control(kExpressPanel)));
    EXPECT_TRUE(textured(Control(kAdvancedPanel)));
}

// Pins the first-open state: caption, Express page and tab 0, the placeholder text, the six
// versions in order each with item data 0, no connection option checked, and exact button captions
// with their access-key ampersands.
TEST_F(OptimizerDialogTest, OpensOnExpressWithNothingChosen)
{
    char caption[64];
    GetWindowTextA(form.Handle(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Connection Optimizer");
    EXPECT_TRUE(Visible(kExpressPanel));
    EXPECT_FALSE(Visible(kAdvancedPanel));
    EXPECT_EQ(SendMessageA(Control(kTabStrip), TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Text(kVersionList), "-- Version of Windows --");
    const char* items[] = {"Windows 95", "Windows 98", "Windows Me", "Windows NT4", "Windows 2000", "Windows XP"};
    ASSERT_EQ(SendMessageA(Control(kVersionList), CB_GETCOUNT, 0, 0), 6);
    for (int i = 0; i < 6; ++i) {
        char item[32] = {};
        SendMessageA(Control(kVersionList), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
        EXPECT_STREQ(item, items[i]);
        EXPECT_EQ(SendMessageA(Control(kVersionList), CB_GETITEMDATA, i, 0), 0);
    }
    // The id is streamed on failure to show which option started out checked.
    for (int id : {kHighSpeedOption, kDedicatedOption, kDialInOption, kRestoreOption}) EXPECT_FALSE(Checked(id)) << id;
    // Compared exactly, so the two trailing spaces are part of the expected caption.
    EXPECT_EQ(Text(kBackButton), "< &Back  ");
    EXPECT_EQ(Text(kSaveButton), "&Save Settings");
    EXPECT_EQ(Text(kPreviewButton), "Pre&view Changes...");
}

TEST_F(OptimizerDialogTest, ControlsSitAtTheirTwipPositions)
{
    RECT client;
    GetClientRect(form.Handle(), &client);
    // The 15-twip tolerance is one pixel at 96 dpi: 1440 twips per inch divided by 96.
    EXPECT_NEAR(PixelsToTwipsX(client.right), 9255, 15);
    EXPECT_NEAR(PixelsToTwipsY(client.bottom), 7335, 15);

    // Relative to the dialog or the Express panel; inside a frame the frame's
    // position is added. A line is one pixel thick.
    const test::TwipPlace places[] = {
        {kPhoto, {120, 120, 1965, 6555}},
        {kBanner, {2160, 120, 6960, 690}},
        {kBackButton, {120, 6840, 1935, 375}},
        {kIntroLabel, {240, 120, 6495, 495}},
        {kNextStepLabel, {240, 600, 6495, 255}},
        {kLookupFrame, {120, 1080, 6615, 1695}},
        {kSystemPropertiesButton, {360, 1440, 2295, 495}},
        {kSystemInfoButton, {360, 2040, 2295, 495}},
        {kLookupSeparator, {2880, 1185, 15, 1575}},
        {kLookupHint, {3120, 1440, 3495, 615}},
        {kConnectionFrame, {120, 2880, 6615, 2160}},
        {kHighSpeedOption, {240, 3360, 1935, 255}},
        {kHighSpeedExamples, {2280, 3360, 2775, 255}},
        {kDedicatedOption, {240, 3720, 3015, 255}},
        {kDedicatedExamples, {3360, 3720, 2295, 255}},
        {kDialInOption, {240, 4080, 1455, 255}},
        {kDialInExamples, {1800, 4080, 2295, 255}},
        {kRestoreSeparator, {120, 4515, 6600, 15}},
        {kRestoreOption, {240, 4660, 2295, 255}},
        {kPreviewButton, {3465, 5460, 1575, 375}},
        {kSaveButton, {5160, 5460, 1575, 375}},
    };
    // Every control in the table is checked against its twip rectangle; the version list is
    // checked apart because its height is not comparable.
    test::ExpectAtTwipPlaces(form, places);
    const RECT list = test::TwipsOf(Control(kVersionList));  // its height includes the drop-down list
    EXPECT_NEAR(list.left, 4320, 15);
    EXPECT_NEAR(list.top, 960, 15);
    EXPECT_NEAR(list.right, 2535, 15);
}

// Without a platform, Save only shows the note: the store sees no call at all, the dialog stays
// open and the checked option is kept.
TEST_F(OptimizerDialogTest, PlaceholderShowsTheNoteAndChangesNothing)
{
    Click(kHighSpeedOption);
    Click(kSaveButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "You must choose your Windows platform before saving settings.");
    EXPECT_EQ(messages.shown[0].title, "Note:");
    EXPECT_EQ(messages.shown[0].style, static_cast<UINT>(MB_OK));
    // An empty call list means nothing was read either, not just that nothing was written.
    EXPECT_TRUE(store.calls.empty());
    EXPECT_TRUE(form.Open());
    EXPECT_TRUE(Checked(kHighSpeedOption));
}

// Two silent cases: a listed version with no connection option, then a typed version not in the
// list with an option; neither shows a message nor touches the store.
TEST_F(OptimizerDialogTest, UnknownVersionOrNoConnectionDoesNothing)
{
    ChooseVersion(1);
    Click(kSaveButton);
    TypeVersion("Windows 7");
    Click(kDialInOption);
    Click(kSaveButton);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(store.calls.empty());
    EXPECT_TRUE(form.Open());
}

// The expected contents come from running the same ExpressPlan into a memory store, so the test
// follows whatever that plan holds; index 1 is Windows 98 and the high-speed option maps to
// ConnectionType::Cable.
TEST_F(OptimizerDialogTest, SavingCarriesOutThePlanAndClosesIntoCompletion)
{
    ChooseVersion(1);
    Click(kDedicatedOption);
    Click(kHighSpeedOption);  // options are exclusive: the last click wins
    EXPECT_FALSE(Checked(kDedicatedOption));
    Click(kSaveButton);

    MemoryRegistryStore expected;
    for (const auto& operation : ExpressPlan(WindowsPlatform::Windows98, ConnectionType::Cable))
        CarryOut(expected, operation);
    // Record entries are set aside, leaving only what the plan itself changed to compare.
    EXPECT_EQ(test::ContentsBesideRecords(store.memory), expected.Contents());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(form.Open());
    // A successful save unloads the dialog and reports completion to the host exactly once each.
    EXPECT_EQ(host.unloaded, 1);
    EXPECT_EQ(host.completions, 1);
}

TEST_F(OptimizerDialogTest, PreviewShowsWhatASaveWouldDoAndWritesNothing)
{
    const struct {
        const char* version;
        int option;  // 0: none chosen
        const char* message;  // nullptr: the plan goes to the preview window
        const char* title;
        std::vector<RegistryOperation> plan;
        const char* exportName = nullptr;
        const char* exportComment = nullptr;
    } cases[] = {
        {"-- Version of Windows --", kHighSpeedOption, "You must choose your Windows platform before saving settings.",
         "Note:"},
        {"Windows 7", kHighSpeedOption,
         "Saving would change nothing: \"Windows 7\" is not one of the versions of Windows in the list.",
         "Preview Changes"},
        {"Windows 98", 0, "Saving would change nothing until you choose your Internet Connection Type.",
         "Preview Changes"},
        {"Windows 98", kHighSpeedOption, nullptr, nullptr, ExpressPlan(WindowsPlatform::Windows98, ConnectionType::Cable),
         "quorvane-98-cable.reg",
         "Quorvane " QUORVANE_VERSION_TEXT ": Windows 98, \"High-Speed provider\". Merge on a computer running "
         "Windows 98, then restart it."},
        {"Windows XP", kRestoreOption, nullptr, nullptr, ExpressPlan(WindowsPlatform::WindowsXP, ConnectionType::Restore),
         "quorvane-xp-defaults.reg",
         "Quorvane " QUORVANE_VERSION_TEXT ": Windows XP, \"Restore Windows Defaults\". Merge on a computer running "
         "Windows XP, then restart it."},
    };
    // Each case closes and reshows the dialog and clears both recorders, so one case's message or
    // preview cannot count for the next; unlike Save, Preview explains an unknown version or a
    // missing connection type.
    for (const auto& c : cases) {
        form.Close();
        form.Show();
        messages.shown.clear();
        host.previewed.clear();
        TypeVersion(c.version);
        if (c.option) Click(c.option);
        Click(kPreviewButton);
        // A message case must leave the host preview empty; a plan case must hand the plan, the
        // dialog as owner and the export file name and comment to the host.
        if (c.message) {
            ASSERT_EQ(messages.shown.size(), 1u) << c.version;
            EXPECT_EQ(messages.shown[0].text, c.message);
            EXPECT_EQ(messages.shown[0].title, c.title);
            EXPECT_EQ(messages.shown[0].style, static_cast<UINT>(MB_OK));
            EXPECT_TRUE(host.previewed.empty());
        } else {
            ASSERT_EQ(host.previewed.size(), 1u) << c.version;
            EXPECT_EQ(host.previewed[0].owner, form.Handle());
            EXPECT_EQ(host.previewed[0].plan, c.plan);
            EXPECT_EQ(host.previewed[0].exporting.fileName, c.exportName);
            EXPECT_EQ(host.previewed[0].exporting.comment, c.exportComment);
            EXPECT_TRUE(messages.shown.empty());
        }
        EXPECT_TRUE(form.Open());
    }
    // Over all five cases Preview leaves the store untouched and adds no undo step.
    EXPECT_TRUE(store.calls.empty()) << "a preview writes and reads nothing itself";
    EXPECT_FALSE(host.history.CanUndo());
}

// A save leaves an undo step in the host's history; undoing it succeeds and leaves every key
// written beside the records with no values.
TEST_F(OptimizerDialogTest, ASaveKeepsWhatItChangesForUndo)
{
    ChooseVersion(1);
    Click(kHighSpeedOption);
    Click(kSaveButton);
    ASSERT_TRUE(host.history.CanUndo());
    EXPECT_TRUE(host.history.UndoLast().report.Succeeded());
    for (const auto& [key, values] : test::ContentsBesideRecords(store.memory)) EXPECT_TRUE(values.empty()) << key;
}

// The record comes first: refused, the save writes nothing, says why and
// where, and stays open with the user's choices.
TEST_F(OptimizerDialogTest, ASaveWhoseRecordCannotBeWrittenWritesNothing)
{
    // Fails only calls whose argument is kRecordValueName, with code 5; every other call returns 0
    // and goes ahead.
    store.failWith = [](const test::StoreCall& call) { return call.argument == kRecordValueName ? 5L : 0L; };
    ChooseVersion(1);
    Click(kHighSpeedOption);
    Click(kSaveButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Settings Not Saved");
    EXPECT_EQ(messages.shown[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    const std::string& text = messages.shown[0].text;
    EXPECT_NE(text.find("nothing was changed"), std::string::npos) << text;
    EXPECT_NE(text.find("HKEY_LOCAL_MACHINE\\Software\\Quorvane\\Saved Changes\\01"), std::string::npos) << text;
    EXPECT_NE(text.find("administrator"), std::string::npos) << text;
    // Reads and record calls may happen, but any SetValue or DeleteValue outside the record would
    // mean the plan ran after the record failed.
    for (const auto& call : store.calls)
        EXPECT_TRUE(call.record || (call.function != "SetValue" && call.function != "DeleteValue"))
            << call.function << ' ' << call.argument;
    EXPECT_TRUE(form.Open());
    // No completion and no undo step: the failed save counts as not having happened.
    EXPECT_EQ(host.completions, 0);
    EXPECT_FALSE(host.history.CanUndo());
}

// Typed text equal to a list item is taken as that item, so Restore on Windows XP runs its full
// plan and completes.
TEST_F(OptimizerDialogTest, TypedVersionTextThatMatchesAnItemIsAccepted)
{
    TypeVersion("Windows XP");
    Click(kRestoreOption);
    Click(kSaveButton);
    // Written as 12 + 12 to match the two phases named in the failure note.
    EXPECT_EQ(store.CallsBesideRecords().size(), 12u + 12u)
        << "twelve values looked up for undo (their key is missing), then twelve deletes that find no key to open";
    EXPECT_EQ(host.completions, 1);
}

TEST_F(OptimizerDialogTest, AFailedSaveSaysSoAndKeepsTheDialogOpen)
{
    // Fails only non-record CreateKey calls on the root handle 0x80000002u, with code 5; record
    // calls and other roots succeed.
    store.failWith = [](const test::StoreCall& call) {
        return !call.record && call.function == "CreateKey" && call.handle == 0x80000002u ? 5L : 0L;
    };
    // Index 3 is "Windows NT4", read back afterwards to show the choice survives the failure.
    ChooseVersion(3);
    Click(kDialInOption);
    Click(kSaveButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Settings Not Saved");
    EXPECT_EQ(messages.shown[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    // The counts depend on the NT4 dial-in plan and on which of its steps reach the failing
    // CreateKey.
    EXPECT_NE(messages.shown[0].text.find("4 of the 6 planned changes"), std::string::npos) << messages.shown[0].text;
    EXPECT_NE(messages.shown[0].text.find("administrator"), std::string::npos);
    EXPECT_TRUE(form.Open());
    EXPECT_EQ(host.completions, 0);
    EXPECT_EQ(Text(kVersionList), "Windows NT4");
    EXPECT_TRUE(Checked(kDialInOption));
}

// Reopening always returns to Express, even when Advanced was chosen before closing; the version
// list and Back button stay visible on both tabs.
TEST_F(OptimizerDialogTest, OnlyTheChosenTabsPanelIsVisibleAcrossReopening)
{
    // Each step: reopen first or not, tab clicked, whether Express and Advanced show.
    const struct {
        bool reopen;
        int tab;
        bool express, advanced;
    } steps[] = {
        {false, 1, false, true},
        {true, 1, false, true},  // an earlier opening left Advanced chosen
        {false, 0, true, false},
        {true, 0, true, false},
        {false, 1, false, true},
    };
    for (const auto& s : steps) {
        if (s.reopen) {
            form.Close();
            form.Show();
            EXPECT_TRUE(Visible(kExpressPanel));
            EXPECT_FALSE(Visible(kAdvancedPanel));
        }
        ClickTab(s.tab);
        EXPECT_EQ(Visible(kExpressPanel), s.express) << "tab " << s.tab;
        EXPECT_EQ(Visible(kAdvancedPanel), s.advanced) << "tab " << s.tab;
        EXPECT_TRUE(Visible(kVersionList));
        EXPECT_TRUE(Visible(kBackButton));
    }
}

TEST_F(OptimizerDialogTest, TabsCarryTheirToolTips)
{
    HWND tabs = Control(kTabStrip);
    // The tab strip's own tooltip control; null means the strip has none.
    HWND tips = reinterpret_cast<HWND>(SendMessageA(tabs, TCM_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tips, nullptr);
    const char* expected[] = {"Recommended Quick Settings", "Customize your settings"};
    for (UINT_PTR tab : {0u, 1u}) {
        char text[80] = {};
        TTTOOLINFOA tool = {};
        // The version-1 size limits the struct to the fields every common-controls version knows.
        tool.cbSize = TTTOOLINFOA_V1_SIZE;
        tool.hwnd = tabs;
        // The tool id is the tab index, matching expected[tab].
        tool.uId = tab;
        tool.lpszText = text;
        // The text is copied into the buffer that lpszText points to.
        SendMessageA(tips, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
        EXPECT_STREQ(tool.lpszText, expected[tab]);
    }
}

// Each close route runs after a fresh Show, and the host counts one unload for each, three in all.
TEST_F(OptimizerDialogTest, BackCloseBoxAndEscapeAllClose)
{
    const struct {
        const char* how;
        UINT message;
        WPARAM wParam;
        int id;
    } cases[] = {{"back button", 0, 0, kBackButton}, {"close box", WM_CLOSE, 0, 0}, {"escape", WM_COMMAND, IDCANCEL, 0}};
    for (const auto& c : cases) {
        form.Show();
        if (c.id) Click(c.id);
        else SendMessageA(form.Handle(), c.message, c.wParam, 0);
        EXPECT_FALSE(form.Open()) << c.how;
    }
    EXPECT_EQ(host.unloaded, 3);
}

// A successful start goes through the host with rundll32 and the System Properties arguments and
// shows nothing; a failing startResult such as ERROR_FILE_NOT_FOUND makes the dialog show the
// failure sentence.
TEST_F(OptimizerDialogTest, SystemPropertiesStartsTheControlPanel)
{
    Click(kSystemPropertiesButton);
    ASSERT_EQ(host.started.size(), 1u);
    EXPECT_EQ(host.started[0].fileName, "rundll32.exe");
    EXPECT_EQ(host.started[0].arguments, "shell32.dll,Control_RunDLL sysdm.cpl,,0");
    EXPECT_EQ(host.started[0].show, SW_SHOW);
    EXPECT_TRUE(messages.shown.empty());

    host.startResult = ERROR_FILE_NOT_FOUND;
    Click(kSystemPropertiesButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("System Properties could not be opened."), std::string::npos);
}

// The button makes exactly one call to the host's system-info hook and leaves the dialog open.
TEST_F(OptimizerDialogTest, AdvancedSystemInfoAsksTheHost)
{
    Click(kSystemInfoButton);
    EXPECT_EQ(host.sysInfo, 1);
    EXPECT_TRUE(form.Open());
}

}  // namespace
}  // namespace quorvane
