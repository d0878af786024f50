// "Measure Connection" over the optimizer in this process, on a simulated
// line: no packet leaves the test.
#include "optimizer/measure_dialog.h"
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

#include <functional>
#include <vector>
#include <string>

namespace quorvane {
namespace {

using test::FakeEcho;
using test::FakeHost;
using test::RecordingMessages;

class MeasureDialogTest : public testing::Test {
public:
    void SetUp() override
    {
        InitCommonControls();
        host.panel = OptimizerPanel::Advanced;
        optimizer.Show();
        ASSERT_TRUE(optimizer.Open());
    }
    void TearDown() override
    {
        optimizer.Close();
        // Every worker has let its sender go within a second of the close.
        EXPECT_TRUE(PumpUntil([this] { return host.echo.openSenders == 0; }, 1000));
    }

    MeasureDialog& Measure() { return optimizer.Measure(); }
    HWND Panel(int id) { return optimizer.Item(id); }
    HWND Box(int id) { return Measure().Item(id); }
    std::string Text(int id) { return WindowText(Box(id)); }
    void Click(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }
    void Type(int id, const std::string& text) { SetWindowTextA(Box(id), text.c_str()); }
    void OpenMeasure()
    {
        Click(Panel(optimizer::kMeasureButton));
        ASSERT_TRUE(Measure().Open());
    }
    // Handles messages until `done` or `milliseconds` pass; true when done.
    static bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds)
    {
        // Unsigned subtraction keeps the elapsed time right across GetTickCount's wrap: from
        // 0xFFFFFF00 to 0x00000010 is 0x110, 272 ms.
        const DWORD start = GetTickCount();
        // done is checked before the clock, so a condition that is already true returns true even
        // for zero milliseconds.
        while (!done()) {
            if (GetTickCount() - start > milliseconds) return false;
            // Pending messages are handled on each pass, so whatever the dialogs do on messages
            // happens while the test waits; Sleep(5) keeps the loop from spinning.
            ProcessPendingMessages();
            Sleep(5);
        }
        return true;
    }
    bool Finished() { return !Measure().Measuring(); }
    void MeasureHost(const std::string& name)
    {
        Type(measure::kHostBox, name);
        Click(Box(measure::kStartButton));
        // Five seconds to finish; a measurement that never ends fails the test here instead of
        // hanging it.
        ASSERT_TRUE(PumpUntil([this] { return Finished(); }, 5000));
    }
    void ChooseVersion(const char* text)
    {
        HWND list = Panel(optimizer::kVersionList);
        // CB_SELECTSTRING with -1 searches the whole list and selects the first entry that begins
        // with text, ignoring case. It sends no CBN_SELCHANGE;
        // AWindowUsedBeforeAVersionFollowsTheVersionChosen sends one itself where the optimizer
        // must react at once.
        SendMessageA(list, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    }

    // Declared in the order their constructors need: host takes store, and optimizer takes store,
    // host and messages, so each exists before it is used and the optimizer is destroyed first.
    test::RecordingStore store;
    FakeHost host{store};
    RecordingMessages messages;
    OptimizerDialog optimizer{store, host, messages};
};

TEST_F(MeasureDialogTest, OpensModalOverTheOptimizerWithItsTexts)
{
    OpenMeasure();
    EXPECT_EQ(WindowText(Measure().Handle()), "Measure Connection");
    // Modal: owned by the optimizer, which stays disabled while the dialog is open and is enabled
    // again once it closes.
    EXPECT_EQ(GetWindow(Measure().Handle(), GW_OWNER), optimizer.Handle());
    EXPECT_FALSE(IsWindowEnabled(optimizer.Handle()));
    const struct {
        int id;
        const char* text;
    } texts[] = {
        {measure::kHostLabel, "&Host:"},
        {measure::kHostBox, ""},
        {measure::kStartButton, "&Start"},
        {measure::kMtuLabel, "Largest MTU:"},
        {measure::kMtuBox, ""},
        {measure::kRoundTripLabel, "&Round trip (ms):"},
        {measure::kSpeedLabel, "Line s&peed (kbit/s):"},
        {measure::kSpeedBox, ""},
        {measure::kWindowLabel, "Receive window:"},
        {measure::kWindowBox, ""},
        {measure::kUseButton, "&Use These Values"},
        {measure::kCloseButton, "Close"},
    };
    for (const auto& t : texts) EXPECT_EQ(Text(t.id), t.text) << t.id;
    EXPECT_EQ(GetFocus(), Box(measure::kHostBox));
    // DM_GETDEFID keeps the default button's id in the low word.
    EXPECT_EQ(LOWORD(SendMessageA(Measure().Handle(), DM_GETDEFID, 0, 0)), measure::kStartButton);
    EXPECT_TRUE(GetWindowLongA(Box(measure::kMtuBox), GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(GetWindowLongA(Box(measure::kWindowBox), GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(GetWindowLongA(Box(measure::kSpeedBox), GWL_STYLE) & ES_NUMBER);

    // IDCANCEL is what the dialog manager sends for Esc.
    SendMessageA(Measure().Handle(), WM_COMMAND, IDCANCEL, 0);  // Esc
    EXPECT_FALSE(Measure().Open());
    EXPECT_TRUE(IsWindowEnabled(optimizer.Handle()));
}

TEST_F(MeasureDialogTest, WorksFromTheKeyboard)
{
    OpenMeasure();
    // Brought to the foreground so the keys pressed reach it.
    SetForegroundWindow(Measure().Handle());
    test::Settle();
    const WORD alt = VK_MENU;
    const struct {
        std::vector<WORD> keys;
        int focus;
    } steps[] = {
        {{alt, 'P'}, measure::kSpeedBox},
        {{alt, 'R'}, measure::kRoundTripBox},
        {{alt, 'H'}, measure::kHostBox},
        {{VK_TAB}, measure::kStartButton},
        {{VK_TAB}, measure::kMtuBox},
    };
    for (const auto& step : steps) {
        test::Press(step.keys);
        test::Settle();
        EXPECT_EQ(GetFocus(), Box(step.focus)) << step.focus;
    }
    // Enter in the host box starts, Esc closes.
    Type(measure::kHostBox, FakeEcho::kKnownHost);
    // WM_NEXTDLGCTL with lParam TRUE focuses the given control as the dialog manager does, so the
    // default button is updated too.
    SendMessageA(Measure().Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Box(measure::kHostBox)), TRUE);
    test::Press({VK_RETURN});
    test::Settle();
    ASSERT_TRUE(PumpUntil([this] { return Finished(); }, 5000));
    EXPECT_EQ(Text(measure::kMtuBox), "1400");
    test::Press({VK_ESCAPE});
    test::Settle();
    EXPECT_FALSE(Measure().Open());
}

TEST_F(MeasureDialogTest, SaysWhatKeepsAMeasurementFromStarting)
{
    OpenMeasure();
    // Three refusals in turn: no host, a problem the echo service reports, and a name that cannot
    // be found; none sends a request, and Start keeps its text.
    Click(Box(measure::kStartButton));  // no host
    // The problem text becomes the message word for word.
    host.echo.problem = "Echo requests cannot be sent: icmp.dll is missing or incomplete on this system.";
    Type(measure::kHostBox, FakeEcho::kKnownHost);
    Click(Box(measure::kStartButton));
    // Cleared before the third try, so that one fails on the name and not on the problem.
    host.echo.problem.clear();
    MeasureHost("no-such-host.test");
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0].text, "Enter a host name or a dotted address in the \"Host\" box.");
    EXPECT_EQ(messages.shown[1].text, "Echo requests cannot be sent: icmp.dll is missing or incomplete on this system.");
    EXPECT_EQ(messages.shown[2].text,
              "The host \"no-such-host.test\" could not be found. Check the name, or enter a dotted address.");
    for (const auto& shown : messages.shown) EXPECT_EQ(shown.title, "Measure Connection");
    EXPECT_EQ(host.echo.sent, 0);
    EXPECT_EQ(Text(measure::kStartButton), "&Start");
    EXPECT_EQ(Text(measure::kMtuBox), "");
}

TEST_F(MeasureDialogTest, MeasuresAndWorksOutTheWindowAsTheNumbersChange)
{
    ChooseVersion("Windows XP");
    OpenMeasure();
    // Before a measurement the Advanced tab's MSS, 1460, counts.
    Type(measure::kRoundTripBox, "100");
    Type(measure::kSpeedBox, "8000");
    // 8000 kbit/s is 1,000,000 bytes a second; over 100 ms that is 100,000 bytes, rounded up to
    // whole segments of 1460: 69 × 1460 = 100740.
    EXPECT_EQ(Text(measure::kWindowBox), "100740");

    // The measurement replaces the round trip typed with its own and works in segments of 1360
    // from here on, the MSS that Use later writes.
    MeasureHost(FakeEcho::kKnownHost);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Text(measure::kMtuBox), "1400");
    EXPECT_EQ(Text(measure::kRoundTripBox), "30");
    // 8000 kbit/s x 30 ms = 30000 bytes: 23 segments of 1360.
    EXPECT_EQ(Text(measure::kWindowBox), "31280");
    EXPECT_EQ(Text(measure::kLimitLine), "");
    // 10,000,000 kbit/s over 10,000 ms asks for 12,500,000,000 bytes, far above the limit, so the
    // window is cut to 1073725440, which is 65535 × 16384 and also a whole number of 1360-byte
    // segments.
    Type(measure::kSpeedBox, "10000000");
    Type(measure::kRoundTripBox, "10000");
    EXPECT_EQ(Text(measure::kWindowBox), "1073725440");  // 789504 segments of 1360: the limit itself
    EXPECT_EQ(Text(measure::kLimitLine), "Limited to 1073725440 bytes, the largest window that window scaling reaches.");
    Type(measure::kSpeedBox, "");
    EXPECT_EQ(Text(measure::kWindowBox), "");
    EXPECT_TRUE(store.calls.empty());  // measuring writes nothing
}

TEST_F(MeasureDialogTest, NamesTheLimitOfAVersionWithoutWindowScaling)
{
    // The limit the Advanced save takes for the version: 1470879 segments of
    // 1460 on 95 and NT4, 735428 with no version chosen.
    const struct {
        const char* version;
        const char* window;
        const char* limitLine;
    } cases[] = {
        {"Windows 95", "2147483340", "Limited to 2147483340 bytes, "},
        {"Windows NT4", "2147483340", "Limited to 2147483340 bytes, "},
        {"-- Version of Windows --", "1073724880", "Limited to 1073724880 bytes: "},
    };
    // The placeholder is not a list entry to select, so it is written as the box's text, which
    // leaves no version chosen.
    for (const auto& [version, window, limitLine] : cases) {
        if (version[0] == 'W') ChooseVersion(version);
        else SetWindowTextA(Panel(optimizer::kVersionList), version);
        OpenMeasure();
        Type(measure::kRoundTripBox, "10000");
        Type(measure::kSpeedBox, "10000000");
        EXPECT_EQ(Text(measure::kWindowBox), window) << version;
        // rfind at position 0 tests that the line begins with limitLine; after the number a
        // version's line goes on with a comma, the line with no version with a colon.
        EXPECT_EQ(Text(measure::kLimitLine).rfind(limitLine, 0), 0u) << version;
        // Closed on each pass, so the next OpenMeasure can open it again.
        SendMessageA(Measure().Handle(), WM_COMMAND, IDCANCEL, 0);
    }
}

TEST_F(MeasureDialogTest, UseTheseValuesFillsTheAdvancedTabAndItsSaveWritesThem)
{
    ChooseVersion("Windows XP");
    OpenMeasure();
    MeasureHost(FakeEcho::kKnownHost);
    // With 30 ms measured and 8000 kbit/s typed, the window is 31280, 23 segments of 1360.
    Type(measure::kSpeedBox, "8000");
    Click(Box(measure::kUseButton));
    EXPECT_FALSE(Measure().Open());
    EXPECT_TRUE(IsWindowEnabled(optimizer.Handle()));
    EXPECT_EQ(SendMessageA(Panel(optimizer::kOtherMtuOption), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(WindowText(Panel(optimizer::kMtuBox)), "1400");
    EXPECT_EQ(WindowText(Panel(optimizer::kMssBox)), "1360");
    EXPECT_EQ(WindowText(Panel(optimizer::kCalculatedCheck)), "Customized Values");
    EXPECT_EQ(WindowText(Panel(optimizer::kMtuResultBox)), "1400");
    EXPECT_EQ(WindowText(Panel(optimizer::kMssResultBox)), "1360");
    EXPECT_EQ(WindowText(Panel(optimizer::kRwinResultBox)), "31280");
    EXPECT_TRUE(IsWindowEnabled(Panel(optimizer::kRwinResultBox)));
    EXPECT_TRUE(store.calls.empty());  // nothing until the user saves

    // The save writes into the memory store: both window values as four little-endian bytes,
    // DefaultMSS as its digits with a terminating zero.
    Click(Panel(optimizer::kAdvancedSaveButton));
    const auto value = [this](const char* name) {
        const auto stored = store.memory.Value(TcpipParametersKey.root,
                                               std::string(TcpipParametersKey.subKey), name);
        return stored ? stored->data : std::vector<std::uint8_t>{};
    };
    // Lowest byte first: 31280 is 0x7A30, so dword(31280) is {0x30, 0x7A, 0, 0}.
    const auto dword = [](std::uint32_t number) {
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                                         static_cast<std::uint8_t>(number >> 16),
                                         static_cast<std::uint8_t>(number >> 24)};
    };
    EXPECT_EQ(value("GlobalMaxTcpWindowSize"), dword(31280));
    EXPECT_EQ(value("TcpWindowSize"), dword(31280));
    EXPECT_EQ(value("DefaultMSS"), (std::vector<std::uint8_t>{'1', '3', '6', '0', 0}));
    // The single save reports one completion to the host.
    EXPECT_EQ(host.completions, 1);
}

// A pasted host name of any length makes a message box of a readable width.
TEST_F(MeasureDialogTest, AMessageQuotesAtMostSixtyCharactersOfTheHostName)
{
    OpenMeasure();
    std::string name;
    while (name.size() < 308) name += "a-very-long-label.";
    name.resize(308);
    MeasureHost(name);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The host \"" + name.substr(0, 60) +
                                          "...\" could not be found. Check the name, or enter a dotted address.");
    EXPECT_EQ(Text(measure::kHostBox), name) << "the box keeps the whole name";
}

// The boxes take what the Advanced tab's take; a refused one gets the
// focus with its text selected.
TEST_F(MeasureDialogTest, BadNumbersGetAMessageNamingTheirBox)
{
    OpenMeasure();
    SetForegroundWindow(Measure().Handle());
    const int speed = measure::kSpeedBox, roundTrip = measure::kRoundTripBox;
    const struct {
        const char* speed;
        const char* roundTrip;
        const char* message;
        int focus;  // the box named, its text selected
    } cases[] = {
        {"", "30", "The \"Line speed (kbit/s)\" box needs a whole number from 1 to 10000000.", speed},
        {"0", "30", "The \"Line speed (kbit/s)\" box needs a whole number from 1 to 10000000.", speed},
        {"10000001", "30", "The \"Line speed (kbit/s)\" box needs a whole number from 1 to 10000000.", speed},
        {" 8000 ", "30", "The \"Line speed (kbit/s)\" box needs a whole number from 1 to 10000000.", speed},
        {"8000", "", "The \"Round trip (ms)\" box needs a whole number from 0 to 10000.", roundTrip},
        {"8000", "10001", "The \"Round trip (ms)\" box needs a whole number from 0 to 10000.", roundTrip},
        {"8000", " 5 ", "The \"Round trip (ms)\" box needs a whole number from 0 to 10000.", roundTrip},
    };
    // Each case has one bad box and one good; spaces around a number, an empty box and numbers
    // outside the range are all refused.
    for (const auto& c : cases) {
        messages.shown.clear();
        Type(measure::kSpeedBox, c.speed);
        Type(measure::kRoundTripBox, c.roundTrip);
        // Focus goes to Use first, so the check below proves the refusal moved it back to the
        // named box.
        SetFocus(Box(measure::kUseButton));
        Click(Box(measure::kUseButton));
        ASSERT_EQ(messages.shown.size(), 1u) << c.speed << " / " << c.roundTrip;
        EXPECT_EQ(messages.shown[0].text, c.message);
        EXPECT_TRUE(Measure().Open());
        EXPECT_EQ(GetFocus(), Box(c.focus)) << c.speed << " / " << c.roundTrip;
        // start and end begin mismatched, so a box that did not answer EM_GETSEL fails the check.
        DWORD start = 1, end = 0;
        SendMessageA(Box(c.focus), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, static_cast<DWORD>(Text(c.focus).size()));
    }
    // Every Use above was refused, so the Advanced tab's window result must be untouched, at
    // 256960.
    EXPECT_EQ(WindowText(Panel(optimizer::kRwinResultBox)), "256960");
}

// After a measurement, Enter in a number box works the window out again for
// the number just typed; "&Start" is the default only in the host box.
TEST_F(MeasureDialogTest, EnterInANumberBoxWorksTheWindowOutAgain)
{
    ChooseVersion("Windows XP");
    OpenMeasure();
    SetForegroundWindow(Measure().Handle());
    MeasureHost(FakeEcho::kKnownHost);
    Type(measure::kSpeedBox, "8000");
    // Enter in a number box must send no request, so the count is taken here.
    const int sent = host.echo.sent;
    const struct {
        int box;
        const char* text;
        const char* window;   // from 8000 kbit/s and 30 ms, but for the text typed; segments of 1360
        const char* refusal;  // nullptr: none
    } cases[] = {
        {measure::kRoundTripBox, "100", "100640", nullptr},
        {measure::kSpeedBox, "16000", "61200", nullptr},
        {measure::kRoundTripBox, " 5 ", "", "The \"Round trip (ms)\" box needs a whole number from 0 to 10000."},
        {measure::kSpeedBox, "0", "", "The \"Line speed (kbit/s)\" box needs a whole number from 1 to 10000000."},
    };
    // Round trip 100 at 8000 kbit/s is 100,000 bytes, 74 × 1360 = 100640; speed 16000 at 30 ms is
    // 60,000 bytes, 45 × 1360 = 61200.
    for (const auto& c : cases) {
        // Both boxes go back to valid values in each case, so only the box under test holds
        // anything new.
        Type(measure::kRoundTripBox, "30");
        Type(measure::kSpeedBox, "8000");
        messages.shown.clear();
        SendMessageA(Measure().Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Box(c.box)), TRUE);
        test::Settle();
        // In a number box Start must not be the default, or Enter would start a measurement.
        EXPECT_NE(LOWORD(SendMessageA(Measure().Handle(), DM_GETDEFID, 0, 0)), measure::kStartButton) << c.text;
        Type(c.box, c.text);
        test::Press({VK_RETURN});
        test::Settle();
        // Messages the key press left are handled before the results are checked.
        ProcessPendingMessages();
        EXPECT_FALSE(Measure().Measuring()) << c.text;
        EXPECT_EQ(host.echo.sent, sent) << c.text;
        EXPECT_EQ(Text(c.box), c.text);
        // The MTU found earlier stays; Enter in a number box keeps the measured results.
        EXPECT_EQ(Text(measure::kMtuBox), "1400") << c.text;
        if (c.refusal) {
            ASSERT_EQ(messages.shown.size(), 1u) << c.text;
            EXPECT_EQ(messages.shown[0].text, c.refusal);
            EXPECT_EQ(GetFocus(), Box(c.box)) << c.text;
        } else {
            EXPECT_TRUE(messages.shown.empty()) << c.text;
            EXPECT_EQ(Text(measure::kWindowBox), c.window) << c.text;
        }
    }
    // Back in the host box, Enter starts again.
    SendMessageA(Measure().Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Box(measure::kHostBox)), TRUE);
    EXPECT_EQ(LOWORD(SendMessageA(Measure().Handle(), DM_GETDEFID, 0, 0)), measure::kStartButton);
}

