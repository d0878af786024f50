// quorvane.exe as the user runs it: another process, real message boxes and
// the real (Wine) registry.
#include "core/advanced_save.h"
#include "core/express_plan.h"
#include "core/reg_file.h"
#include "core/save_preview.h"
#include "info/about_ids.h"
#include "optimizer/optimizer_ids.h"
#include "platform/files.h"
#include "shell/shell_ids.h"
#include "tests/win/keyboard_input.h"
#include "tests/win/program_driving.h"
#include "tests/win/registry_reading.h"
#include "tests/win/stand_in.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <map>
#include <set>
#include <string>

namespace quorvane {
namespace {

using namespace optimizer;
using test::ReadKey;
using test::ReadKeys;
using test::FindChild;
using test::kPatienceMs;
using test::VisibleWindow;
using test::WaitFor;

// WM_GETTEXT works across processes; at most 1023 characters land in the zeroed buffer.
std::string TextOf(HWND window)
{
    char buffer[1024] = {};
    SendMessageA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

// Wine draws tray icons in a window of its own, one child window an icon.
int TrayIcons()
{
    int icons = 0;
    for (HWND tray = FindWindowA("__winex11_standalone_tray", nullptr); tray;
         tray = FindWindowExA(nullptr, tray, "__winex11_standalone_tray", nullptr))
        for (HWND icon = FindWindowExA(tray, nullptr, nullptr, nullptr); icon;
             icon = FindWindowExA(tray, icon, nullptr, nullptr))
            ++icons;
    return icons;
}

// Counts top-level windows of the main window class across all processes; TRUE keeps the
// enumeration going.
BOOL CALLBACK CountMainWindow(HWND window, LPARAM count)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, shell::kMainWindowClass) == 0) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// More than one means a second instance kept a main window of its own.
int MainWindows()
{
    int count = 0;
    EnumWindows(CountMainWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Starts quorvane.exe afresh for each test and waits for its main window to be visible; TearDown
// ends it if the test did not.
class ProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        // QUORVANE_EXE is the program's file name, looked for in the test's own folder.
        exe = test::OwnFolder() + QUORVANE_EXE;
        ASSERT_TRUE(Start(process));
        // The splash comes first, so waiting for the visible main window also waits out the start.
        main = WaitFor([] { return VisibleWindow(shell::kMainWindowClass, nullptr); });
        ASSERT_NE(main, nullptr) << "the main window did not come";
    }
    void TearDown() override
    {
        // A zero wait tells whether the process still runs; only then is it terminated, before its
        // handles are closed.
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }

    // CreateProcessA with no command line runs the file alone, inheriting no handles.
    bool Start(PROCESS_INFORMATION& started)
    {
        STARTUPINFOA startup = {sizeof startup};
        return CreateProcessA(exe.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &started) != FALSE;
    }
    // Picture buttons click on the release of a press over them.
    void ClickPicture(int id)
    {
        HWND button = FindChild(main, id);
        // Posted at (4, 4) inside the button, press then release, which the button takes as one
        // click.
        PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    }
    void OpenOptimizer()
    {
        ClickPicture(shell::kOptimizerButton);
        // The window exists before its controls do; it is shown once loaded.
        dialog = WaitFor([] { return VisibleWindow("#32770", kCaption); });
        // An ASSERT here ends only this helper, not the test; the derived fixture checks
        // HasFatalFailure around it.
        ASSERT_NE(dialog, nullptr) << "the dialog did not open";
    }
    // FindChild searches all descendants, so controls inside the tab panels are found.
    HWND Control(int id) { return FindChild(dialog, id); }
    // Clicks that open a modal box must not wait for it: post them.
    void Click(int id) { PostMessageA(Control(id), BM_CLICK, 0, 0); }
    HWND WaitForMessageBox(const char* title)
    {
        // Found as soon as the window exists, visible or not.
        return WaitFor([title] { return FindWindowA("#32770", title); });
    }
    // Waits up to kPatienceMs for the process to end.
    bool Exited() { return WaitForSingleObject(process.hProcess, kPatienceMs) == WAIT_OBJECT_0; }
    // Ends the program as another program would ask it to.
    void EndProgram()
    {
        // WM_CLOSE posted to the main window ends the program, unlike SC_CLOSE, which hides it to
        // the tray.
        PostMessageA(main, WM_CLOSE, 0, 0);
        EXPECT_TRUE(Exited());
    }
    void BackToMainWindow()
    {
        Click(kBackButton);
        // Back closes the dialog and shows the main window again.
        EXPECT_TRUE(WaitFor([this] { return !IsWindow(dialog) && IsWindowVisible(main); }));
    }

    std::string exe;
    PROCESS_INFORMATION process = {};
    HWND main = nullptr;
    HWND dialog = nullptr;
};

// Every test of this fixture starts with the optimizer dialog open.
class OptimizerInProgramTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // After a fatal failure in the base SetUp, main may be null, so the optimizer is not
        // opened.
        if (!HasFatalFailure()) OpenOptimizer();
    }
};

