// The preview window in this process: what it lists, how it closes, and the
// backup file it writes on request.
#include "core/express_plan.h"
#include "core/reg_file.h"
#include "optimizer/optimizer_ids.h"
#include "optimizer/preview_dialog.h"
#include "platform/win32_registry_store.h"
#include "tests/core/adapter_registry.h"
#include "tests/core/recording_store.h"
#include "tests/win/keyboard_input.h"
#include "tests/win/list_view_reading.h"
#include "tests/win/optimizer_fakes.h"
#include "ui/controls.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using namespace preview;
using P = WindowsPlatform;
using C = ConnectionType;
// REG_SZ and REG_DWORD as the project's value type, for the test's own Store calls.
const auto SZ = static_cast<RegistryValueType>(REG_SZ);
const auto DW = static_cast<RegistryValueType>(REG_DWORD);

// GetTempPathA ends the folder with a backslash, so the name is appended directly.
std::string TempPath(const std::string& name)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + name;
}

// Binary mode keeps the file's CR LF pairs, which the export test checks.
std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Any readable attributes count, so a folder exists too.
bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Writes one value through the store interface the dialog reads from, opening and closing the key
// around it; these calls are recorded as well, which is why tests clear store.calls afterwards.
void Store(RegistryStore& store, const RegistryKey& place, const std::string& name, RegistryValueType type,
           RegistryBytes data)
{
    RegistryHandle key = 0;
    store.CreateKey(RootHandle(place.root), std::string(place.subKey), key);
    store.SetValue(key, name, type, data);
    store.CloseKey(key);
}

// Each test gets a fresh in-memory store, fake message boxes and a fake Save As, all handed to one
// PreviewDialog over a visible owner window.
class PreviewDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Registers the common control classes the list view and tool tips need.
        InitCommonControls();
        owner = CreateWindowExA(0, "STATIC", "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 80, 40, nullptr, nullptr, nullptr,
                                nullptr);
        // The owner is made foreground so the tests can check that the preview takes activation
        // and hands it back.
        SetForegroundWindow(owner);
    }
    void TearDown() override
    {
        // Closed before the owner goes, so the owner is re-enabled while it still exists; the
        // backup file is removed whichever test wrote it.
        preview.Close();
        DestroyWindow(owner);
        DeleteFileA(backup.c_str());
    }

    HWND Item(int id) { return preview.Item(id); }
    // A new reader each call, so it sees the list as it is at that moment.
    test::ListViewReading List() { return test::ListViewReading(Item(kValueList)); }
    // One row's cells, left to right, across however many columns the current mode shows.
    std::vector<std::string> Row(int row)
    {
        std::vector<std::string> cells;
        for (int column = 0; column < List().ColumnCount(); ++column) cells.push_back(List().Cell(row, column));
        return cells;
    }
    std::vector<std::string> Captions()
    {
        std::vector<std::string> captions;
        for (int column = 0; column < List().ColumnCount(); ++column) captions.push_back(List().ColumnCaption(column));
        return captions;
    }
    // Only reads: opening, querying and closing keys.
    bool WroteNothing()
    {
        // Any recorded call outside the four read functions counts as a write.
        for (const auto& call : store.calls)
            if (call.function != "OpenKey" && call.function != "QueryValue" && call.function != "CloseKey" &&
                call.function != "SubKeyName")
                return false;
        return true;
    }
    void ChooseVersion(int index)
    {
        // CB_SETCURSEL does not notify the parent, so the change notice a user's choice would send
        // is delivered by hand.
        SendMessageA(Item(kVersionChoice), CB_SETCURSEL, index, 0);
        SendMessageA(preview.Handle(), WM_COMMAND, MAKEWPARAM(kVersionChoice, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Item(kVersionChoice)));
    }
    // BM_CLICK is sent, not posted, so by the time it returns the fake Save As has been asked and
    // any message recorded.
    void BackUp() { SendMessageA(Item(kBackUpButton), BM_CLICK, 0, 0); }
    // Searching from -1 returns the first row in the focused state, or -1 when no row has it.
    int FocusedRow() { return static_cast<int>(SendMessageA(Item(kValueList), LVM_GETNEXTITEM, -1, LVNI_FOCUSED)); }

    test::RecordingStore store;
    test::RecordingMessages messages;
    test::FakeSaveAs saveAs;
    // Declared after store, messages and saveAs, so those are built before the dialog that holds
    // them and destroyed after it.
    PreviewDialog preview{store, messages, saveAs};
    HWND owner = nullptr;
    // A file name with spaces in the temp folder.
    std::string backup = TempPath("quorvane preview test.reg");
};