// A new measurement clears what the last one found before it starts: one
// that is stopped, or finds no host, leaves no result that looks current.
TEST_F(MeasureDialogTest, ANewMeasurementClearsTheOldResults)
{
    ChooseVersion("Windows XP");
    OpenMeasure();
    const struct {
        const char* name;
        std::function<void()> run;
        const char* status;
    } runs[] = {
        {"stopped",
         [this] {
             // Each request takes 300 ms; the test waits for the first, sees the boxes already
             // empty mid-measurement, clicks the button again as S&top, then puts the delay back
             // for the next measurement.
             host.echo.delayMs = 300;
             Type(measure::kHostBox, FakeEcho::kKnownHost);
             Click(Box(measure::kStartButton));
             ASSERT_TRUE(PumpUntil([this] { return host.echo.sent >= 1; }, 2000));
             EXPECT_EQ(Text(measure::kMtuBox), "");  // while measuring too
             EXPECT_EQ(Text(measure::kRoundTripBox), "");
             Click(Box(measure::kStartButton));
             host.echo.delayMs = 0;
         },
         "Stopped."},
        {"no such host", [this] { MeasureHost("no-such-host.test"); }, "The host was not found."},
    };
    for (const auto& run : runs) {
        // Each run starts from a complete measurement with a 31280 window, so an empty box
        // afterwards shows that the run cleared it.
        MeasureHost(FakeEcho::kKnownHost);
        Type(measure::kSpeedBox, "8000");
        ASSERT_EQ(Text(measure::kWindowBox), "31280") << run.name;
        run.run();
        EXPECT_FALSE(Measure().Measuring()) << run.name;
        EXPECT_EQ(Text(measure::kStatusLine), run.status) << run.name;
        EXPECT_EQ(Text(measure::kMtuBox), "") << run.name;
        EXPECT_EQ(Text(measure::kRoundTripBox), "") << run.name;
        EXPECT_EQ(Text(measure::kWindowBox), "") << run.name;
        EXPECT_EQ(SendMessageA(Box(measure::kProgress), PBM_GETPOS, 0, 0), 0) << run.name;
        EXPECT_EQ(Text(measure::kSpeedBox), "8000") << run.name;  // the user's, kept
        // The run's workers have closed their senders before the next run starts.
        EXPECT_TRUE(PumpUntil([this] { return host.echo.openSenders == 0; }, 1000)) << run.name;
    }
}