TEST_F(OptimizerInProgramTest, PlaceholderShowsTheNoteAndWritesNothing)
{
    const auto plan = ExpressPlan(WindowsPlatform::Windows98, ConnectionType::Cable);
    // The registry values the plan would touch, read before the click.
    const auto before = ReadKeys(plan);
    // Sent, since choosing an option opens nothing modal; Save is posted because its note is
    // modal.
    SendMessageA(Control(kHighSpeedOption), BM_CLICK, 0, 0);
    Click(kSaveButton);

    HWND note = WaitForMessageBox("Note:");
    ASSERT_NE(note, nullptr);
    // 0xFFFF is the id of the message box's text control.
    EXPECT_EQ(TextOf(FindChild(note, 0xFFFF)), "You must choose your Windows platform before saving settings.");
    EXPECT_NE(FindChild(note, IDOK), nullptr);
    // Only an OK button: there is no way to go on with the save.
    EXPECT_EQ(FindChild(note, IDCANCEL), nullptr);
    PostMessageA(note, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([note] { return !IsWindow(note); }));

    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(SendMessageA(Control(kHighSpeedOption), BM_GETCHECK, 0, 0), BST_CHECKED);
    // No version was chosen, so nothing was written.
    EXPECT_EQ(ReadKeys(plan), before);
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([this] { return !IsWindow(dialog) && IsWindowVisible(main); }));
    EndProgram();
}

TEST_F(OptimizerInProgramTest, Windows98HighSpeedWritesThePlanExactly)
{
    const auto plan = ExpressPlan(WindowsPlatform::Windows98, ConnectionType::Cable);
    ASSERT_EQ(plan.size(), 20u);
    // Starts from the registry as it is and overlays each operation's encoded data, keyed like
    // ReadKeys by root number then subkey, so values the plan does not touch must stay as they
    // were.
    auto expected = ReadKeys(plan);
    for (const auto& op : plan) {
        const auto bytes = EncodeRegistryData(op.valueType, op.data);
        expected[std::to_string(static_cast<unsigned>(op.root)) + op.subKey][op.valueName] = {
            static_cast<DWORD>(op.valueType), bytes};
    }

    // Index 1 is Windows 98.
    SendMessageA(Control(kVersionList), CB_SETCURSEL, 1, 0);
    SendMessageA(Control(kHighSpeedOption), BM_CLICK, 0, 0);
    Click(kSaveButton);
    HWND done = WaitFor([] { return VisibleWindow("#32770", shell::kCompletionCaption); });
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(IsWindow(dialog)) << "the dialog closes before the completion";
    // Exit on the completion ends the process; the registry is compared only once it has ended.
    PostMessageA(FindChild(done, shell::kExitButton), BM_CLICK, 0, 0);
    EXPECT_TRUE(Exited());

    EXPECT_EQ(ReadKeys(plan), expected);
    const auto mstcp = ReadKey(RegistryRoot{0x80000002u}, "System\\CurrentControlSet\\Services\\VxD\\MSTCP");
    // C0 EB 03 00 is 0x0003EBC0 little-endian, 256960, written as a REG_DWORD.
    EXPECT_EQ(mstcp.at("DefaultRcvWindow"), (std::pair<DWORD, std::vector<std::uint8_t>>{REG_DWORD, {0xC0, 0xEB, 3, 0}}));
    const auto ics = ReadKey(RegistryRoot{0x80000002u}, "System\\CurrentControlSet\\Services\\ICSharing\\Settings\\General");
    // The MTU is written as text, "1492" with its terminating zero.
    EXPECT_EQ(ics.at("internetMTU").second, (std::vector<std::uint8_t>{'1', '4', '9', '2', 0}));
}