TEST_F(PreviewDialogTest, ListsEveryValueOfThePlanAsItIsNowAndAfterTheSave)
{
    // MaxMTU is already 1500 on the first adapter key, so that row needs no change;
    // DefaultRcvWindow is text where the plan writes a number.
    Store(store.memory, NetTransKeys[0], "MaxMTU", SZ, {'1', '5', '0', '0', 0});
    Store(store.memory, MstcpKey, "DefaultRcvWindow", SZ, {'8', '7', '6', '0', 0});
    // Clearing the set-up writes leaves only the dialog's own calls for WroteNothing.
    store.calls.clear();
    preview.ShowPlan(owner, ExpressPlan(P::Windows98, C::Cable));
    ASSERT_TRUE(preview.Open());

    EXPECT_EQ(WindowText(preview.Handle()), "Preview Changes");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Changes", "Key", "Name", "Now", "After save"}));
    // Twenty values in the Windows 98 cable plan; the first already matches, so the summary counts
    // 19 changes.
    ASSERT_EQ(List().Count(), 20);
    const std::string mstcp = "HKLM\\System\\CurrentControlSet\\Services\\VxD\\MSTCP";
    EXPECT_EQ(Row(0), (std::vector<std::string>{"", "HKLM\\System\\CurrentControlSet\\Services\\Class\\NetTrans\\0000",
                                                "MaxMTU", "1500", "1500"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"Yes", "HKLM\\System\\CurrentControlSet\\Services\\Class\\NetTrans\\0001",
                                                "MaxMTU", "(not set)", "1500"}));
    // The type differs as well as the number, so both sides name their type.
    EXPECT_EQ(Row(10), (std::vector<std::string>{"Yes", mstcp, "DefaultRcvWindow", "8760 (text)", "256960 (number)"}));
    EXPECT_EQ(Row(19), (std::vector<std::string>{"Yes", "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
                                                 "MaxConnectionsPerServer", "(not set)", "10"}));
    EXPECT_EQ(WindowText(Item(kSummaryLabel)),
              "Saving with your current choices would change 19 of these 20 values (marked Yes), in the order listed. "
              "Nothing has been written yet.");
    // A modal dialog disables its owner until it closes.
    EXPECT_FALSE(IsWindowEnabled(owner)) << "modal over its owner";
    EXPECT_EQ(GetFocus(), Item(kValueList));
    EXPECT_EQ(FocusedRow(), 0) << "the focus mark shows in the list";
    EXPECT_TRUE(WroteNothing());
}

// Filled by CollectToolTips: the dialog that must own a tool tip, and the tool tips found.
struct ToolTipSearch {
    HWND owner;
    std::vector<HWND> tips;
};

// Keeps this thread's tool tip windows whose owner is the dialog; returning TRUE visits every
// window.
BOOL CALLBACK CollectToolTips(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<ToolTipSearch*>(data);
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    if (!lstrcmpiA(name, TOOLTIPS_CLASSA) && GetWindow(window, GW_OWNER) == search->owner)
        search->tips.push_back(window);
    return TRUE;
}