TEST_F(MeasureDialogTest, AnIpv6TextIsRefusedBeforeAnyLookup)
{
    OpenMeasure();
    for (const char* text : {"::1", "2001:db8::1", "[::1]"}) {
        messages.shown.clear();
        Type(measure::kHostBox, text);
        // Focus moves to Close before Start, so the check below shows the refusal returned it to
        // the host box.
        SendMessageA(Measure().Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Box(measure::kCloseButton)), TRUE);
        Click(Box(measure::kStartButton));
        EXPECT_FALSE(Measure().Measuring()) << text;
        ASSERT_EQ(messages.shown.size(), 1u) << text;
        EXPECT_EQ(messages.shown[0].text.rfind("Only IPv4 hosts can be measured", 0), 0u) << messages.shown[0].text;
        EXPECT_EQ(GetFocus(), Box(measure::kHostBox)) << text;
        // The status line keeps its opening prompt, showing that no measurement began.
        EXPECT_EQ(Text(measure::kStatusLine), "Enter a host name or a dotted address, then press Start.");
    }
    EXPECT_EQ(host.echo.sent, 0);
}

// "Use These Values" before a version is chosen: the window is cut at the
// limit every version takes, then worked out again for the version chosen.
TEST_F(MeasureDialogTest, AWindowUsedBeforeAVersionFollowsTheVersionChosen)
{
    // No version chosen, and 10,000 ms at 10,000,000 kbit/s ask for far more than any limit, so
    // the window is cut.
    OpenMeasure();
    Type(measure::kRoundTripBox, "10000");
    Type(measure::kSpeedBox, "10000000");
    Click(Box(measure::kUseButton));
    ASSERT_FALSE(Measure().Open());
    // 1073724880 is 735428 × 1460, 1460 being the Advanced tab's MSS since nothing was measured.
    EXPECT_EQ(WindowText(Panel(optimizer::kRwinResultBox)), "1073724880");
    const struct {
        const char* version;
        const char* rwin;
    } choices[] = {{"Windows 95", "2147483340"}, {"Windows XP", "1073724880"}, {"Windows NT4", "2147483340"}};
    for (const auto& choice : choices) {
        ChooseVersion(choice.version);
        // CB_SELECTSTRING sends no notification, so the change is announced with CBN_SELCHANGE, as
        // the combo box does for a user's choice.
        SendMessageA(optimizer.Handle(), WM_COMMAND, MAKEWPARAM(optimizer::kVersionList, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Panel(optimizer::kVersionList)));
        // The window follows each version: 2147483340, or 1470879 × 1460, on 95 and NT4, and back
        // to 1073724880 on XP.
        EXPECT_EQ(WindowText(Panel(optimizer::kRwinResultBox)), choice.rwin) << choice.version;
    }
    Click(Panel(optimizer::kAdvancedSaveButton));
    EXPECT_TRUE(messages.shown.empty());
    // The save goes through with no message and one completion.
    EXPECT_EQ(host.completions, 1);
}