TEST_F(OptimizerInProgramTest, AdvancedSaveForWindowsXPWritesTheTables)
{
    // Default advanced settings for Windows XP give 12 operations.
    const auto plan = AdvancedPlan(AdvancedSettings(), WindowsPlatform::WindowsXP);
    ASSERT_EQ(plan.size(), 12u);
    auto expected = ReadKeys(plan);
    for (const auto& op : plan)
        expected[std::to_string(static_cast<unsigned>(op.root)) + op.subKey][op.valueName] = {
            static_cast<DWORD>(op.valueType), EncodeRegistryData(op.valueType, op.data)};
    // Used only to read the NetTrans 0000 key before and after; it is never carried out.
    const RegistryOperation netTrans{RegistryOperationKind::SetValue, RegistryRoot{0x80000002u},
                                     "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0000"};
    const auto untouched = ReadKeys({netTrans});

    // Right arrow on the tab strip moves to the Advanced tab; the panel shows once the key is
    // handled.
    PostMessageA(Control(kTabStrip), WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(Control(kAdvancedPanel)) != FALSE; }));
    // Index 5 is Windows XP.
    SendMessageA(Control(kVersionList), CB_SETCURSEL, 5, 0);
    Click(kAdvancedSaveButton);
    HWND done = WaitFor([] { return VisibleWindow("#32770", shell::kCompletionCaption); });
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(IsWindow(dialog));
    PostMessageA(FindChild(done, shell::kExitButton), BM_CLICK, 0, 0);
    EXPECT_TRUE(Exited());

    EXPECT_EQ(ReadKeys(plan), expected);
    const auto tcpip = ReadKey(RegistryRoot{0x80000002u}, "System\\CurrentControlSet\\Services\\Tcpip\\Parameters");
    EXPECT_EQ(tcpip.at("TcpWindowSize"), (std::pair<DWORD, std::vector<std::uint8_t>>{REG_DWORD, {0xC0, 0xEB, 3, 0}}));
    EXPECT_EQ(tcpip.at("DefaultMSS"), (std::pair<DWORD, std::vector<std::uint8_t>>{REG_SZ, {'1', '4', '6', '0', 0}}));
    // The save for XP must leave the NetTrans adapter key as it was.
    EXPECT_EQ(ReadKeys({netTrans}), untouched) << "no MTU on the NT family";
}

TEST_F(OptimizerInProgramTest, TabKeysSwitchPanels)
{
    HWND tabs = Control(kTabStrip);
    HWND express = Control(kExpressPanel);
    HWND advanced = Control(kAdvancedPanel);
    EXPECT_TRUE(IsWindowVisible(express));
    EXPECT_FALSE(IsWindowVisible(advanced));

    PostMessageA(tabs, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(advanced) && !IsWindowVisible(express); }));
    // The version list shows on the Advanced panel too.
    EXPECT_TRUE(IsWindowVisible(Control(kVersionList)));
    PostMessageA(tabs, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(express) && !IsWindowVisible(advanced); }));

    BackToMainWindow();
    EndProgram();
}

