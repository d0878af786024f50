// The running program's windows in this process, with the system's services
// replaced: tray icon, main window, start-up, completion dialog.
#include "core/express_plan.h"
#include "optimizer/optimizer_ids.h"
#include "platform/os.h"
#include "shell/application.h"
#include "shell/shell_ids.h"
#include "tests/core/recording_store.h"
#include "tests/win/keyboard_input.h"
#include "tests/win/list_view_reading.h"
#include "tests/win/optimizer_fakes.h"
#include "ui/controls.h"
#include "ui/image_button.h"
#include "ui/message_loop.h"
#include "version.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using namespace shell;

// Runs the program's Application in this process with every system service swapped for a recording
// fake, then drives its windows by sending the messages that a user's clicks and keys, or the
// shell, would send. Each test checks which windows are open, visible, enabled or focused, and
// what the fakes recorded. FakeServices owns the fakes and hands them to the Application as
// SystemServices, and ShellTest starts the program with its main window open before each test.
// TrayMenuTest adds tray-menu helpers and reads the values a save or an undo leaves in the
// recording store's memory; SavedChangesTest reads the lists of the Saved Changes window.
// Resources and Count take snapshots of windows, held handles and GDI and USER objects, so that
// repeated openings can be checked for leftovers.
class RecordingBrowser final : public PageOpener {
public:
    std::vector<std::string> opened;
    long Open(HWND, const std::string& address) override
    {
        opened.push_back(address);
        return 0;
    }
};

class RecordingNotificationArea final : public NotificationArea {
public:
    // Copies of each record passed in; Icons is their difference, 1 while the icon is shown and 0
    // once the program has taken it away.
    std::vector<NOTIFYICONDATAA> added, removed;
    // Runs first on each Add, refused or not, so a test can look at the windows at the moment the
    // program asks for its icon.
    std::function<void()> onAdd = [] {};
    bool refuses = false;  // as a shell without a notification area yet
    bool Add(const NOTIFYICONDATAA& record) override
    {
        onAdd();
        // A refused record is not kept, so Icons stays 0.
        if (refuses) return false;
        added.push_back(record);
        return true;
    }
    bool Remove(const NOTIFYICONDATAA& record) override
    {
        removed.push_back(record);
        return true;
    }
    int Icons() const { return static_cast<int>(added.size() - removed.size()); }
};

class FakeRestart final : public SystemRestart {
public:
    // Counts the calls; result is what each call returns, and a test sets it to make the restart
    // fail.
    int calls = 0;
    long result = 0;
    long Restart() override
    {
        ++calls;
        return result;
    }
};

class NoPrograms final : public ProgramStarter {
public:
    long Start(const std::string&, const std::string&, int) override { return ERROR_FILE_NOT_FOUND; }
};

// Every service of the program, replaced.
struct FakeServices {
    test::RecordingStore store;
    test::RecordingMessages messages;
    RecordingBrowser browser;
    RecordingNotificationArea area;
    FakeRestart restart;
    NoPrograms programs;
    test::FakeSaveAs saveAs;
    test::FakeEcho echo;
    // The fakes in the order SystemServices takes them; the echo goes by pointer.
    SystemServices Services() { return {store, messages, browser, area, restart, programs, saveAs, &echo}; }
};

// FakeServices is a base class, so its fakes are built before the app member below and Services()
// can hand them over in app's initialiser.
class ShellTest : public testing::Test, protected FakeServices {
protected:
    void SetUp() override
    {
        // Registers the common control classes that the program's list views and tab strip need.
        InitCommonControls();
        app.Start(0);
        // Started with 0 rather than the 0.3 of the StartUp test; the main window must be open
        // before any test body runs.
        ASSERT_TRUE(app.Main().Open());
    }

    HWND Main() { return app.Main().Handle(); }
    HWND MainItem(int id) { return app.Main().Item(id); }
    HWND TrayWindow() { return app.Main().Tray().Handle(); }
    // False both when the main window is closed and when it is only hidden.
    bool MainVisible() { return app.Main().Open() && IsWindowVisible(Main()); }
    // A press and release of the left button at a point of the control.
    void ClickAt(HWND control, int x, int y, UINT down = WM_LBUTTONDOWN)
    {
        SendMessageA(control, down, 0, MAKELPARAM(x, y));
        // down + 1 is the matching release: WM_LBUTTONUP follows WM_LBUTTONDOWN, and WM_RBUTTONUP
        // follows WM_RBUTTONDOWN, in the Win32 numbering.
        SendMessageA(control, down + 1, 0, MAKELPARAM(x, y));
    }
    // A point three pixels in from the corner lies inside every button the tests click.
    void Click(HWND control) { ClickAt(control, 3, 3); }
    void SaveExpress()
    {
        // Index 5 of the version list is Windows XP, as the Saved Changes rows show; with the
        // high-speed option and Save this is an express save.
        SendMessageA(app.Optimizer().Item(optimizer::kVersionList), CB_SETCURSEL, 5, 0);
        SendMessageA(app.Optimizer().Item(optimizer::kHighSpeedOption), BM_CLICK, 0, 0);
        SendMessageA(app.Optimizer().Item(optimizer::kSaveButton), BM_CLICK, 0, 0);
    }

    Application app{Services()};
};

TEST(TrayIconRecord, FillsTheEightyEightByteRecord)
{
    const auto window = reinterpret_cast<HWND>(0x1234);
    const auto icon = reinterpret_cast<HICON>(0x5678);
    // A 70-character tip is cut to 63 so that it fits with its NUL in the 64-byte tip field.
    const NOTIFYICONDATAA record = TrayIconRecord(window, 1, 0x200, icon, std::string(70, 'q'));
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    // Joins four bytes little-endian; the handles are read as 32-bit words, so the offsets are
    // those of the 32-bit record: size, window, id, flags, message, icon, then the tip at 24.
    auto word = [bytes](std::size_t offset) {
        return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | bytes[offset + 3] << 24;
    };
    // 88 is the record size given in cbSize: six four-byte fields and the 64-byte tip.
    EXPECT_EQ(word(0), 88);
    EXPECT_EQ(word(4), 0x1234);
    EXPECT_EQ(word(8), 1);
    EXPECT_EQ(word(12), 7);  // message, icon, tip
    EXPECT_EQ(word(16), 0x200);
    EXPECT_EQ(word(20), 0x5678);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 24)), std::string(63, 'q'));
}

TEST(StartUp, TheTrayIconComesBeforeTheSplashAndTheMainWindowAfterIt)
{
    InitCommonControls();
    FakeServices fakes;
    RecordingNotificationArea& area = fakes.area;
    Application app(fakes.Services());
    // Both start true, so only an Add that finds both windows hidden passes.
    bool splashShownAtAdd = true, mainShownAtAdd = true;
    area.onAdd = [&] {
        splashShownAtAdd = app.Splash().Open() && IsWindowVisible(app.Splash().Handle());
        mainShownAtAdd = IsWindowVisible(app.Main().Handle());
    };
    // With 0.3 the start-up shows the splash, closes it and shows the main window before
    // returning.
    app.Start(0.3);

    ASSERT_EQ(area.added.size(), 1u);
    EXPECT_FALSE(splashShownAtAdd);
    EXPECT_FALSE(mainShownAtAdd);
    EXPECT_FALSE(app.Splash().Open()) << "the splash is gone";
    EXPECT_TRUE(IsWindowVisible(app.Main().Handle()));
    // The label is "v" followed by the version text, joined as string literals when compiling.
    EXPECT_EQ(Control(app.Main().Item(kVersionLabel)).Text(), "v" QUORVANE_VERSION_TEXT);
    // The tip is the executable's name, and the icon reports to the tray window.
    EXPECT_EQ(std::string(area.added[0].szTip), ExecutableName());
    EXPECT_EQ(area.added[0].hWnd, app.Main().Tray().Handle());
    EXPECT_EQ(app.Main().OpeningPanel(), OptimizerPanel::Express);
}