// A slow line: each request takes 300 ms, so a search takes seconds.
TEST_F(MeasureDialogTest, StopCloseAndBackEndAMeasurementWithinASecond)
{
    host.echo.delayMs = 300;
    const struct {
        const char* name;
        std::function<void()> end;
        bool windowStays;
    } ends[] = {
        {"S&top", [this] { Click(Box(measure::kStartButton)); }, true},
        {"Close", [this] { Click(Box(measure::kCloseButton)); }, false},
        {"Esc", [this] { SendMessageA(Measure().Handle(), WM_COMMAND, IDCANCEL, 0); }, false},
        {"the optimizer's Back", [this] { optimizer.OnBackClicked(); }, false},
    };
    for (const auto& end : ends) {
        // An end that closed the optimizer leaves it shut, so it is shown again before the next
        // case.
        if (!optimizer.Open()) optimizer.Show();
        OpenMeasure();
        Type(measure::kHostBox, FakeEcho::kKnownHost);
        Click(Box(measure::kStartButton));
        // Two requests sent means the search is under way, Start reads S&top and the status counts
        // requests.
        ASSERT_TRUE(PumpUntil([this] { return host.echo.sent >= 2; }, 2000)) << end.name;
        EXPECT_EQ(Text(measure::kStartButton), "S&top") << end.name;
        EXPECT_NE(Text(measure::kStatusLine).find("(request "), std::string::npos) << end.name;

        end.end();
        EXPECT_FALSE(Measure().Measuring()) << end.name;
        EXPECT_EQ(Measure().Open(), end.windowStays) << end.name;
        if (end.windowStays) {
            EXPECT_EQ(Text(measure::kStartButton), "&Start");
            EXPECT_EQ(Text(measure::kStatusLine), "Stopped.");
        }
        // The request under way is the last one.
        EXPECT_TRUE(PumpUntil([this] { return host.echo.openSenders == 0; }, 1000)) << end.name;
        const int sent = host.echo.sent;
        // Waits 400 ms, longer than one 300 ms request, with nothing to end the wait early, then
        // checks that no request went out meanwhile.
        PumpUntil([] { return false; }, 400);
        EXPECT_EQ(host.echo.sent, sent) << end.name;
        EXPECT_TRUE(messages.shown.empty()) << end.name;
        if (end.windowStays) {
            EXPECT_EQ(Text(measure::kMtuBox), "");  // a stopped search gives no answer
            SendMessageA(Measure().Handle(), WM_COMMAND, IDCANCEL, 0);
        }
        // Reset so the next case's wait for two requests counts only its own.
        host.echo.sent = 0;
    }
}