// The system's copy of a program set aside for a stand-in while this lasts.
class SystemStandIn {
public:
    // Renames the system directory's copy to the path plus ".set-aside" and places one from
    // test::StandIns at its path; set_ is true only when both worked.
    explicit SystemStandIn(const std::string& fileName)
    {
        char folder[MAX_PATH] = {};
        GetSystemDirectoryA(folder, sizeof folder);
        path_ = std::string(folder) + "\\" + fileName;
        set_ = MoveFileA(path_.c_str(), (path_ + ".set-aside").c_str()) && standIns_.Place(path_);
    }
    // Removes what was placed and its marker, then moves the system's copy back under its own
    // name.
    ~SystemStandIn()
    {
        test::DeleteWhenFree(test::MarkerOf(path_));
        test::DeleteWhenFree(path_);
        MoveFileA((path_ + ".set-aside").c_str(), path_.c_str());
    }
    bool Set() const { return set_; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    test::StandIns standIns_;
    bool set_ = false;
};

TEST_F(OptimizerInProgramTest, SystemPropertiesNeverStartsARundll32BesideTheProgram)
{
    // A rundll32.exe in the program's own folder, the first place Windows looks for a bare program
    // name.
    const std::string impostor = exe.substr(0, exe.find_last_of('\\') + 1) + "rundll32.exe";
    test::StandIns standIns;
    ASSERT_TRUE(standIns.Place(impostor));
    const SystemStandIn system("rundll32.exe");
    ASSERT_TRUE(system.Set());
    Click(kSystemPropertiesButton);
    // The click started the system's own, with the control panel's page.
    const auto started = test::WaitForMarker(system.Path(), kPatienceMs);
    ASSERT_TRUE(started) << "nothing was started";
    // The started command line must carry the control panel arguments.
    EXPECT_NE(started->find("shell32.dll,Control_RunDLL sysdm.cpl,,0"), std::string::npos) << *started;
    // The copy beside the program must not start within 3 seconds.
    EXPECT_FALSE(test::WaitForMarker(impostor, 3000));
    BackToMainWindow();
    EndProgram();
}

TEST(ProgramStart, TrayIconFirstThenSplashThenMainWindow)
{
    const std::string exe = test::OwnFolder() + QUORVANE_EXE;
    // Another tray icon would spoil the counts, so none may exist before the start.
    ASSERT_EQ(TrayIcons(), 0);
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(exe.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    HWND splash = WaitFor([] { return VisibleWindow(shell::kSplashWindowClass, nullptr); });
    ASSERT_NE(splash, nullptr);
    // The icon is counted while the splash shows and the main window is not yet visible.
    EXPECT_EQ(TrayIcons(), 1) << "the icon is there by the time the splash shows";
    EXPECT_EQ(VisibleWindow(shell::kMainWindowClass, nullptr), nullptr);
    // Timed from the splash's first sighting to the main window's: at least 2500 ms.
    const DWORD splashSeen = GetTickCount();
    HWND main = WaitFor([] { return VisibleWindow(shell::kMainWindowClass, nullptr); });
    ASSERT_NE(main, nullptr);
    EXPECT_GE(GetTickCount() - splashSeen, 2500u) << "the splash stays about three seconds";
    // The splash is destroyed, not just hidden.
    EXPECT_FALSE(IsWindow(splash));
    EXPECT_EQ(TrayIcons(), 1);

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, kPatienceMs), WAIT_OBJECT_0);
    // The icon goes shortly after the process, so its removal is awaited.
    EXPECT_TRUE(WaitFor([] { return TrayIcons() == 0; })) << "the icon goes with the program";
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

TEST_F(ProgramTest, ASecondStartBringsTheFirstForwardAndEnds)
{
    // Hidden to the tray first, as the user's close does.
    PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(WaitFor([this] { return !IsWindowVisible(main); }));
    PROCESS_INFORMATION second = {};
    // The second process must end by itself within kPatienceMs.
    ASSERT_TRUE(Start(second));
    EXPECT_EQ(WaitForSingleObject(second.hProcess, kPatienceMs), WAIT_OBJECT_0);
    CloseHandle(second.hThread);
    CloseHandle(second.hProcess);
    // The first instance shows its hidden main window again.
    EXPECT_TRUE(WaitFor([this] { return IsWindowVisible(main) != FALSE; }));
    EXPECT_EQ(MainWindows(), 1);
    EXPECT_EQ(TrayIcons(), 1);
    EndProgram();
}

TEST_F(ProgramTest, AltF4HidesToTheTrayWhoseMenuOpensAndExits)
{
    SetForegroundWindow(main);
    // Alt+F4 goes to the main window, made foreground just before.
    test::Press({VK_MENU, VK_F4});
    ASSERT_TRUE(WaitFor([this] { return !IsWindowVisible(main); }));
    // Hidden, yet the process still runs.
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    HWND tray = FindWindowA(shell::kTrayWindowClass, nullptr);
    ASSERT_NE(tray, nullptr);
    // Waits for a popup menu ("#32768" is the menu window class), then presses the item's letter;
    // an ASSERT here leaves only the lambda.
    auto menuItem = [tray](WORD key) {
        // The shell's report of a right click released over the icon.
        PostMessageA(tray, WM_MOUSEMOVE, 0, MAKELPARAM(WM_RBUTTONUP, 0));
        ASSERT_TRUE(WaitFor([] { return FindWindowA("#32768", nullptr); })) << "no menu";
        test::Press({key});
    };
    // 'O' opens the main window again.
    menuItem('O');
    EXPECT_TRUE(WaitFor([this] { return IsWindowVisible(main) != FALSE; }));
    // 'E' exits.
    menuItem('E');
    EXPECT_TRUE(Exited());
    EXPECT_TRUE(WaitFor([] { return TrayIcons() == 0; }));
}

TEST_F(ProgramTest, TheTrayMenuUndoesTheLastSaveAndShowsCurrentSettings)
{
    // The XP dial-in plan's values before the save, to compare after the undo.
    const auto plan = ExpressPlan(WindowsPlatform::WindowsXP, ConnectionType::DialIn);
    const auto before = ReadKeys(plan);
    OpenOptimizer();
    SendMessageA(Control(kVersionList), CB_SETCURSEL, 5, 0);
    SendMessageA(Control(kDialInOption), BM_CLICK, 0, 0);
    Click(kSaveButton);
    HWND done = WaitFor([] { return VisibleWindow("#32770", shell::kCompletionCaption); });
    ASSERT_NE(done, nullptr);
    // Back to menu keeps the program running with the values saved.
    PostMessageA(FindChild(done, shell::kBackToMenuButton), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([done] { return !IsWindow(done); }));
    ASSERT_NE(ReadKeys(plan), before);

    HWND tray = FindWindowA(shell::kTrayWindowClass, nullptr);
    auto menuItem = [tray](WORD key) {
        PostMessageA(tray, WM_MOUSEMOVE, 0, MAKELPARAM(WM_RBUTTONUP, 0));
        ASSERT_TRUE(WaitFor([] { return FindWindowA("#32768", nullptr); })) << "no menu";
        test::Press({key});
    };
    // 'U' undoes the last save.
    menuItem('U');
    done = WaitFor([] { return VisibleWindow("#32770", shell::kUndoneCaption); });
    ASSERT_NE(done, nullptr) << "an undo ends in the completion dialog too, titled for the undo";
    EXPECT_EQ(ReadKeys(plan), before);
    PostMessageA(FindChild(done, shell::kBackToMenuButton), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([done] { return !IsWindow(done); }));

    // 'C' shows the current settings, modal over the main window.
    menuItem('C');
    HWND settings = WaitFor([] { return VisibleWindow("#32770", "Current Settings"); });
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(IsWindowEnabled(main));
    PostMessageA(settings, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([settings, this] { return !IsWindow(settings) && IsWindowEnabled(main); }));
    EndProgram();
}

TEST_F(ProgramTest, BackToMenuAfterASaveLeavesOneMainWindowAndOneIcon)
{
    OpenOptimizer();
    SendMessageA(Control(kVersionList), CB_SETCURSEL, 5, 0);
    SendMessageA(Control(kRestoreOption), BM_CLICK, 0, 0);
    Click(kSaveButton);
    HWND done = WaitFor([] { return VisibleWindow("#32770", shell::kCompletionCaption); });
    ASSERT_NE(done, nullptr);
    PostMessageA(FindChild(done, shell::kBackToMenuButton), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitFor([done] { return !IsWindow(done); }));
    EXPECT_TRUE(IsWindowVisible(main));
    // Exactly one main window and one icon remain.
    EXPECT_EQ(MainWindows(), 1);
    EXPECT_EQ(TrayIcons(), 1);
    EndProgram();
}

// Every way out, from every window the program may be showing: the process
// ends by itself within a few seconds, its tray icon goes, nothing is written.
enum class State {
    Optimizer,
    Preview,
    CurrentSettings,
    About,
    Completion,
    MessageBox,  // the Express save's note over the optimizer
    SaveAs,      // the backup's, over the preview
    AboutMessageBox,  // System Info cannot start, over the About dialog
    // The completion dialog, then current settings opened from the tray over it.
    CompletionAndCurrentSettings,
    CompletionAndSaveAs,  // over the current settings
    Measure,              // Measure Connection over the optimizer
    Measuring,            // the same, echoing to this machine
};
// TrayExit and SessionEnd work from any state; CompletionExit needs the completion dialog that
// OpenCompletion records.
enum class Way { TrayExit, CloseButton, CompletionExit, SessionEnd };

// One parameter of WayOutTest; its name becomes the test's name.
struct WayOut {
    const char* name;
    State state;
    Way way;
};

// Lets gtest print a parameter by its name.
std::ostream& operator<<(std::ostream& out, const WayOut& c) { return out << c.name; }

// Counts .reg files in the Documents folder; a folder that cannot be searched counts 0, and the
// do-while counts the first match before asking for the next.
int RegFilesInDocuments()
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((DocumentsFolder() + "\\*.reg").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do ++count;
    while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
}

// The process id to match and the top-level windows found for it.
struct ProcessWindows {
    DWORD process;
    std::vector<HWND> windows;
};

// Keeps each top-level window whose owning process is the one searched for.
BOOL CALLBACK CollectProcessWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<ProcessWindows*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->process) search->windows.push_back(window);
    return TRUE;
}