// A timer procedure cannot capture anything, so the count it raises is global.
int timerCalls = 0;
void CALLBACK CountTimerCall(HWND, UINT, UINT_PTR, DWORD) { ++timerCalls; }

TEST(Pause, WaitsWhileHandlingMessagesAndNotAtAllForZero)
{
    int& handled = timerCalls;
    handled = 0;
    // A thread timer with no window: its procedure runs only when this thread dispatches its
    // WM_TIMER messages.
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, CountTimerCall);
    PauseProcessingMessages(0);
    PauseProcessingMessages(-1);
    // Zero and negative pauses return without the 10 ms timer's procedure being run.
    EXPECT_EQ(handled, 0);
    const DWORD start = GetTickCount();
    PauseProcessingMessages(0.2);
    // 190 rather than 200 leaves room for GetTickCount's coarse steps; a timer count above 0 shows
    // messages were handled during the wait.
    EXPECT_GE(GetTickCount() - start, 190u);
    EXPECT_GT(handled, 0);
    KillTimer(nullptr, timer);
}

TEST_F(ShellTest, ButtonsOpenTheirPagesAndWindows)
{
    Click(MainItem(kSpeedTestButton));
    Click(MainItem(kHelpButton));
    Click(MainItem(kLogo));
    const std::vector<std::string> pages = {"http://www.quorvane.example/speedtest",
                                            "http://www.quorvane.example/help", "http://www.quorvane.example"};
    // One page per button, in click order; the logo opens the site's front page.
    EXPECT_EQ(browser.opened, pages);

    Click(MainItem(kOptimizerButton));
    EXPECT_TRUE(app.Optimizer().Open());
    EXPECT_FALSE(MainVisible()) << "the main window steps aside";
    // The optimizer's Back button brings the main window back.
    SendMessageA(app.Optimizer().Item(optimizer::kBackButton), BM_CLICK, 0, 0);
    EXPECT_TRUE(MainVisible());

    Click(MainItem(kAboutButton));
    ASSERT_TRUE(app.About().Open());
    EXPECT_TRUE(MainVisible()) << "the main window stays";
    EXPECT_NE(Control(app.About().Handle()).Text().find("Quorvane"), std::string::npos);

    // Not drawn, but there for screen readers and automation.
    const std::pair<int, const char*> captions[] = {
        {kOptimizerButton, "Connection Optimizer"}, {kSpeedTestButton, "Test Your Speed"}, {kAboutButton, "About"},
        {kHelpButton, "Help!"}, {kMinimizeButton, "Minimize"}, {kCloseButton, "Close"}};
    for (const auto& [id, caption] : captions) EXPECT_EQ(WindowText(MainItem(id)), caption) << id;

    Click(MainItem(kMinimizeButton));
    EXPECT_FALSE(MainVisible());
    // Minimising hides the main window but leaves it open, so the tray can bring it back.
    EXPECT_TRUE(app.Main().Open());
    Click(MainItem(kCloseButton));
    EXPECT_FALSE(app.Main().Open());
    EXPECT_FALSE(app.About().Open()) << "the main window takes the others with it";
    EXPECT_EQ(area.Icons(), 0);
}

TEST_F(ShellTest, AReleaseOutsideAPressedButtonRestoresItAndDoesNothing)
{
    HWND button = MainItem(kOptimizerButton);
    // A press inside shows the second face and captures the mouse, so the release reaches the
    // button wherever it happens.
    SendMessageA(button, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(ImageButtonFace(button), ButtonFace::Second);
    EXPECT_EQ(GetCapture(), button);
    // x = -20 lies left of the button: the release restores the normal face and starts nothing.
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(-20, 5));
    EXPECT_EQ(ImageButtonFace(button), ButtonFace::Normal);
    EXPECT_FALSE(app.Optimizer().Open());
    ClickAt(button, 5, 5, WM_RBUTTONDOWN);  // the right button clicks too
    EXPECT_TRUE(app.Optimizer().Open());
}

TEST_F(ShellTest, TitleButtonsLightUnderTheMouse)
{
    HWND close = MainItem(kCloseButton), minimize = MainItem(kMinimizeButton);
    const auto N = ButtonFace::Normal, S = ButtonFace::Second;
    // Each step sends one message at (2, 2) to its target, or to the main window for nullptr, then
    // expects the two faces: hovering lights one title button at a time, pressing close leaves
    // both unlit, and a move over the main window itself unlights both.
    const struct {
        HWND target;
        UINT message;
        ButtonFace close, minimize;
    } steps[] = {
        {close, WM_MOUSEMOVE, S, N},   {minimize, WM_MOUSEMOVE, N, S}, {close, WM_MOUSEMOVE, S, N},
        {close, WM_LBUTTONDOWN, N, N}, {close, WM_MOUSEMOVE, S, N},    {nullptr, WM_MOUSEMOVE, N, N},
    };
    int step = 0;
    for (const auto& s : steps) {
        SendMessageA(s.target ? s.target : Main(), s.message, 0, MAKELPARAM(2, 2));
        ++step;
        EXPECT_EQ(ImageButtonFace(close), s.close) << step;
        EXPECT_EQ(ImageButtonFace(minimize), s.minimize) << step;
    }
    // The press captured the mouse and no release was sent, so the capture is let go here.
    ReleaseCapture();
}

TEST_F(ShellTest, CloseReasonsHideOrEnd)
{
    // The user's close hides to the tray; everything else ends the program.
    EXPECT_TRUE(SendMessageA(Main(), WM_SYSCOMMAND, SC_CLOSE, 0) == 0);
    EXPECT_TRUE(app.Main().Open());
    EXPECT_FALSE(MainVisible());
    EXPECT_EQ(area.Icons(), 1);

    // The tray's Open item shows it again, restored rather than minimised.
    SendMessageA(TrayWindow(), WM_COMMAND, kOpenItem, 0);
    EXPECT_TRUE(MainVisible());
    EXPECT_FALSE(IsIconic(Main()));

    SendMessageA(Main(), WM_CLOSE, 0, 0);  // as the task manager asks
    EXPECT_FALSE(app.Main().Open());
    EXPECT_EQ(area.Icons(), 0);
    // The tray window goes with the program.
    EXPECT_FALSE(IsWindow(TrayWindow()));
}

TEST_F(ShellTest, WindowsEndingAndTheTrayMenusExitEndTheProgram)
{
    // A session ending with TRUE ends the program at once.
    SendMessageA(Main(), WM_ENDSESSION, TRUE, 0);
    EXPECT_FALSE(app.Main().Open());
    // The same Application can start again, and the tray's Exit ends it the same way, taking the
    // icon with it.
    app.Start(0);
    ASSERT_TRUE(app.Main().Open());
    SendMessageA(TrayWindow(), WM_COMMAND, kExitItem, 0);
    EXPECT_FALSE(app.Main().Open());
    EXPECT_EQ(area.Icons(), 0);
}