// What the list's tool tip would show now, or "" for none.
std::string CellTipText(HWND dialog, HWND list)
{
    // Tool tips are top-level windows, so they are found among the thread's windows rather than
    // the dialog's children.
    ToolTipSearch search{dialog, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectToolTips, reinterpret_cast<LPARAM>(&search));
    for (HWND tips : search.tips) {
        char text[512] = {};
        TTTOOLINFOA tool = {};
        // The version-1 size covers every field this request fills.
        tool.cbSize = TTTOOLINFOA_V1_SIZE;
        tool.uFlags = TTF_IDISHWND;
        // A tool registered with TTF_IDISHWND is named by its owner window and its own window
        // handle, here the list.
        tool.hwnd = dialog;
        tool.uId = reinterpret_cast<UINT_PTR>(list);
        tool.lpszText = text;
        // Only a tool tip holding a tool for the list answers TTM_GETTOOLINFOA; its current text
        // is then read into the same buffer.
        if (SendMessageA(tips, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool))) {
            SendMessageA(tips, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
            return text;
        }
    }
    // Distinct from "", so a missing tool tip fails the test instead of passing as an empty tip.
    return "(no tool tip for the list)";
}

// A key column narrowed to share the room (on a small screen) cuts its keys;
// the mouse over a cut one shows it whole, over a whole one nothing.
TEST_F(PreviewDialogTest, TheMouseOverACutCellShowsItsWholeTextInTheListsToolTip)
{
    preview.ShowPlan(owner, ExpressPlan(P::WindowsXP, C::Cable));
    ASSERT_TRUE(preview.Open());
    HWND list = Item(kValueList);
    // Narrows the key column to 60 pixels so its paths are cut while the name column keeps its
    // width.
    ListView_SetColumnWidth(list, kKeyColumn, 60);
    // LVM_GETSUBITEMRECT takes the column in top and the kind of rectangle in left, then returns
    // the cell; the point is 20 pixels into it, halfway down, in screen coordinates for
    // SetCursorPos.
    const auto pointOver = [list](int row, int column) {
        RECT cell = {};
        cell.top = column;
        cell.left = LVIR_BOUNDS;
        SendMessageA(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
        POINT point = {cell.left + 20, (cell.top + cell.bottom) / 2};
        ClientToScreen(list, &point);
        return point;
    };
    // Each move names a cell and what the list's tool tip should hold there: the whole key for a
    // cut cell, "" where the name fits.
    const struct {
        int row, column;
        std::string tip;
    } moves[] = {
        {0, kKeyColumn, List().Cell(0, kKeyColumn)},
        {0, kNameColumn, ""},  // shown whole
        {List().Count() - 1, kKeyColumn, List().Cell(List().Count() - 1, kKeyColumn)},
    };
    for (const auto& move : moves) {
        const POINT point = pointOver(move.row, move.column);
        // The real cursor is moved, so the list sees the mouse as it would a user's.
        SetCursorPos(point.x, point.y);
        test::Settle();
        EXPECT_EQ(CellTipText(preview.Handle(), list), move.tip) << move.row << ", " << move.column;
    }
}

TEST_F(PreviewDialogTest, EnterEscapeTheCloseButtonAndTheCloseBoxCloseItAndGiveTheOwnerBack)
{
    // Four ways to close, each tried on a freshly shown dialog.
    const struct {
        const char* how;
        std::function<void(PreviewDialog&)> close;
    } ways[] = {
        {"Enter", [](PreviewDialog&) { test::Press({VK_RETURN}); }},
        {"Esc", [](PreviewDialog&) { test::Press({VK_ESCAPE}); }},
        {"Close button", [](PreviewDialog& d) { SendMessageA(d.Item(kCloseButton), BM_CLICK, 0, 0); }},
        {"close box", [](PreviewDialog& d) { SendMessageA(d.Handle(), WM_CLOSE, 0, 0); }},
    };
    for (const auto& way : ways) {
        preview.ShowPlan(owner, ExpressPlan(P::WindowsXP, C::Cable));
        test::Settle();
        // test::Press sends to the active window, so the dialog must be active before Enter or
        // Esc.
        ASSERT_EQ(GetActiveWindow(), preview.Handle()) << way.how;
        way.close(preview);
        test::Settle();
        EXPECT_FALSE(preview.Open()) << way.how;
        EXPECT_TRUE(IsWindowEnabled(owner)) << way.how;
        // Activation returns to the owner once it is enabled again.
        EXPECT_EQ(GetActiveWindow(), owner) << way.how;
    }
    // None of the ways shows a message box.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PreviewDialogTest, ShowingAnotherPlanReplacesTheListing)
{
    preview.ShowPlan(owner, ExpressPlan(P::Windows98, C::Cable));
    HWND first = preview.Handle();
    // A Restore plan for Windows NT 4 lists 7 values, the first one removed by the save.
    preview.ShowPlan(owner, ExpressPlan(P::WindowsNT4, C::Restore));
    // The listing is rebuilt in a new window and the first one destroyed.
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(List().Count(), 7);
    EXPECT_EQ(Row(0)[kAfterSaveColumn], "(removed)");
    // The owner stays disabled across the replacement and is re-enabled only by the close.
    EXPECT_FALSE(IsWindowEnabled(owner));
    preview.OnCloseClicked();
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(PreviewDialogTest, BackUpWritesTheListedValuesToTheFileTheUserChose)
{
    // A DWORD 128 stored little-endian, so the backup has a present value to record.
    Store(store.memory, MstcpKey, "DefaultTTL", DW, {128, 0, 0, 0});
    store.calls.clear();
    const auto plan = ExpressPlan(P::Windows98, C::Dedicated);
    preview.ShowPlan(owner, plan);
    // The fake returns this path as the user's choice.
    saveAs.answer = backup;
    BackUp();

    ASSERT_EQ(saveAs.asked.size(), 1u);
    EXPECT_EQ(saveAs.asked[0].title, "Back Up Current Values");
    EXPECT_EQ(saveAs.asked[0].folder, DocumentsFolder());
    EXPECT_FALSE(saveAs.asked[0].folder.empty());
    // The proposed name starts with "Quorvane backup " and has the fixed length of a time-stamped
    // name, so only its form is checked.
    EXPECT_EQ(saveAs.asked[0].fileName.rfind("Quorvane backup ", 0), 0u) << saveAs.asked[0].fileName;
    EXPECT_EQ(saveAs.asked[0].fileName.size(), std::string("Quorvane backup 2026-05-04 15-30-12.reg").size());

    // The backup must read back as a registry file holding exactly the current state of every
    // value the plan touches.
    const RegFileReading reading = ReadRegFile(FileText(backup));
    ASSERT_TRUE(reading.Read()) << reading.problem;
    EXPECT_EQ(reading.snapshot, TakeSnapshot(store.memory, plan));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, RegFileSavedText(RegFileKind::Backup, backup));
    EXPECT_EQ(messages.shown[0].style, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    // Backing up leaves the dialog open.
    EXPECT_TRUE(preview.Open());
    EXPECT_TRUE(WroteNothing()) << "the registry is only read";
}

TEST_F(PreviewDialogTest, ExportWritesWhatTheSaveWouldLeaveToMergeElsewhere)
{
    Store(store.memory, MstcpKey, "DefaultTTL", DW, {128, 0, 0, 0});
    store.calls.clear();
    const auto plan = ExpressPlan(P::Windows98, C::Restore);
    // The third argument gives the export's proposed file name and the comment line written under
    // the REGEDIT4 header.
    preview.ShowPlan(owner, plan, {"quorvane-98-defaults.reg", "Quorvane: Windows 98, defaults"});
    saveAs.answer = backup;
    SendMessageA(Item(kExportButton), BM_CLICK, 0, 0);

    ASSERT_EQ(saveAs.asked.size(), 1u);
    EXPECT_EQ(saveAs.asked[0].title, "Export Changes");
    EXPECT_EQ(saveAs.asked[0].folder, DocumentsFolder());
    EXPECT_EQ(saveAs.asked[0].fileName, "quorvane-98-defaults.reg");
    const std::string text = FileText(backup);
    // The file starts with REGEDIT4 and the comment, each ended by CR LF.
    EXPECT_EQ(text.rfind("REGEDIT4\r\n; Quorvane: Windows 98, defaults\r\n", 0), 0u) << text;
    const RegFileReading reading = ReadRegFile(text);
    ASSERT_TRUE(reading.Read()) << reading.problem;
    ASSERT_EQ(reading.snapshot.size(), plan.size());
    // A Restore plan leaves each of its values removed, so every exported value reads back as
    // absent.
    for (const auto& value : reading.snapshot) EXPECT_EQ(value.state, ValueState::Absent) << value.valueName;
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, RegFileSavedText(RegFileKind::Export, backup));
    EXPECT_TRUE(WroteNothing());
}

TEST_F(PreviewDialogTest, OnlyAPlanWithAFileNameOffersTheExport)
{
    preview.ShowPlan(owner, ExpressPlan(P::Windows98, C::Cable));
    // No file name, no Export button.
    EXPECT_EQ(Item(kExportButton), nullptr);
    preview.ShowPlan(owner, ExpressPlan(P::Windows98, C::Cable), {"quorvane-98-cable.reg", ""});
    // A file name with an empty comment is enough.
    EXPECT_NE(Item(kExportButton), nullptr);
    // The current-settings view has no Export button either.
    preview.ShowCurrentSettings(owner, P::WindowsXP);
    EXPECT_EQ(Item(kExportButton), nullptr);
}

TEST_F(PreviewDialogTest, AFileThatCannotBeWrittenIsReportedAndNothingElseChanges)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    // Three paths that cannot be written: inside a folder that does not exist, a folder itself,
    // and a name with characters Windows does not allow in file names.
    const std::string cases[] = {
        TempPath("no such folder\\backup.reg"),
        std::string(folder),  // a folder, not a file
        TempPath("bad\"name?.reg"),
    };
    preview.ShowPlan(owner, ExpressPlan(P::Windows98, C::Cable));
    for (const auto& path : cases) {
        messages.shown.clear();
        saveAs.answer = path;
        BackUp();
        ASSERT_EQ(messages.shown.size(), 1u) << path;
        EXPECT_EQ(messages.shown[0].title, "Back Up Current Values");
        EXPECT_EQ(messages.shown[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
        // The report starts with a fixed line, blank lines around the path, and goes on to say
        // nothing was changed.
        EXPECT_EQ(messages.shown[0].text.rfind("The backup could not be written to\r\n\r\n" + path + "\r\n\r\n", 0), 0u)
            << messages.shown[0].text;
        EXPECT_NE(messages.shown[0].text.find("Nothing was changed."), std::string::npos);
        // A failed backup keeps the dialog open for another try.
        EXPECT_TRUE(preview.Open());
    }
    // The missing folder was not created on the way.
    EXPECT_FALSE(FileExists(TempPath("no such folder")));
    EXPECT_TRUE(WroteNothing());
}

TEST_F(PreviewDialogTest, AFileThatDoesNotReadBackAsWrittenIsReportedAndRemoved)
{
    // Whatever is written to the null device reads back empty.
    preview.ShowPlan(owner, ExpressPlan(P::Windows98, C::Cable));
    saveAs.answer = "NUL";
    BackUp();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, RegFileNotReadBackText(RegFileKind::Backup, "NUL", "line 1: the file is empty"));
    EXPECT_EQ(messages.shown[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
}

TEST_F(PreviewDialogTest, ACancelledSaveAsDoesNothingAndAFailedOneSaysSo)
{
    preview.ShowPlan(owner, ExpressPlan(P::Windows98, C::Cable));
    // No answer has been set yet, so the Save As gives no path and no message follows.
    BackUp();
    EXPECT_TRUE(messages.shown.empty());
    // 0x3002 is 12290 in decimal, the number the message shows.
    saveAs.error = 0x3002;  // FNERR_INVALIDFILENAME
    BackUp();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "The Save As dialog could not be shown (common dialog error 12290). Nothing was written.");
    EXPECT_TRUE(WroteNothing());
}

TEST_F(PreviewDialogTest, CurrentSettingsListTheValuesOfTheVersionChosenInIt)
{
    Store(store.memory, TcpipParametersKey, "DefaultMSS", SZ, {'1', '4', '6', '0', 0});
    store.calls.clear();
    // Without a platform the dialog opens with no version chosen, an empty list and Backup
    // disabled.
    preview.ShowCurrentSettings(owner);
    ASSERT_TRUE(preview.Open());
    EXPECT_EQ(WindowText(preview.Handle()), "Current Settings");
    EXPECT_EQ(ComboBox(Item(kVersionChoice)).Count(), 6);
    EXPECT_EQ(List().Count(), 0);
    EXPECT_FALSE(IsWindowEnabled(Item(kBackUpButton)));
    EXPECT_EQ(WindowText(Item(kSummaryLabel)), kChooseVersionText);
    EXPECT_EQ(GetFocus(), Item(kVersionChoice));

    // Index 5 is Windows XP, as the summary confirms.
    ChooseVersion(5);
    // Current settings have no Changes or After save columns.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Key", "Name", "Now"}));
    ASSERT_EQ(List().Count(), 12);
    EXPECT_EQ(FocusedRow(), 0);
    // Row 7 is the Tcpip Parameters value stored at the start, read back as text.
    EXPECT_EQ(Row(7), (std::vector<std::string>{"HKLM\\System\\CurrentControlSet\\Services\\Tcpip\\Parameters",
                                                "DefaultMSS", "1460"}));
    EXPECT_EQ(WindowText(Item(kSummaryLabel)), "Every value a save for Windows XP may change, as it is now (12 values).");
    EXPECT_TRUE(IsWindowEnabled(Item(kBackUpButton)));

    saveAs.answer = backup;
    BackUp();
    // The backup covers every value for the chosen version rather than a plan.
    EXPECT_EQ(ReadRegFile(FileText(backup)).snapshot, TakeSnapshot(store.memory, PlatformValues(P::WindowsXP)));
    EXPECT_TRUE(WroteNothing());

    // Asked again while open: the same window comes forward.
    HWND open = preview.Handle();
    // A second request while open brings the same window forward with its listing kept.
    preview.ShowCurrentSettings(owner);
    EXPECT_EQ(preview.Handle(), open);
    EXPECT_EQ(List().Count(), 12);
}

TEST_F(PreviewDialogTest, AdapterValuesAreNamedAfterTheirAdapter)
{
    // XpMachine plus an MTU of 1400 on the LAN adapter's interface key, planted in the memory
    // store.
    auto machine = test::XpMachine();
    machine.push_back({test::Interface(test::kLan), "MTU", DW, test::Number(1400)});
    test::Plant(store.memory, machine);
    const std::string lan = "HKLM\\" + test::Interface(test::kLan);
    const std::string wireless = "HKLM\\" + test::Interface(test::kWireless);
    const std::string dialUp = "HKLM\\" + test::kDialUpKey;

    preview.ShowCurrentSettings(owner, P::WindowsXP);
    // Twelve XP values plus one MTU row each for the LAN, wireless and dial-up entries.
    ASSERT_EQ(List().Count(), 15);
    // Adapter values carry the adapter's name in parentheses after the value name.
    EXPECT_EQ(Row(12), (std::vector<std::string>{lan, "MTU (Local Area Connection (Intel PRO/100))", "1400"}));
    EXPECT_EQ(Row(13), (std::vector<std::string>{wireless, "MTU (Wireless Network Connection (Intel PRO/Wireless))",
                                                 "(not set)"}));
    EXPECT_EQ(Row(14), (std::vector<std::string>{dialUp, "ProtocolMTU (Dial-up, PPPoE and VPN)", "(not set)"}));
    ChooseVersion(1);  // Windows 98 keeps no MTU per adapter
    // After choosing Windows 98, no value name in the list has an adapter suffix.
    for (int row = 0; row < List().Count(); ++row) EXPECT_EQ(Row(row)[1].find(" ("), std::string::npos) << row;
    preview.Close();

    // A plan of nothing but MTU writes of 1492, built from the adapters the store holds.
    std::vector<RegistryOperation> plan;
    AddAdapterMtuWrites(plan, {ListNetworkAdapters(store.memory, P::WindowsXP), 0}, "1492");
    preview.ShowPlan(owner, plan);
    ASSERT_EQ(List().Count(), 1);
    // The preview lists the adapter-named row with its current 1400 and the planned 1492.
    EXPECT_EQ(Row(0), (std::vector<std::string>{"Yes", lan, "MTU (Local Area Connection (Intel PRO/100))", "1400",
                                                "1492"}));
    EXPECT_TRUE(WroteNothing());
}

// The real registry of a new Wine prefix holds none of these values.
TEST(PreviewOnWine, Windows98HighSpeedListsTheTwentyValuesAsNotSet)
{
    // No fixture here: this test reads the machine's registry through Win32RegistryStore.
    InitCommonControls();
    Win32RegistryStore registry;
    // Tests before this one may have written some of them.
    for (const auto& operation : ExpressPlan(P::Windows98, C::Restore)) CarryOut(registry, operation);
    test::RecordingMessages messages;
    test::FakeSaveAs saveAs;
    PreviewDialog preview(registry, messages, saveAs);
    // A null owner: there is no window to disable.
    preview.ShowPlan(nullptr, ExpressPlan(P::Windows98, C::Cable));
    const test::ListViewReading list(preview.Item(kValueList));
    ASSERT_EQ(list.Count(), 20);
    for (int row = 0; row < 20; ++row) {
        EXPECT_EQ(list.Cell(row, kNowColumn), "(not set)") << row;
        EXPECT_EQ(list.Cell(row, kChangesColumn), "Yes") << row;
    }
    // Row 17 is the ICSharing value, planned as the text 1492.
    EXPECT_EQ(list.Cell(17, kNameColumn), "internetMTU");
    EXPECT_EQ(list.Cell(17, kAfterSaveColumn), "1492");
    preview.Close();
}

// Presses Enter in the system's Save As dialog once it is there.
void CALLBACK PressEnterInSaveAs(HWND, UINT, UINT_PTR timer, DWORD)
{
    // "#32770" is the class of standard dialog boxes; the title picks out the backup's Save As.
    HWND dialog = FindWindowA("#32770", "Back Up Current Values");
    if (!dialog || !IsWindowVisible(dialog)) return;
    // Killed once found, so Enter is pressed only once; until then the timer fires every 100 ms.
    KillTimer(nullptr, timer);
    // test::Press goes to the foreground window, so the dialog is brought there first.
    SetForegroundWindow(dialog);
    test::Press({VK_RETURN});
}

TEST(SaveAsOnWine, EnterAloneChoosesTheProposedNameInTheDocumentsFolder)
{
    const std::string folder = DocumentsFolder();
    ASSERT_FALSE(folder.empty());
    const std::string name = "Quorvane backup 2026-05-04 15-30-12.reg";
    // Joins folder and name with exactly one backslash.
    const std::string path = folder + (folder.back() == '\\' ? "" : "\\") + name;
    DeleteFileA(path.c_str());  // no overwrite question in between
    // A thread timer with no window; its callback runs from the Save As dialog's own message loop
    // while Ask waits.
    SetTimer(nullptr, 0, 100, PressEnterInSaveAs);
    CommonSaveAsDialog dialog;
    long error = -1;
    // Enter alone accepts the proposed folder and name, so Ask returns their join with no error.
    EXPECT_EQ(dialog.Ask(nullptr, {"Back Up Current Values", folder, name}, error), path);
    EXPECT_EQ(error, 0);
    // Ask only returns the choice; writing is left to its caller.
    EXPECT_FALSE(FileExists(path)) << "choosing writes nothing";
}

}  // namespace
}  // namespace quorvane