// The program's end, with a worker let go by "S&top" still inside a slow
// name lookup and another inside a request: both have left the line before
// the window is gone.
TEST(MeasureDialogEnd, WaitsForEveryWorkerStillInTheLine)
{
    // No fixture: the objects live in this test so the optimizer can be destroyed at the end of
    // the inner block, before openSenders is checked.
    test::RecordingStore store;
    FakeHost host{store};
    RecordingMessages messages;
    host.panel = OptimizerPanel::Advanced;
    {
        OptimizerDialog optimizer{store, host, messages};
        optimizer.Show();
        SendMessageA(optimizer.Item(optimizer::kMeasureButton), BM_CLICK, 0, 0);
        MeasureDialog& measure = optimizer.Measure();
        ASSERT_TRUE(measure.Open());
        HWND start = measure.Item(measure::kStartButton);
        SetWindowTextA(measure.Item(measure::kHostBox), FakeEcho::kKnownHost);
        // A 1.2 s lookup: the test waits for it to begin, stops, then starts again with 300 ms
        // requests, so one worker is in the lookup and one in a request when Close comes.
        host.echo.lookupMs = 1200;
        SendMessageA(start, BM_CLICK, 0, 0);
        ASSERT_TRUE(MeasureDialogTest::PumpUntil([&] { return host.echo.lookups == 1; }, 1000));
        SendMessageA(start, BM_CLICK, 0, 0);  // S&top
        host.echo.lookupMs = 0;
        host.echo.delayMs = 300;
        SendMessageA(start, BM_CLICK, 0, 0);
        ASSERT_TRUE(MeasureDialogTest::PumpUntil([&] { return host.echo.sent >= 1; }, 1000));
        optimizer.Close();
    }
    // Once the optimizer is gone, no sender is still open.
    EXPECT_EQ(host.echo.openSenders, 0);
}