TEST_F(ShellTest, TheTraysExitEndsTheProgramDuringAMeasurement)
{
    echo.delayMs = 300;  // a slow line: the search would take seconds
    Click(MainItem(kOptimizerButton));
    // Opens the measure dialog; a known host and Start then begin the measurement on its worker.
    app.Optimizer().OnMeasureClicked();
    MeasureDialog& measure = app.Optimizer().Measure();
    ASSERT_TRUE(measure.Open());
    SetWindowTextA(measure.Item(measure::kHostBox), test::FakeEcho::kKnownHost);
    SendMessageA(measure.Item(measure::kStartButton), BM_CLICK, 0, 0);
    // Dispatches this thread's messages every 5 ms until done holds or the time runs out, and
    // returns done's last answer.
    const auto pumpUntil = [](const std::function<bool()>& done, DWORD milliseconds) {
        const DWORD start = GetTickCount();
        while (!done() && GetTickCount() - start < milliseconds) {
            ProcessPendingMessages();
            Sleep(5);
        }
        return done();
    };
    // Two echoes sent shows the measurement is under way before Exit arrives.
    ASSERT_TRUE(pumpUntil([this] { return echo.sent >= 2; }, 2000));

    SendMessageA(TrayWindow(), WM_COMMAND, kExitItem, 0);
    // Exit closes every window at once, though the worker is still waiting on a slow echo.
    EXPECT_FALSE(app.Main().Open());
    EXPECT_FALSE(app.Optimizer().Open());
    EXPECT_FALSE(measure.Open());
    EXPECT_EQ(area.Icons(), 0);
    // The worker lets go within a second; nothing is left for the program's end to wait on.
    EXPECT_TRUE(pumpUntil([this] { return echo.openSenders == 0; }, 1000));
    // No message box was raised on the way out.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ShellTest, MinimisingHidesAndTheTrayBringsItBack)
{
    const struct {
        const char* how;
        std::function<void()> restore;
    } ways[] = {
        {"double click", [this] { SendMessageA(TrayWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(WM_LBUTTONDBLCLK, 0)); }},
        {"open item", [this] { SendMessageA(TrayWindow(), WM_COMMAND, kOpenItem, 0); }},
    };
    // The tray window takes its icon's reports as WM_MOUSEMOVE with the mouse event in lParam's
    // low word; a double click there restores the window as the Open item does, each tried after
    // minimising from the tray menu.
    for (const auto& way : ways) {
        SendMessageA(TrayWindow(), WM_COMMAND, kMinimizeItem, 0);
        EXPECT_FALSE(MainVisible()) << way.how;
        way.restore();
        EXPECT_TRUE(MainVisible()) << way.how;
        EXPECT_FALSE(IsIconic(Main())) << way.how;
    }
    // Reports of other mouse messages change nothing.
    SendMessageA(TrayWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(WM_LBUTTONUP, 0));
    EXPECT_TRUE(MainVisible());
}

TEST_F(ShellTest, TheIconComesBackWhenTheTaskbarIsMadeAnew)
{
    // The shell broadcasts the registered TaskbarCreated message when it builds a new taskbar; the
    // program adds its icon again without removing the old one, so two adds are recorded.
    SendMessageA(TrayWindow(), RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    ASSERT_EQ(area.added.size(), 2u);
    EXPECT_EQ(area.added[1].hWnd, TrayWindow());
}

// Without the icon nothing may hide the main window, or the program would
// run on with no way back to it; it is only minimised, and the icon is added
// when the taskbar comes back.
TEST_F(ShellTest, WithoutItsIconTheMainWindowIsNeverHidden)
{
    // The first start added an icon; closing and starting again with the area refusing leaves
    // none.
    app.Main().Close();
    area.refuses = true;
    app.Start(0);
    ASSERT_TRUE(MainVisible());
    EXPECT_EQ(area.Icons(), 0);
    // Three ways that would otherwise hide the window; each must leave it open and visible.
    const struct {
        const char* how;
        std::function<void()> hide;
    } ways[] = {
        {"the user's close", [this] { SendMessageA(Main(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"the minimise button", [this] { Click(MainItem(kMinimizeButton)); }},
        {"minimising", [this] { ShowWindow(Main(), SW_MINIMIZE); }},
    };
    for (const auto& way : ways) {
        way.hide();
        EXPECT_TRUE(app.Main().Open()) << way.how;
        EXPECT_TRUE(MainVisible()) << way.how;
        // Restoring between ways undoes any minimise the way before left behind.
        ShowWindow(Main(), SW_RESTORE);
    }

    area.refuses = false;
    // Once the area accepts, TaskbarCreated adds the icon, and from then on the user's close hides
    // to the tray.
    SendMessageA(TrayWindow(), RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_EQ(area.Icons(), 1);
    SendMessageA(Main(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(MainVisible());
}

TEST_F(ShellTest, ASaveEndsInTheCompletionDialog)
{
    Click(MainItem(kOptimizerButton));
    SaveExpress();
    // The save closes the optimizer and raises the completion dialog, active and with focus on
    // Back to Menu, over the visible main window.
    EXPECT_FALSE(app.Optimizer().Open());
    ASSERT_TRUE(app.Completion().Open());
    EXPECT_EQ(GetActiveWindow(), app.Completion().Handle());
    EXPECT_EQ(GetFocus(), app.Completion().Item(kBackToMenuButton));
    EXPECT_TRUE(MainVisible());

    // Back to the menu: the same main window, the same one icon.
    EXPECT_EQ(WindowText(app.Completion().Item(kCongratulationsLabel)), kSavedText);
    SendMessageA(app.Completion().Item(kBackToMenuButton), BM_CLICK, 0, 0);
    EXPECT_FALSE(app.Completion().Open());
    EXPECT_TRUE(MainVisible());
    // Back to the menu reuses the main window: the icon was added once, and the only window of the
    // main class is that same one.
    EXPECT_EQ(area.added.size(), 1u);
    EXPECT_EQ(FindWindowA(kMainWindowClass, nullptr), Main());
}

TEST_F(ShellTest, CompletionButtons)
{
    const struct {
        const char* how;
        std::function<void(CompletionDialog&)> act;
        bool completionOpen, mainOpen, mainVisible;
    } cases[] = {
        {"escape", [](CompletionDialog& d) { SendMessageA(d.Handle(), WM_COMMAND, IDCANCEL, 0); }, false, true, true},
        {"close box", [](CompletionDialog& d) { SendMessageA(d.Handle(), WM_CLOSE, 0, 0); }, false, true, false},
        {"restart", [](CompletionDialog& d) { SendMessageA(d.Item(kRestartButton), BM_CLICK, 0, 0); }, true, true,
         false},
        {"exit", [](CompletionDialog& d) { SendMessageA(d.Item(kExitButton), BM_CLICK, 0, 0); }, false, false, false},
    };
    // Escape shows the hidden main window again, the close box leaves it hidden, a successful
    // restart leaves the dialog up, and Exit ends the program, so a later pass would start it
    // anew.
    for (const auto& c : cases) {
        // Starts the program again if the case before ended it.
        if (!app.Main().Open()) app.Start(0);
        app.Main().Hide();  // the user hid it to the tray meanwhile
        app.Completion().Show();
        c.act(app.Completion());
        EXPECT_EQ(app.Completion().Open(), c.completionOpen) << c.how;
        EXPECT_EQ(app.Main().Open(), c.mainOpen) << c.how;
        EXPECT_EQ(MainVisible(), c.mainVisible) << c.how;
        // Closed after each case, so the next starts from a freshly shown dialog.
        app.Completion().Close();
    }
    // Exit is the last case, so the icon is gone at the end; only the restart case called the
    // restart.
    EXPECT_EQ(restart.calls, 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(area.Icons(), 0);
}

TEST_F(ShellTest, ARefusedRestartIsReportedAndTheDialogStays)
{
    // The restart fails with ERROR_PRIVILEGE_NOT_HELD.
    restart.result = ERROR_PRIVILEGE_NOT_HELD;
    app.Completion().Show();
    SendMessageA(app.Completion().Item(kRestartButton), BM_CLICK, 0, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, kRestartRefusedText);
    // 0xF masks the button bits of the style (MB_TYPEMASK): a plain OK box.
    EXPECT_EQ(messages.shown[0].style & 0xF, static_cast<UINT>(MB_OK));
    EXPECT_TRUE(app.Completion().Open());
}

TEST_F(ShellTest, TheMainWindowWorksFromTheKeyboard)
{
    // Synthesised keys go to the foreground window, so the main window is brought forward and
    // Settle lets the system catch up first.
    SetForegroundWindow(Main());
    test::Settle();
    const int order[] = {kOptimizerButton, kSpeedTestButton, kAboutButton, kHelpButton, kMinimizeButton,
                         kCloseButton,     kOptimizerButton};
    // Focus is checked before each Tab, so seven presses walk round the six buttons, back to
    // Optimizer and one step on, to Speed Test.
    for (int id : order) {
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
        test::Press({VK_TAB});
        test::Settle();
    }
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kSpeedTestButton);
    // Enter presses Speed Test; two more Tabs pass About and reach Help, which Space presses, so
    // two pages are opened in that order.
    test::Press({VK_RETURN});
    test::Settle();
    test::Press({VK_TAB});
    test::Press({VK_TAB});
    test::Press({VK_SPACE});
    test::Settle();
    const std::vector<std::string> pages = {"http://www.quorvane.example/speedtest",
                                            "http://www.quorvane.example/help"};
    EXPECT_EQ(browser.opened, pages);
}

// Counts the windows of this thread (the controls included), the handles
// the program's holders hold, by kind, and the GDI and USER objects of this
// process where the system counts them (Wine always reports 0).
struct Resources {
    int windows = 0;
    // One count per HandleKind, indexed by the kind's number.
    std::vector<int> held;
    // As GetGuiResources reports them; equality compares these too, so under Wine only windows and
    // held handles can differ.
    DWORD gdi = 0, user = 0;
    bool operator==(const Resources&) const = default;
};

// Lets gtest print a Resources when an EXPECT_EQ fails.
std::ostream& operator<<(std::ostream& out, const Resources& r)
{
    out << r.windows << " windows, held";
    for (int count : r.held) out << " " << count;
    return out << ", GDI " << r.gdi << ", USER " << r.user;
}

// Counts every window it is given; a window without a parent also walks its descendants through
// EnumChildWindows, which reaches all levels by itself, so windows with a parent start no walk and
// none is counted twice.
BOOL CALLBACK CountWindow(HWND window, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    if (!GetParent(window)) EnumChildWindows(window, CountWindow, count);
    return TRUE;
}

Resources Count()
{
    Resources counted;
    // Starts from this thread's top-level windows, counting straight into the windows field.
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&counted.windows));
    // One entry per kind, from 0 up to HandleKind::Count.
    for (int kind = 0; kind < static_cast<int>(HandleKind::Count); ++kind)
        counted.held.push_back(HeldHandles(static_cast<HandleKind>(kind)));
    counted.gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    counted.user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    return counted;
}

std::vector<std::string> MenuTexts(HMENU menu)
{
    std::vector<std::string> texts;
    // Reads each item by position; a separator has no text, so it comes back as an empty string.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

class TrayMenuTest : public ShellTest {
protected:
    HMENU Menu() { return app.Main().Tray().Menu(); }
    // As the system asks the tray window just before the menu opens.
    bool Offered(int item)
    {
        // WM_INITMENUPOPUP lets the tray window grey or enable its items as it does before the
        // menu opens; only then is the greyed bit read.
        SendMessageA(TrayWindow(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(Menu()), 0);
        return !(GetMenuState(Menu(), static_cast<UINT>(item), MF_BYCOMMAND) & MF_GRAYED);
    }
    bool UndoOffered() { return Offered(kUndoItem); }
    // The items not greyed, in menu order.
    std::vector<int> OfferedItems()
    {
        std::vector<int> items;
        // Asked in menu order, so the result can be compared with a list in that order.
        for (int item : {kOpenItem, kMinimizeItem, kCurrentSettingsItem, kUndoItem, kSavedChangesItem, kExitItem})
            if (Offered(item)) items.push_back(item);
        return items;
    }
    void Undo() { SendMessageA(TrayWindow(), WM_COMMAND, kUndoItem, 0); }
    // A save with the given version index and connection option, then Back to Menu from its
    // completion, so the main window is back for the next step.
    void SaveAndGoBack(int version, int option)
    {
        Click(MainItem(kOptimizerButton));
        SendMessageA(app.Optimizer().Item(optimizer::kVersionList), CB_SETCURSEL, version, 0);
        SendMessageA(app.Optimizer().Item(option), BM_CLICK, 0, 0);
        SendMessageA(app.Optimizer().Item(optimizer::kSaveButton), BM_CLICK, 0, 0);
        ASSERT_TRUE(app.Completion().Open());
        SendMessageA(app.Completion().Item(kBackToMenuButton), BM_CLICK, 0, 0);
    }
    // Every value; keys a save made stay behind empty, and are left out.
    std::map<std::string, std::vector<StoredValue>> Values()
    {
        auto contents = test::ContentsBesideRecords(store.memory);
        std::erase_if(contents, [](const auto& key) { return key.second.empty(); });
        return contents;
    }
};

TEST_F(TrayMenuTest, OffersCurrentSettingsAndUndoBetweenMinimizeAndExit)
{
    // Two empty strings stand for the separators; each ampersand marks the item's access key.
    const std::vector<std::string> texts = {"&Open " + ExecutableName(), "&Minimize", "", "&Current Settings...",
                                            "&Undo Last Save", "&Saved Changes...", "", "&Exit"};
    EXPECT_EQ(MenuTexts(Menu()), texts);
}

TEST_F(TrayMenuTest, UndoIsGreyedUntilASaveAndStepsBackThroughTheSaves)
{
    // A value set before any save, so the state the last undo must return to is not empty.
    WriteRegistryValue(store.memory, UserInternetSettingsKey.root, std::string(UserInternetSettingsKey.subKey),
                       "MaxConnectionsPerServer", static_cast<RegistryValueType>(REG_DWORD), std::string("4"));
    const auto first = Values();
    // Nothing saved yet: Undo is greyed, and sending it anyway opens nothing.
    EXPECT_FALSE(UndoOffered());
    Undo();
    EXPECT_FALSE(app.Completion().Open()) << "a greyed item does nothing";

    SaveAndGoBack(1, optimizer::kHighSpeedOption);
    const auto second = Values();
    SaveAndGoBack(5, optimizer::kDialInOption);
    // The second save must change something, or the undo checks below would prove nothing.
    ASSERT_NE(Values(), second);

    EXPECT_TRUE(UndoOffered());
    Undo();
    // Each undo takes back only the newest save still standing: first the second, then the first.
    EXPECT_EQ(Values(), second);
    ASSERT_TRUE(app.Completion().Open()) << "the values put back need a restart too";
    EXPECT_EQ(WindowText(app.Completion().Item(kCongratulationsLabel)), kUndoneText);
    EXPECT_TRUE(MainVisible());
    SendMessageA(app.Completion().Item(kBackToMenuButton), BM_CLICK, 0, 0);
    EXPECT_TRUE(UndoOffered());
    Undo();
    EXPECT_EQ(Values(), first);
    // With both saves undone there is nothing left to undo.
    EXPECT_FALSE(UndoOffered());
    EXPECT_TRUE(messages.shown.empty());
}

// Without the tray (Wine shows none, many keyboard users never reach it):
// Alt+Space on the optimizer, then the item's letter, with the tray's rules.
TEST_F(TrayMenuTest, CurrentSettingsAndUndoFromTheOptimizerByKeyboardOnly)
{
    const auto before = Values();
    // Lets the optimizer grey its system menu as it would (TRUE in the high word marks the system
    // menu), then finds the item by caption; a missing item fails the test and counts as greyed.
    const auto systemMenuGreys = [this](const char* caption) {
        HMENU menu = GetSystemMenu(app.Optimizer().Handle(), FALSE);
        SendMessageA(app.Optimizer().Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, TRUE));
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[64] = {};
            GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            if (std::string(text) == caption)
                return (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0;
        }
        ADD_FAILURE() << caption << " is not on the system menu";
        return true;
    };
    Click(MainItem(kOptimizerButton));
    ASSERT_TRUE(app.Optimizer().Open());
    // On the system menu Current Settings has the access key T, not the tray's C.
    EXPECT_FALSE(systemMenuGreys("Current Se&ttings..."));
    EXPECT_TRUE(systemMenuGreys("&Undo Last Save")) << "nothing saved yet";
    SendMessageA(app.Optimizer().Item(optimizer::kBackButton), BM_CLICK, 0, 0);
    SaveAndGoBack(5, optimizer::kHighSpeedOption);
    ASSERT_NE(Values(), before);

    Click(MainItem(kOptimizerButton));
    ASSERT_TRUE(app.Optimizer().Open());
    EXPECT_FALSE(systemMenuGreys("&Undo Last Save"));
    SetForegroundWindow(app.Optimizer().Handle());
    test::Settle();
    // Alt+Space opens the system menu and T picks Current Settings, which opens owned by the
    // optimizer.
    test::Press({VK_MENU, VK_SPACE});
    test::Press({'T'});
    test::Settle();
    ASSERT_TRUE(app.CurrentSettings().Open());
    EXPECT_EQ(GetWindow(app.CurrentSettings().Handle(), GW_OWNER), app.Optimizer().Handle());
    test::Press({VK_ESCAPE});
    test::Settle();
    EXPECT_FALSE(app.CurrentSettings().Open());

    // Alt+Space, then U: the undo returns the values to before and titles the completion dialog to
    // match.
    test::Press({VK_MENU, VK_SPACE});
    test::Press({'U'});
    test::Settle();
    EXPECT_EQ(Values(), before);
    ASSERT_TRUE(app.Completion().Open());
    EXPECT_EQ(WindowText(app.Completion().Handle()), "Last Save Undone");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TrayMenuTest, SavedChangesFromTheOptimizerByKeyboardOnly)
{
    SaveAndGoBack(5, optimizer::kHighSpeedOption);
    Click(MainItem(kOptimizerButton));
    ASSERT_TRUE(app.Optimizer().Open());
    SetForegroundWindow(app.Optimizer().Handle());
    test::Settle();
    test::Press({VK_MENU, VK_SPACE});
    // Alt+Space, then V, opens Saved Changes over the optimizer, listing the one save.
    test::Press({'V'});
    test::Settle();
    ASSERT_TRUE(app.SavedChanges().Open());
    EXPECT_EQ(GetWindow(app.SavedChanges().Handle(), GW_OWNER), app.Optimizer().Handle());
    EXPECT_EQ(ListView(app.SavedChanges().Item(kSaveList)).Count(), 1);
    test::Press({VK_ESCAPE});
    test::Settle();
    EXPECT_FALSE(app.SavedChanges().Open());
    // Escape closes it and gives the optimizer back its input.
    EXPECT_TRUE(IsWindowEnabled(app.Optimizer().Handle()));
}

TEST_F(TrayMenuTest, AFailedUndoIsReportedAsASaveIsAndCanBeTriedAgain)
{
    SaveAndGoBack(5, optimizer::kHighSpeedOption);
    // The record's own marks go through; every value's write is refused.
    store.failWith = [](const test::StoreCall& call) {
        const bool value = call.function == "SetValue" || call.function == "DeleteValue";
        return value && !call.record ? 5L : 0L;
    };
    Undo();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Settings Not Saved");
    EXPECT_EQ(messages.shown[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    // The undo of this save plans 11 changes and all 11 were refused; the box points to
    // administrator rights.
    EXPECT_NE(messages.shown[0].text.find("11 of the 11 planned changes could not be made"), std::string::npos)
        << messages.shown[0].text;
    EXPECT_NE(messages.shown[0].text.find("administrator"), std::string::npos);
    EXPECT_FALSE(app.Completion().Open());
    // The failed undo is still offered.
    EXPECT_TRUE(UndoOffered());

    // With the store accepting everything, the retry completes and nothing is left to undo.
    store.failWith = [](const test::StoreCall&) { return 0L; };
    Undo();
    EXPECT_TRUE(app.Completion().Open());
    EXPECT_FALSE(UndoOffered());
}

class SavedChangesTest : public TrayMenuTest {
protected:
    SavedChangesDialog& Window() { return app.SavedChanges(); }
    test::ListViewReading Saves() { return test::ListViewReading(Window().Item(kSaveList)); }
    test::ListViewReading ValuesOfChosen() { return test::ListViewReading(Window().Item(kValueList)); }
    void Open()
    {
        SendMessageA(TrayWindow(), WM_COMMAND, kSavedChangesItem, 0);
        ASSERT_TRUE(Window().Open());
    }
    // As a click on a row does: the list tells its window.
    void Choose(int row)
    {
        // Setting the selected and focused state is what a click does; the list then notifies its
        // window, which shows the chosen save's values.
        ListView_SetItemState(Saves().Handle(), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    std::vector<std::string> Row(int row)
    {
        std::vector<std::string> cells;
        // The five columns: when, Windows, tab and choice, value count, undone.
        for (int column = 0; column < 5; ++column) cells.push_back(Saves().Cell(row, column));
        return cells;
    }
    bool Enabled(int id) { return IsWindowEnabled(Window().Item(id)) != FALSE; }
};

TEST_F(SavedChangesTest, ListsTheSavesNewestFirstAndTheValuesOfTheChosenOne)
{
    // Two saves, Windows 98 high-speed and then Windows XP dial-in; the list puts the newer one in
    // row 0.
    SaveAndGoBack(1, optimizer::kHighSpeedOption);
    SaveAndGoBack(5, optimizer::kDialInOption);
    Open();
    EXPECT_EQ(WindowText(Window().Handle()), "Saved Changes");
    EXPECT_FALSE(IsWindowEnabled(Main())) << "modal over the window in use";
    const std::vector<std::string> captions = {"When", "Windows", "Tab and choice", "Values", "Undone"};
    for (int column = 0; column < 5; ++column) EXPECT_EQ(Saves().ColumnCaption(column), captions[column]);
    ASSERT_EQ(Saves().Count(), 2);
    // The plans those saves carried out, as ExpressPlan builds them; the high-speed option is the
    // Cable connection type.
    const auto xp = ExpressPlan(WindowsPlatform::WindowsXP, ConnectionType::DialIn);
    const auto nineEight = ExpressPlan(WindowsPlatform::Windows98, ConnectionType::Cable);
    EXPECT_EQ(Row(0)[1], "Windows XP");
    EXPECT_EQ(Row(0)[2], "Express: Dial-in service");
    // The Values column gives the number of the plan's entries.
    EXPECT_EQ(Row(0)[3], std::to_string(xp.size()));
    EXPECT_EQ(Row(0)[4], "No");
    EXPECT_EQ(Row(1)[1], "Windows 98");
    EXPECT_EQ(Row(1)[2], "Express: High-Speed provider");
    EXPECT_EQ(Row(0)[0].size(), 16u) << Row(0)[0] << ": the date and time";

    // The newest is chosen: its values, as they were before and after it.
    ASSERT_EQ(ValuesOfChosen().Count(), static_cast<int>(xp.size()));
    EXPECT_EQ(ValuesOfChosen().Cell(0, 1), xp[0].valueName);
    // Columns 1 to 3 are name, before and after; the first value of the XP plan was not set before
    // that save.
    EXPECT_EQ(ValuesOfChosen().Cell(0, 2), "(not set)");
    Choose(1);
    ASSERT_EQ(ValuesOfChosen().Count(), static_cast<int>(nineEight.size()));
    // The older save's first value reads 1500 after it.
    EXPECT_EQ(ValuesOfChosen().Cell(0, 3), "1500");
    EXPECT_TRUE(Enabled(kUndoBackButton));
    EXPECT_TRUE(Enabled(kPreviewUndoButton));

    // Cancel closes the window and re-enables the main window it was modal over.
    SendMessageA(Window().Handle(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(Window().Open());
    EXPECT_TRUE(IsWindowEnabled(Main()));
    EXPECT_TRUE(messages.shown.empty());
}

// "Undo Back to Here" on the oldest of three undoes all three, newest first,
// through the same preview and the same completion as a save.
TEST_F(SavedChangesTest, UndoBackToHereUndoesEveryNewerSaveToo)
{
    const auto first = Values();
    SaveAndGoBack(1, optimizer::kHighSpeedOption);
    SaveAndGoBack(1, optimizer::kDialInOption);
    SaveAndGoBack(5, optimizer::kRestoreOption);
    Open();
    // Row 2 is the oldest of the three.
    Choose(2);

    SendMessageA(Window().Item(kPreviewUndoButton), BM_CLICK, 0, 0);
    ASSERT_TRUE(app.Preview().Open());
    // The preview of the undo is owned by Saved Changes and disables it while open.
    EXPECT_EQ(GetWindow(app.Preview().Handle(), GW_OWNER), Window().Handle());
    EXPECT_FALSE(IsWindowEnabled(Window().Handle()));
    EXPECT_GE(ListView(app.Preview().Item(preview::kValueList)).Count(), 20);
    SendMessageA(app.Preview().Handle(), WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(Window().Open());
    EXPECT_NE(Values(), first) << "the preview writes nothing";

    SendMessageA(Window().Item(kUndoBackButton), BM_CLICK, 0, 0);
    // One click takes back all three saves, returning to the state before the first.
    EXPECT_EQ(Values(), first);
    EXPECT_FALSE(Window().Open());
    ASSERT_TRUE(app.Completion().Open());
    EXPECT_EQ(WindowText(app.Completion().Item(kCongratulationsLabel)), kUndoneText);
    EXPECT_FALSE(UndoOffered());
    EXPECT_TRUE(messages.shown.empty());

    SendMessageA(app.Completion().Item(kBackToMenuButton), BM_CLICK, 0, 0);
    Open();
    // Each row's Undone column now reads Yes.
    for (int row = 0; row < 3; ++row) EXPECT_EQ(Row(row)[4], "Yes") << row;
    EXPECT_FALSE(Enabled(kUndoBackButton)) << "an undone save is not undone again";
    EXPECT_FALSE(Enabled(kPreviewUndoButton));
}

// A record planted by someone else is listed as refused, named when the
// user undoes, and nothing is written from it; the others are undone.
TEST_F(SavedChangesTest, ARefusedRecordIsListedAndNamedAndNothingIsWrittenFromIt)
{
    const auto first = Values();
    SaveAndGoBack(1, optimizer::kHighSpeedOption);
    // Plants a cut-short record in slot 7 beside the program's own; it is listed, but no values
    // are shown for it.
    test::StoreValue(store.memory, {kRecordsRoot, RecordSlotKey(7)}, std::string(kRecordValueName), kRecordType,
                     {'Q', 'V', 'R', '1', 1});
    Open();
    ASSERT_EQ(Saves().Count(), 2);
    // Row 1, the planted record, shows (refused) in place of a time and says in column 2 that slot
    // 07 is cut short.
    EXPECT_EQ(Row(1)[0], "(refused)");
    EXPECT_NE(Row(1)[2].find("Saved Changes\\07 is cut short"), std::string::npos) << Row(1)[2];
    Choose(1);
    EXPECT_EQ(ValuesOfChosen().Count(), 0);
    EXPECT_FALSE(Enabled(kUndoBackButton));
    SendMessageA(Window().Handle(), WM_COMMAND, IDCANCEL, 0);

    ASSERT_TRUE(UndoOffered());
    Undo();
    // The undo names the refused record in one message, yet still takes back the program's own
    // save and opens the completion dialog.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("Saved Changes\\07"), std::string::npos) << messages.shown[0].text;
    EXPECT_EQ(Values(), first);
    EXPECT_TRUE(app.Completion().Open());
}

// The window from the keyboard alone: Tab goes round its controls in order,
// Alt with a letter moves or presses, Esc closes it.
TEST_F(SavedChangesTest, TheKeyboardReachesEveryControl)
{
    SaveAndGoBack(1, optimizer::kHighSpeedOption);
    Open();
    SetForegroundWindow(Window().Handle());
    test::Settle();
    // Focus starts on the saves list.
    EXPECT_EQ(GetFocus(), Window().Item(kSaveList));
    const int order[] = {kValueList, kUndoBackButton, kPreviewUndoButton, kSavedChangesCloseButton, kSaveList};
    // Each Tab moves one control on, and after Close it wraps to the saves list.
    for (int id : order) {
        test::Press({VK_TAB});
        test::Settle();
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
    }
    // Alt+L and Alt+S move focus to the value list and the saves list; Alt+V presses Preview Undo.
    test::Press({VK_MENU, 'L'});
    test::Settle();
    EXPECT_EQ(GetFocus(), Window().Item(kValueList));
    test::Press({VK_MENU, 'S'});
    test::Settle();
    EXPECT_EQ(GetFocus(), Window().Item(kSaveList));
    test::Press({VK_MENU, 'V'});
    test::Settle();
    ASSERT_TRUE(app.Preview().Open()) << "Alt+V previews the undo";
    // Escape closes the preview first, leaving Saved Changes, and a second Escape closes that too.
    test::Press({VK_ESCAPE});
    test::Settle();
    EXPECT_FALSE(app.Preview().Open());
    EXPECT_TRUE(Window().Open());
    test::Press({VK_ESCAPE});
    test::Settle();
    EXPECT_FALSE(Window().Open());
}

TEST_F(TrayMenuTest, CurrentSettingsOpenOnceModalOverTheWindowInUse)
{
    // With nothing else open, the tray's Current Settings opens modal over the main window.
    SendMessageA(TrayWindow(), WM_COMMAND, kCurrentSettingsItem, 0);
    PreviewDialog& settings = app.CurrentSettings();
    ASSERT_TRUE(settings.Open());
    EXPECT_EQ(WindowText(settings.Handle()), "Current Settings");
    EXPECT_FALSE(IsWindowEnabled(Main()));
    HWND first = settings.Handle();
    // Asking again while it is open keeps the same window rather than opening a second.
    SendMessageA(TrayWindow(), WM_COMMAND, kCurrentSettingsItem, 0);
    EXPECT_EQ(settings.Handle(), first);

    SendMessageA(settings.Handle(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(settings.Open());
    EXPECT_TRUE(IsWindowEnabled(Main()));

    // Over the optimizer when it is open, on the version chosen there once
    // one is.
    Click(MainItem(kOptimizerButton));
    SendMessageA(TrayWindow(), WM_COMMAND, kCurrentSettingsItem, 0);
    EXPECT_EQ(GetWindow(settings.Handle(), GW_OWNER), app.Optimizer().Handle());
    // Over the optimizer with no version chosen there, the settings window chooses none either.
    EXPECT_EQ(SendMessageA(settings.Item(preview::kVersionChoice), CB_GETCURSEL, 0, 0), -1);
    SendMessageA(settings.Handle(), WM_COMMAND, IDCANCEL, 0);
    SendMessageA(app.Optimizer().Item(optimizer::kVersionList), CB_SETCURSEL, 4, 0);
    SendMessageA(TrayWindow(), WM_COMMAND, kCurrentSettingsItem, 0);
    // Index 4 chosen in the optimizer carries over: Windows 2000, with 12 values listed.
    EXPECT_EQ(WindowText(settings.Item(preview::kVersionChoice)), "Windows 2000");
    EXPECT_EQ(SendMessageA(settings.Item(preview::kValueList), LVM_GETITEMCOUNT, 0, 0), 12);
    EXPECT_FALSE(IsWindowEnabled(app.Optimizer().Handle()));
    SendMessageA(settings.Handle(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(IsWindowEnabled(app.Optimizer().Handle()));
    SendMessageA(app.Optimizer().Item(optimizer::kVersionList), CB_SETCURSEL, 1, 0);
    SendMessageA(app.Optimizer().Item(optimizer::kHighSpeedOption), BM_CLICK, 0, 0);
    SendMessageA(app.Optimizer().Item(optimizer::kPreviewButton), BM_CLICK, 0, 0);
    ASSERT_TRUE(app.Preview().Open());
    SendMessageA(TrayWindow(), WM_COMMAND, kCurrentSettingsItem, 0);
    // While the preview, itself modal, is up, the tray does not open Current Settings.
    EXPECT_FALSE(settings.Open()) << "not over a modal window";
    SendMessageA(app.Preview().Handle(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(IsWindowEnabled(app.Optimizer().Handle()));

    // "Exit" while it is open ends everything.
    SendMessageA(TrayWindow(), WM_COMMAND, kCurrentSettingsItem, 0);
    // Exit while the settings are up closes them and ends the program.
    SendMessageA(TrayWindow(), WM_COMMAND, kExitItem, 0);
    EXPECT_FALSE(settings.Open());
    EXPECT_FALSE(app.Main().Open());
}

// Windows shown while a hook is set on this thread.
std::vector<HWND>* shownWindows = nullptr;

// Runs for each sent message before it reaches a window on this thread; records the windows told
// they are being shown (WM_SHOWWINDOW with a nonzero wParam) and passes every call on.
LRESULT CALLBACK RecordShown(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && shownWindows && call->message == WM_SHOWWINDOW && call->wParam)
        shownWindows->push_back(call->hwnd);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The tray's "Exit" from each window: everything closes, the icon goes and
// no window is shown on the way.
TEST(WayOut, TrayExitClosesEveryWindowAndShowsNone)
{
    InitCommonControls();
    auto click = [](HWND control) {
        SendMessageA(control, WM_LBUTTONDOWN, 0, MAKELPARAM(3, 3));
        SendMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    };
    // Reaches the preview of an XP dial-in plan.
    auto openPreview = [click](Application& app) {
        click(app.Main().Item(kOptimizerButton));
        SendMessageA(app.Optimizer().Item(optimizer::kVersionList), CB_SETCURSEL, 5, 0);
        SendMessageA(app.Optimizer().Item(optimizer::kDialInOption), BM_CLICK, 0, 0);
        SendMessageA(app.Optimizer().Item(optimizer::kPreviewButton), BM_CLICK, 0, 0);
    };
    auto tray = [](Application& app, int item) {
        SendMessageA(app.Main().Tray().Handle(), WM_COMMAND, item, 0);
    };
    struct Case {
        const char* name;
        std::function<void(Application&)> reach;
    };
    // Each case brings the program to one window, or a chain of windows, before Exit is sent.
    const Case cases[] = {
        {"optimizer", [click](Application& app) { click(app.Main().Item(kOptimizerButton)); }},
        {"preview", openPreview},
        {"current settings", [tray](Application& app) { tray(app, kCurrentSettingsItem); }},
        {"current settings over the optimizer",
         [click, tray](Application& app) {
             click(app.Main().Item(kOptimizerButton));
             tray(app, kCurrentSettingsItem);
         }},
        {"about", [click](Application& app) { click(app.Main().Item(kAboutButton)); }},
        {"saved changes", [tray](Application& app) { tray(app, kSavedChangesItem); }},
        {"the preview of an undo over saved changes",
         [click, tray](Application& app) {
             click(app.Main().Item(kOptimizerButton));
             SendMessageA(app.Optimizer().Item(optimizer::kVersionList), CB_SETCURSEL, 5, 0);
             SendMessageA(app.Optimizer().Item(optimizer::kRestoreOption), BM_CLICK, 0, 0);
             SendMessageA(app.Optimizer().Item(optimizer::kSaveButton), BM_CLICK, 0, 0);
             SendMessageA(app.Completion().Item(kBackToMenuButton), BM_CLICK, 0, 0);
             tray(app, kSavedChangesItem);
             SendMessageA(app.SavedChanges().Item(kPreviewUndoButton), BM_CLICK, 0, 0);
         }},
        {"completion",
         [click](Application& app) {
             click(app.Main().Item(kOptimizerButton));
             SendMessageA(app.Optimizer().Item(optimizer::kVersionList), CB_SETCURSEL, 5, 0);
             SendMessageA(app.Optimizer().Item(optimizer::kRestoreOption), BM_CLICK, 0, 0);
             SendMessageA(app.Optimizer().Item(optimizer::kSaveButton), BM_CLICK, 0, 0);
         }},
    };
    // Taken before the cases; the same count after them shows no case left a window open.
    const int leftOpen = WindowsLeftOpen();
    for (const Case& c : cases) {
        // A fresh program and fresh fakes for each case, destroyed at the end of the pass.
        FakeServices fakes;
        Application app(fakes.Services());
        app.Start(0);
        c.reach(app);
        std::vector<HWND> shown;
        shownWindows = &shown;
        // The hook watches only this thread and only while Exit is handled, so windows shown while
        // reaching the case do not count.
        HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, RecordShown, nullptr, GetCurrentThreadId());
        tray(app, kExitItem);
        UnhookWindowsHookEx(hook);
        shownWindows = nullptr;
        EXPECT_TRUE(shown.empty()) << c.name << ": " << shown.size() << " shown on the way out";
        EXPECT_EQ(fakes.area.Icons(), 0) << c.name;
        for (DialogWindow* window : std::initializer_list<DialogWindow*>{
                 &app.Main(), &app.Optimizer(), &app.Preview(), &app.CurrentSettings(), &app.SavedChanges(),
                 &app.About(), &app.Completion(), &app.Splash()})
            EXPECT_FALSE(window->Open()) << c.name;
    }
    // Each window was closed by its owner before it went.
    EXPECT_EQ(WindowsLeftOpen(), leftOpen);
}

TEST(HeldHandles, CountWhatTheHoldersHold)
{
    const Resources before = Count();
    {
        // A brush, a screen DC and a bitmap are held; the bitmap handed over still counts as held,
        // so GDI objects rise by two and screen DCs by one.
        const BrushHandle brush(CreateSolidBrush(RGB(1, 2, 3)));
        const WindowDc screen(nullptr);
        BitmapHandle picture(CreateBitmap(1, 1, 1, 1, nullptr));
        const HBITMAP kept = picture.HandOver();  // as a picture control keeps it
        Resources expected = before;
        expected.held[static_cast<int>(HandleKind::GdiObject)] += 2;
        ++expected.held[static_cast<int>(HandleKind::ScreenDc)];
        EXPECT_EQ(Count().held, expected.held);
        BitmapHandle::TakeBack(kept);
    }
    // After TakeBack and the end of the block every count is back where it started.
    EXPECT_EQ(Count().held, before.held);
}

// While a modal window is up the menu offers only the way back and the way
// out; the rest come back when it is gone.
TEST_F(TrayMenuTest, AModalWindowLeavesOnlyOpenAndExit)
{
    // A save first, so Undo is offered while no modal window is up.
    SaveAndGoBack(5, optimizer::kHighSpeedOption);
    const std::vector<int> all = {kOpenItem,  kMinimizeItem,     kCurrentSettingsItem,
                                  kUndoItem, kSavedChangesItem, kExitItem};
    const std::vector<int> wayBackAndOut = {kOpenItem, kExitItem};
    struct Modal {
        const char* name;
        std::function<HWND()> open;
    };
    const Modal modals[] = {
        {"current settings",
         [this] {
             SendMessageA(TrayWindow(), WM_COMMAND, kCurrentSettingsItem, 0);
             return app.CurrentSettings().Handle();
         }},
        {"saved changes",
         [this] {
             SendMessageA(TrayWindow(), WM_COMMAND, kSavedChangesItem, 0);
             return app.SavedChanges().Handle();
         }},
        {"preview",
         [this] {
             Click(MainItem(kOptimizerButton));
             SendMessageA(app.Optimizer().Item(optimizer::kVersionList), CB_SETCURSEL, 5, 0);
             SendMessageA(app.Optimizer().Item(optimizer::kDialInOption), BM_CLICK, 0, 0);
             SendMessageA(app.Optimizer().Item(optimizer::kPreviewButton), BM_CLICK, 0, 0);
             return app.Preview().Handle();
         }},
    };
    for (const Modal& modal : modals) {
        EXPECT_EQ(OfferedItems(), all) << modal.name;
        HWND window = modal.open();
        ASSERT_NE(window, nullptr) << modal.name;
        EXPECT_EQ(OfferedItems(), wayBackAndOut) << modal.name;
        // Sending Undo while it is greyed opens no completion.
        Undo();
        EXPECT_FALSE(app.Completion().Open()) << modal.name << ": a greyed item does nothing";
        // Cancel closes the modal window and all six items come back.
        SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
        EXPECT_EQ(OfferedItems(), all) << modal.name;
    }
    {
        // A ModalScope stands for a message box: while it lives the menu keeps only Open and Exit.
        const ModalScope messageBox;
        EXPECT_EQ(OfferedItems(), wayBackAndOut) << "a message box";
    }
    EXPECT_EQ(OfferedItems(), all);
}

TEST_F(ShellTest, ThePreviewIsModalOverTheOptimizerAndWritesNothing)
{
    Click(MainItem(kOptimizerButton));
    SendMessageA(app.Optimizer().Item(optimizer::kVersionList), CB_SETCURSEL, 1, 0);
    SendMessageA(app.Optimizer().Item(optimizer::kHighSpeedOption), BM_CLICK, 0, 0);
    SendMessageA(app.Optimizer().Item(optimizer::kPreviewButton), BM_CLICK, 0, 0);
    ASSERT_TRUE(app.Preview().Open());
    // Index 1 with high speed is Windows 98 on Cable: 20 values.
    EXPECT_EQ(ListView(app.Preview().Item(preview::kValueList)).Count(), 20);
    EXPECT_FALSE(IsWindowEnabled(app.Optimizer().Handle()));
    SendMessageA(app.Preview().Handle(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(app.Preview().Open());
    EXPECT_TRUE(IsWindowEnabled(app.Optimizer().Handle()));
    EXPECT_TRUE(app.Optimizer().Open());
    // No store call made during the preview wrote or deleted a value.
    for (const auto& call : store.calls) EXPECT_TRUE(call.function != "SetValue" && call.function != "DeleteValue");
    SendMessageA(TrayWindow(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(app.Main().Tray().Menu()), 0);
    // With nothing saved, Undo stays greyed.
    EXPECT_TRUE(GetMenuState(app.Main().Tray().Menu(), kUndoItem, MF_BYCOMMAND) & MF_GRAYED);
}

// Every window opened and closed again and again: once the first round has
// filled the caches (fonts by the layout, the class registrations), every
// round ends with the same windows and handles as the one before.
TEST_F(ShellTest, OpeningEveryWindowAgainAndAgainLeavesNothingBehind)
{
    // TCM_SETCURSEL moves the tab without sending TCN_SELCHANGE, so the notification is sent to
    // the optimizer by hand.
    auto tab = [this](int index) {
        HWND strip = app.Optimizer().Item(optimizer::kTabStrip);
        SendMessageA(strip, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
        NMHDR header = {strip, optimizer::kTabStrip, static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageA(app.Optimizer().Handle(), WM_NOTIFY, optimizer::kTabStrip, reinterpret_cast<LPARAM>(&header));
    };
    // Each round opens and closes every window: the optimizer on both tabs, the preview, a save
    // and its completion, Current Settings with another version chosen, About and the splash.
    auto round = [&] {
        Click(MainItem(kOptimizerButton));
        tab(1);
        tab(0);
        SendMessageA(app.Optimizer().Item(optimizer::kVersionList), CB_SETCURSEL, 5, 0);
        SendMessageA(app.Optimizer().Item(optimizer::kDialInOption), BM_CLICK, 0, 0);
        SendMessageA(app.Optimizer().Item(optimizer::kPreviewButton), BM_CLICK, 0, 0);
        EXPECT_TRUE(app.Preview().Open());
        SendMessageA(app.Preview().Handle(), WM_COMMAND, IDCANCEL, 0);
        SendMessageA(app.Optimizer().Item(optimizer::kSaveButton), BM_CLICK, 0, 0);
        EXPECT_TRUE(app.Completion().Open());
        SendMessageA(app.Completion().Item(kBackToMenuButton), BM_CLICK, 0, 0);
        SendMessageA(TrayWindow(), WM_COMMAND, kCurrentSettingsItem, 0);
        EXPECT_TRUE(app.CurrentSettings().Open());
        SendMessageA(app.CurrentSettings().Item(preview::kVersionChoice), CB_SETCURSEL, 1, 0);
        // CB_SETCURSEL sends no selection notification, so the handler is called directly.
        app.CurrentSettings().OnVersionChosen();
        SendMessageA(app.CurrentSettings().Handle(), WM_COMMAND, IDCANCEL, 0);
        Click(MainItem(kAboutButton));
        EXPECT_TRUE(app.About().Open());
        SendMessageA(app.About().Handle(), WM_COMMAND, IDCANCEL, 0);
        app.Splash().Show();
        app.Splash().Close();
        test::Settle();
    };
    // The first round fills the caches, so counting starts after it.
    round();
    const Resources start = Count();
    for (int i = 0; i < 3; ++i) {
        round();
        // Rounds are numbered from the first, so the check after the loop's first pass reports
        // round 2.
        EXPECT_EQ(Count(), start) << "after round " << i + 2;
    }
}

}  // namespace
}  // namespace quorvane