class WayOutTest : public ProgramTest, public testing::WithParamInterface<WayOut> {
protected:
    // The program's tray window, whose WM_COMMAND takes the tray menu's item ids.
    HWND Tray() { return FindWindowA(shell::kTrayWindowClass, nullptr); }
    HWND WaitForVisible(const char* caption) { return WaitFor([caption] { return VisibleWindow("#32770", caption); }); }
    void ChooseVersionAndConnection(int option)
    {
        // Index 5 is Windows XP.
        SendMessageA(Control(kVersionList), CB_SETCURSEL, 5, 0);
        SendMessageA(Control(option), BM_CLICK, 0, 0);
    }
    HWND OpenPreview()
    {
        OpenOptimizer();
        ChooseVersionAndConnection(kHighSpeedOption);
        Click(kPreviewButton);
        return WaitForVisible(kPreviewTitle.data());
    }
    HWND OpenCurrentSettings()
    {
        // The tray menu's command is posted straight to the tray window, with no menu shown.
        PostMessageA(Tray(), WM_COMMAND, shell::kCurrentSettingsItem, 0);
        return WaitForVisible(kCurrentSettingsTitle.data());
    }
    HWND OpenCompletion()
    {
        OpenOptimizer();
        ChooseVersionAndConnection(kRestoreOption);
        Click(kSaveButton);
        // Kept for Way::CompletionExit, which clicks this dialog's Exit.
        completion = WaitForVisible(shell::kCompletionCaption);
        return completion;
    }
    HWND OpenSaveAs(HWND listing)
    {
        // Null when the listing did not open, so the failure passes on to Reach's caller.
        if (!listing) return nullptr;
        PostMessageA(FindChild(listing, preview::kBackUpButton), BM_CLICK, 0, 0);
        // Found as soon as the window exists, visible or not.
        return WaitFor([] { return FindWindowA("#32770", kBackupTitle.data()); });
    }
    HWND OpenAbout()
    {
        ClickPicture(shell::kAboutButton);
        return WaitForVisible(about::kCaption);
    }
    // The window the state shows last, or nullptr when it did not come.
    HWND Reach(State state)
    {
        switch (state) {
        case State::Optimizer: OpenOptimizer(); return dialog;
        case State::Preview: return OpenPreview();
        case State::CurrentSettings: return OpenCurrentSettings();
        case State::About: return OpenAbout();
        case State::Completion: return OpenCompletion();
        // Save with no version chosen brings the note.
        case State::MessageBox:
            OpenOptimizer();
            Click(kSaveButton);
            return WaitForVisible("Note:");
        case State::SaveAs: return OpenSaveAs(OpenPreview());
        case State::AboutMessageBox: {
            HWND about = OpenAbout();
            if (!about) return nullptr;
            PostMessageA(FindChild(about, about::kSystemInfoButton), BM_CLICK, 0, 0);
            // The message box saying System Info cannot start carries the program's name as its
            // title.
            return WaitForVisible("Quorvane");
        }
        case State::Measure:
        case State::Measuring: {
            OpenOptimizer();
            PostMessageA(Control(kTabStrip), WM_KEYDOWN, VK_RIGHT, 0);
            // The Measure button is on the Advanced tab, so the tab is switched first.
            if (!WaitFor([&] { return IsWindowVisible(Control(kAdvancedPanel)) != FALSE; })) return nullptr;
            Click(kMeasureButton);
            HWND measuring = WaitForVisible(measure::kCaption);
            if (!measuring || state == State::Measure) return measuring;
            SendMessageA(FindChild(measuring, measure::kHostBox), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("127.0.0.1"));
            PostMessageA(FindChild(measuring, measure::kStartButton), BM_CLICK, 0, 0);
            return measuring;
        }
        case State::CompletionAndCurrentSettings:
            if (!OpenCompletion()) return nullptr;
            return OpenCurrentSettings();
        case State::CompletionAndSaveAs: {
            if (!OpenCompletion()) return nullptr;
            HWND settings = OpenCurrentSettings();
            if (!settings) return nullptr;
            // The version is chosen and its change notice posted, as a user's choice would, so
            // Backup is enabled.
            HWND versions = FindChild(settings, preview::kVersionChoice);
            SendMessageA(versions, CB_SETCURSEL, 5, 0);
            PostMessageA(settings, WM_COMMAND, MAKEWPARAM(preview::kVersionChoice, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(versions));
            return OpenSaveAs(settings);
        }
        }
        // Reached only for a value outside the enum.
        return nullptr;
    }
    void Take(Way way)
    {
        switch (way) {
        case Way::TrayExit: PostMessageA(Tray(), WM_COMMAND, shell::kExitItem, 0); break;
        case Way::CloseButton: ClickPicture(shell::kCloseButton); break;
        // Uses completion, which only OpenCompletion sets.
        case Way::CompletionExit: PostMessageA(FindChild(completion, shell::kExitButton), BM_CLICK, 0, 0); break;
        case Way::SessionEnd: {
            // As Windows does: every top-level window is asked, then told.
            ProcessWindows search{process.dwProcessId, {}};
            EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
            DWORD_PTR answer = 0;
            for (HWND window : search.windows)
                SendMessageTimeoutA(window, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
            for (HWND window : search.windows)
                SendMessageTimeoutA(window, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &answer);
            break;
        }
        }
    }

    HWND completion = nullptr;
};

TEST_P(WayOutTest, EndsAtOnceWithoutFurtherInput)
{
    const WayOut& c = GetParam();
    ASSERT_NE(Reach(c.state), nullptr) << "the state was not reached";
    const auto plan = ExpressPlan(WindowsPlatform::WindowsXP, ConnectionType::Cable);
    // Values and files are counted after the state is reached, so only the way out itself is
    // checked.
    const auto values = ReadKeys(plan);
    const int files = RegFilesInDocuments();
    Take(c.way);
    // Nothing touches the program's windows now: any message would wake a
    // loop that waits.
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 5000), WAIT_OBJECT_0) << "still running";
    // The icon may outlive the process briefly, so its removal is awaited.
    EXPECT_TRUE(WaitFor([] { return TrayIcons() == 0; })) << "the tray icon stays";
    EXPECT_EQ(ReadKeys(plan), values);
    // No backup or export file was written on the way out.
    EXPECT_EQ(RegFilesInDocuments(), files);
}