// A name lookup that outlasts what the program's end waits for: the line it
// is in is the worker's too, so it stays until the lookup returns, and the
// window and the service that made it may go meanwhile.
TEST(MeasureDialogEnd, LeavesALongLookupTheLineItIsIn)
{
    // Every lookup sleeps 2.5 s and finds nothing, and Open makes no sender; Prepare hands each
    // worker the same shared line.
    class SlowLookups final : public EchoService {
    public:
        class Line final : public EchoLine {
        public:
            std::optional<std::uint32_t> Resolve(const std::string&) override
            {
                Sleep(2500);
                return std::nullopt;
            }
            std::unique_ptr<EchoSender> Open(std::uint32_t) override { return nullptr; }
        };
        std::shared_ptr<EchoLine> Prepare(std::string&) override { return line; }
        std::shared_ptr<EchoLine> line = std::make_shared<Line>();
    };
    // A host that chooses no platform and ignores measured values, enough to show the dialog on
    // its own.
    class Host final : public MeasureHost {
    public:
        std::optional<WindowsPlatform> ChosenPlatform() override { return std::nullopt; }
        std::string AdvancedMss() override { return "1460"; }
        void UseMeasuredValues(std::optional<int>, std::uint32_t, const MeasuredLine&) override {}
        std::string MtuTarget() override { return {}; }
    } host;
    RecordingMessages messages;
    // A weak pointer, so watching the line does not keep it alive.
    std::weak_ptr<EchoLine> line;
    const DWORD start = GetTickCount();
    {
        auto service = std::make_unique<SlowLookups>();
        line = service->line;
        MeasureDialog measure(messages);
        measure.Show(nullptr, host, *service);
        SetWindowTextA(measure.Item(measure::kHostBox), "slow.test");
        measure.OnStartClicked();
        ASSERT_TRUE(measure.Measuring());
        // Closed while the worker sleeps in Resolve; leaving the block then destroys the dialog
        // and the service.
        measure.OnCloseClicked();
    }
    const DWORD waited = GetTickCount() - start;
    EXPECT_LT(waited, 2400u);  // the end waits a while, not for the whole lookup
    // Right after, the line is still alive, held by the worker in its lookup.
    EXPECT_FALSE(line.expired());
    // Once the 2.5 s lookup returns, the worker lets go and the line is freed within the wait.
    EXPECT_TRUE(MeasureDialogTest::PumpUntil([&] { return line.expired(); }, 3000));
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace quorvane