// The tray menu, opened as the user does while a message box is up: "Exit"
// is still there and ends the program, the message box closing unanswered.
TEST_F(WayOutTest, TheTrayMenuStillExitsUnderAMessageBox)
{
    // The note over the optimizer is the message box in question.
    ASSERT_NE(Reach(State::MessageBox), nullptr);
    HWND tray = Tray();
    PostMessageA(tray, WM_MOUSEMOVE, 0, MAKELPARAM(WM_RBUTTONUP, 0));  // a right click released over the icon
    ASSERT_TRUE(WaitFor([] { return FindWindowA("#32768", nullptr); })) << "no menu";
    // 'E' picks Exit from the menu.
    test::Press({'E'});
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 5000), WAIT_OBJECT_0) << "still running";
    EXPECT_TRUE(WaitFor([] { return TrayIcons() == 0; }));
}

// The names must be unique and made only of letters and digits, as gtest test names require.
constexpr WayOut kWaysOut[] = {
    {"TrayExitFromOptimizer", State::Optimizer, Way::TrayExit},
    {"TrayExitFromPreview", State::Preview, Way::TrayExit},
    {"TrayExitFromCurrentSettings", State::CurrentSettings, Way::TrayExit},
    {"TrayExitFromAbout", State::About, Way::TrayExit},
    {"TrayExitFromCompletion", State::Completion, Way::TrayExit},
    {"TrayExitFromMessageBox", State::MessageBox, Way::TrayExit},
    {"TrayExitFromSaveAs", State::SaveAs, Way::TrayExit},
    {"TrayExitFromAboutMessageBox", State::AboutMessageBox, Way::TrayExit},
    {"CloseButtonFromAbout", State::About, Way::CloseButton},
    {"CloseButtonFromAboutMessageBox", State::AboutMessageBox, Way::CloseButton},
    {"CompletionExitAlone", State::Completion, Way::CompletionExit},
    {"CompletionExitFromCurrentSettings", State::CompletionAndCurrentSettings, Way::CompletionExit},
    {"CompletionExitFromSaveAs", State::CompletionAndSaveAs, Way::CompletionExit},
    {"SessionEndFromOptimizer", State::Optimizer, Way::SessionEnd},
    {"SessionEndFromPreview", State::Preview, Way::SessionEnd},
    {"SessionEndFromCurrentSettings", State::CurrentSettings, Way::SessionEnd},
    {"SessionEndFromAbout", State::About, Way::SessionEnd},
    {"SessionEndFromCompletion", State::Completion, Way::SessionEnd},
    {"SessionEndFromMessageBox", State::MessageBox, Way::SessionEnd},
    {"SessionEndFromSaveAs", State::SaveAs, Way::SessionEnd},
    {"TrayExitFromMeasure", State::Measure, Way::TrayExit},
    {"TrayExitWhileMeasuring", State::Measuring, Way::TrayExit},
    {"SessionEndWhileMeasuring", State::Measuring, Way::SessionEnd},
};

// The lambda names each instance after its WayOut.
INSTANTIATE_TEST_SUITE_P(EveryState, WayOutTest, testing::ValuesIn(kWaysOut),
                         [](const testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
