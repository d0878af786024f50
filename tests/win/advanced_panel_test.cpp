// The Advanced tab in this process, driven with window messages.
#include "core/advanced_save.h"
#include "optimizer/advanced_panel.h"
#include "optimizer/optimizer_dialog.h"
#include "optimizer/optimizer_ids.h"
#include "tests/core/adapter_registry.h"
#include "tests/core/recording_store.h"
#include "tests/win/keyboard_input.h"
#include "tests/win/optimizer_fakes.h"
#include "ui/controls.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <set>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using namespace optimizer;
using test::FakeHost;
using test::RecordingMessages;

// The help line's text when the tab opens, and whenever the mouse is over no frame with help of
// its own.
const char kPanelHelp[] =
    "This dialog is recommended for advanced users only!  You can customize your internet settings to suit your "
    "exact needs.";

// What lies in each frame, and the frame.
const std::set<int> kMtuFrameControls = {kMtuFrame,        kWindowsDefaultOption, kMtu552Option,   kMtu576Option,
                                         kMtu1002Option,   kMtu1492Option,        kMtu1500Option,  kOtherMtuOption,
                                         kMtuBox,          kMtuSlider,            kMtuScaleLow,    kMtuScaleMiddle,
                                         kMtuScaleHigh};
// Each set names a frame together with the controls inside it.
const std::set<int> kMssFrameControls = {kMssFrame, kMssLabel, kMssBox, kMssArrows};
const std::set<int> kRwinFrameControls = {kRwinFrame,          kExponentialOption, kExponentFormula, kExponentBox,
                                          kRwinSlider,         kRwinScaleLow,      kRwinScaleHigh,   kFactorFormula,
                                          kMultiplicativeOption, kFactorBox};
const std::set<int> kTtlFrameControls = {kTtlFrame, kTtlLabel, kTtlList};
const std::set<int> kDiscoveryFrameControls = {kDiscoveryFrame, kAutoDiscoveryCheck, kBlackHoleCheck};
const std::set<int> kResultFrameControls = {kResultFrame,    kMtuResultLabel,  kMtuResultBox, kMssResultLabel,
                                            kMssResultBox,   kRwinResultLabel, kRwinResultBox, kTtlResultLabel,
                                            kTtlResultBox};

// Merges sets into one, for comparing with the disabled controls. A control in two sets appears
// once.
std::set<int> Union(std::initializer_list<std::set<int>> sets)
{
    std::set<int> all;
    for (const auto& set : sets) all.insert(set.begin(), set.end());
    return all;
}

// Opens the optimizer dialog on the Advanced tab. A recording store sits behind both the host and
// the dialog, so every registry call is seen, and a fake records the message boxes.
class AdvancedPanelTest : public testing::Test {
public:
    void SetUp() override
    {
        InitCommonControls();
        // The host is told to start on the Advanced tab before the form is shown.
        host.panel = OptimizerPanel::Advanced;
        form.Show();
        ASSERT_TRUE(form.Open());
    }

    HWND Control(int id) { return form.Item(id); }
    std::string Text(int id) { return WindowText(Control(id)); }
    // BM_GETCHECK serves both option buttons and check boxes.
    bool Checked(int id) { return SendMessageA(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void Click(int id) { SendMessageA(Control(id), BM_CLICK, 0, 0); }
    // As the user types, one character at a time, replacing what was there.
    void Type(int id, const std::string& keys, bool replace = true)
    {
        // Selecting everything first makes the first character replace the old text. With replace
        // false, the characters go in at the current selection.
        if (replace) SendMessageA(Control(id), EM_SETSEL, 0, -1);
        // lParam 1 is a repeat count of one. The cast keeps characters above 127 from becoming
        // negative.
        for (char key : keys) SendMessageA(Control(id), WM_CHAR, static_cast<unsigned char>(key), 1);
    }
    // Typed into the TTL list's own box.
    void TypeTtl(const std::string& keys)
    {
        // The list's edit field is its first child window, so the keys go where a user would type
        // them.
        HWND edit = GetWindow(Control(kTtlList), GW_CHILD);
        SendMessageA(edit, EM_SETSEL, 0, -1);
        for (char key : keys) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(key), 1);
    }
    // Pasted text does not go through the digit-only style.
    void Paste(int id, const char* text) { SetWindowTextA(Control(id), text); }
    // TBM_GETPOS reads the trackbar's thumb position.
    int Position(int id) { return static_cast<int>(SendMessageA(Control(id), TBM_GETPOS, 0, 0)); }
    // The user lets go of a slider's thumb at `position`.
    void Slide(int id, int position)
    {
        // Setting the position does not notify anyone, so the thumb's release is then sent by hand
        // as the WM_HSCROLL a horizontal trackbar gives its parent panel.
        SendMessageA(Control(id), TBM_SETPOS, TRUE, position);
        SendMessageA(Control(kAdvancedPanel), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                     reinterpret_cast<LPARAM>(Control(id)));
    }
    // CB_SETCURSEL sends no CBN_SELCHANGE. A test that needs the change noticed sends that
    // notification itself.
    void ChooseVersion(int index) { SendMessageA(Control(kVersionList), CB_SETCURSEL, index, 0); }
    int DefaultButton()
    {
        const LRESULT found = SendMessageA(form.Handle(), DM_GETDEFID, 0, 0);
        // The high word is DC_HASDEFID only when the dialog has a default push button. Otherwise
        // this helper returns 0.
        return HIWORD(found) == DC_HASDEFID ? LOWORD(found) : 0;
    }
    std::set<int> Disabled()
    {
        std::set<int> disabled;
        // Only the controls that AdvancedControls lists are looked at.
        for (const auto& row : AdvancedControls())
            if (!IsWindowEnabled(Control(row.id))) disabled.insert(row.id);
        return disabled;
    }
    // A point inside a frame's border, clear of what lies in it, in panel pixels.
    POINT InsideFrame(int id)
    {
        // GetWindowRect gives screen coordinates, and MapWindowPoints turns both corners into
        // panel coordinates. The point 4 pixels in from the bottom-right corner lies inside the
        // border, clear of the frame's contents.
        RECT frame;
        GetWindowRect(Control(id), &frame);
        MapWindowPoints(nullptr, Control(kAdvancedPanel), reinterpret_cast<POINT*>(&frame), 2);
        return {frame.right - 4, frame.bottom - 4};
    }
    void MoveMouse(int panel, POINT point)
    {
        // The move is sent straight to the given panel, with the point in that panel's client
        // coordinates.
        SendMessageA(Control(panel), WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    }

    // Declared first, since the host and the form both take it when they are built.
    test::RecordingStore store;
    FakeHost host{store};
    RecordingMessages messages;
    OptimizerDialog form{store, host, messages};
};

TEST_F(AdvancedPanelTest, OpensInItsInitialState)
{
    EXPECT_TRUE(IsWindowVisible(Control(kAdvancedPanel)));
    EXPECT_FALSE(IsWindowVisible(Control(kExpressPanel)));
    // Index 1 is the second tab, Advanced.
    EXPECT_EQ(SendMessageA(Control(kTabStrip), TCM_GETCURSEL, 0, 0), 1);

    // The RWIN result 256960 is MSS 1460 × 2^2 × 44, a multiple of 4 × MSS.
    const struct {
        int id;
        const char* text;
    } texts[] = {
        {kHelpLine, kPanelHelp}, {kMtuBox, "1500"},          {kMssBox, "1460"},        {kExponentBox, "2"},
        {kFactorBox, "8"},       {kTtlList, "128"},          {kMtuResultBox, "1500"},  {kMssResultBox, "1460"},
        {kRwinResultBox, "256960"}, {kTtlResultBox, "128"}, {kCalculatedCheck, "Calculated Values"},
    };
    for (const auto& t : texts) EXPECT_EQ(Text(t.id), t.text) << t.id;

    std::set<int> checked;
    for (const auto& row : AdvancedControls())
        if (row.kind == Kind::Option || row.kind == Kind::CheckBox)
            if (Checked(row.id)) checked.insert(row.id);
    EXPECT_EQ(checked, (std::set<int>{kOtherMtuOption, kExponentialOption, kAutoDiscoveryCheck, kCalculatedCheck}));
    // At the start, the result boxes are greyed in Calculated mode, as are the factor box in
    // Exponential mode and the adapter list with no version chosen.
    EXPECT_EQ(Disabled(), Union({kResultFrameControls, {kFactorBox, kAdapterList}}));

    EXPECT_EQ(Position(kMtuSlider), 1500);
    EXPECT_EQ(SendMessageA(Control(kMtuSlider), TBM_GETRANGEMAX, 0, 0), 3000);
    EXPECT_EQ(Position(kRwinSlider), 2);
    EXPECT_EQ(SendMessageA(Control(kRwinSlider), TBM_GETRANGEMAX, 0, 0), 30);
    const ComboBox ttl(Control(kTtlList));
    ASSERT_EQ(ttl.Count(), 5);
    const char* items[] = {"0", "32", "64", "128", "255"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ttl.Item(i), items[i]);
    EXPECT_EQ(DefaultButton(), 0) << "Synchronize becomes the default with the first change";
}

TEST_F(AdvancedPanelTest, TabVisitsTheControlsInTheirOrder)
{
    Click(kMtu1492Option);  // every box usable but the factor box
    const std::vector<int> expected = {kMtu1492Option,  kMtuBox,        kMtuSlider,     kRwinSlider,
                                       kMssBox,         kSynchronizeButton, kTtlList,   kAutoDiscoveryCheck,
                                       kBlackHoleCheck, kCalculatedCheck, kMtuResultBox, kRwinResultBox,
                                       kMssResultBox,   kTtlResultBox,  kExponentialOption, kExponentBox,
                                       kMeasureButton, kAdvancedPreviewButton, kAdvancedSaveButton};
    std::vector<int> visited;
    // Starts from the tab strip and follows the dialog's tab order for as many stops as expected.
    HWND control = Control(kTabStrip);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        control = GetNextDlgTabItem(form.Handle(), control, FALSE);
        HWND combo = GetParent(control);  // a list's edit field stands for the list
        visited.push_back(GetDlgCtrlID(combo == Control(kTtlList) ? combo : control));
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(AdvancedPanelTest, TypingIntoTheMtuBoxRecalculatesAtEveryKey)
{
    // Selected once, so the first key replaces "1500" and the later keys append.
    SendMessageA(Control(kMtuBox), EM_SETSEL, 0, -1);
    // In each row MSS is MTU minus 40, e.g. 149 gives 109. Each RWIN that changes is a multiple of
    // 4 × MSS: 109 × 4 × 601 = 262036 and 1452 × 4 × 45 = 261360.
    const struct {
        char key;
        const char* mtu;
        const char* mss;
        const char* rwin;
    } steps[] = {
        {'1', "1", "-39", "256960"},  // an MSS below 1 leaves RWIN
        {'4', "14", "-26", "256960"},
        {'9', "149", "109", "262036"},
        {'2', "1492", "1452", "261360"},
        {'x', "1492", "1452", "261360"},  // refused
    };
    for (const auto& step : steps) {
        Type(kMtuBox, std::string(1, step.key), false);
        EXPECT_EQ(Text(kMtuBox), step.mtu) << step.key;
        EXPECT_EQ(Text(kMssBox), step.mss) << step.key;
        EXPECT_EQ(Text(kMssResultBox), step.mss) << step.key;
        EXPECT_EQ(Text(kMtuResultBox), step.mtu) << step.key;
        EXPECT_EQ(Text(kRwinResultBox), step.rwin) << step.key;
    }
    // Any change makes Synchronize the default button.
    EXPECT_EQ(DefaultButton(), kSynchronizeButton);
    // Leaving the box puts a too small MTU up to 41.
    SendMessageA(form.Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(kMtuBox)), TRUE);
    Type(kMtuBox, "3");
    ASSERT_EQ(GetFocus(), Control(kMtuBox));
    // With lParam TRUE, WM_NEXTDLGCTL moves the focus to the window in wParam, so the MTU box
    // loses the focus here.
    SendMessageA(form.Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(kSynchronizeButton)), TRUE);
    // 3 is raised to 41, so MSS is 41 − 40 = 1 and RWIN 262136 = 1 × 4 × 65534.
    EXPECT_EQ(Text(kMtuBox), "41");
    EXPECT_EQ(Text(kMssBox), "1");
    EXPECT_EQ(Text(kRwinResultBox), "262136");
}

TEST_F(AdvancedPanelTest, EveryDigitBoxRefusesLettersAndSigns)
{
    Click(kCalculatedCheck);  // makes the result boxes editable
    const int boxes[] = {kMtuResultBox, kMssResultBox, kRwinResultBox, kTtlResultBox};
    for (int id : boxes) {
        const std::string before = Text(id);
        // A letter, a minus, a point, an exponent letter and a blank: none may get in.
        Type(id, "a-.e ", false);
        EXPECT_EQ(Text(id), before) << id;
    }
    Click(kCalculatedCheck);
    Click(kMultiplicativeOption);
    for (int id : {kMtuBox, kExponentBox, kFactorBox}) {
        // The box is made usable before keys are sent to it.
        if (!IsWindowEnabled(Control(id))) Click(kExponentialOption);
        const std::string before = Text(id);
        Type(id, "a-.e ", false);
        EXPECT_EQ(Text(id), before) << id;
    }
    Type(kMssBox, "12");
    EXPECT_EQ(Text(kMssBox), "1460") << "the MSS box takes no typing at all";
}

TEST_F(AdvancedPanelTest, CustomizedModeGreysTheInputsAndFreesTheResults)
{
    // Customized mode greys the inputs and makes the results editable.
    Click(kCalculatedCheck);
    EXPECT_EQ(Text(kCalculatedCheck), "Customized Values");
    EXPECT_EQ(Disabled(), Union({kMtuFrameControls, kMssFrameControls, kRwinFrameControls, kTtlFrameControls,
                                 {kSynchronizeButton, kAdapterList}}));
    Type(kRwinResultBox, "500000");
    EXPECT_EQ(Text(kRwinResultBox), "500000");

    Click(kCalculatedCheck);
    EXPECT_EQ(Text(kCalculatedCheck), "Calculated Values");
    EXPECT_EQ(Disabled(), Union({kResultFrameControls, {kFactorBox, kAdapterList}}));
    EXPECT_EQ(Text(kRwinResultBox), "500000") << "nothing is recalculated";
}

TEST_F(AdvancedPanelTest, WindowsDefaultGreysAllButTheMtuChoicesAndSave)
{
    // Windows' default greys every frame but the MTU frame, together with the mode switch and
    // Synchronize.
    Click(kWindowsDefaultOption);
    EXPECT_EQ(Disabled(), Union({kMssFrameControls, kRwinFrameControls, kTtlFrameControls, kDiscoveryFrameControls,
                                 kResultFrameControls, {kCalculatedCheck, kSynchronizeButton, kAdapterList}}));
    // A preset lifts the lock. MSS becomes 1492 − 40 = 1452 and RWIN 1452 × 4 × 45 = 261360.
    Click(kMtu1492Option);
    EXPECT_EQ(Disabled(), (std::set<int>{kFactorBox, kAdapterList})) << "the results are editable after a preset";
    EXPECT_FALSE(Checked(kWindowsDefaultOption));
    EXPECT_EQ(Text(kMtuBox), "1492");
    EXPECT_EQ(Text(kMssBox), "1452");
    EXPECT_EQ(Text(kRwinResultBox), "261360");
}

TEST_F(AdvancedPanelTest, SlidersMoveTheBoxesAndTheRulesMoveTheSliders)
{
    // The 576 preset also switches RWIN to Multiplicative with a factor of 8.
    Click(kMtu576Option);
    EXPECT_TRUE(Checked(kMultiplicativeOption));
    EXPECT_EQ(Position(kRwinSlider), 8);
    // 30 is below the slider's floor of 41, so the thumb and box go to 41 and MSS to 1. A slider
    // move makes the MTU an Other value and returns RWIN to Exponential.
    Slide(kMtuSlider, 30);
    EXPECT_EQ(Position(kMtuSlider), 41);
    EXPECT_EQ(Text(kMtuBox), "41");
    EXPECT_EQ(Text(kMssBox), "1");
    EXPECT_TRUE(Checked(kOtherMtuOption));
    EXPECT_TRUE(Checked(kExponentialOption));
    EXPECT_FALSE(Checked(kMtu576Option));

    // On the RWIN slider, 0 is clamped to 1, which shows as exponent 1.
    Slide(kRwinSlider, 0);
    EXPECT_EQ(Position(kRwinSlider), 1);
    EXPECT_EQ(Text(kExponentBox), "1");
    Click(kMultiplicativeOption);
    // In Multiplicative mode the slider sets the factor and leaves the exponent alone, so RWIN is
    // MSS 1 × 12 = 12.
    Slide(kRwinSlider, 12);
    EXPECT_EQ(Text(kFactorBox), "12");
    EXPECT_EQ(Text(kExponentBox), "1");
    EXPECT_EQ(Text(kRwinResultBox), "12");

    Type(kMtuBox, "1000");
    // Synchronize brings the MTU slider to the typed 1000.
    Click(kSynchronizeButton);
    EXPECT_EQ(Position(kMtuSlider), 1000);
}

TEST_F(AdvancedPanelTest, TheMssArrowsStepTheBoxByOne)
{
    const struct {
        WPARAM key;
        const char* mss;
    } steps[] = {{VK_UP, "1461"}, {VK_UP, "1462"}, {VK_DOWN, "1461"}};
    for (const auto& step : steps) {
        // The arrow keys reach the MSS box as key presses, even though it takes no typed
        // characters.
        SendMessageA(Control(kMssBox), WM_KEYDOWN, step.key, 0);
        SendMessageA(Control(kMssBox), WM_KEYUP, step.key, 0);
        EXPECT_EQ(Text(kMssBox), step.mss);
        EXPECT_EQ(Text(kMssResultBox), step.mss);
    }
    // Synchronize brings the MTU back in line with the MSS: 1461 + 40 = 1501.
    Click(kSynchronizeButton);
    EXPECT_EQ(Text(kMtuBox), "1501") << "the MTU follows the MSS";
}

TEST_F(AdvancedPanelTest, TheHelpLineFollowsTheMouseOverTheFrames)
{
    // Each frame's help appears when the mouse is inside that frame's border.
    const struct {
        int frame;
        const char* help;
    } frames[] = {
        {kMtuFrame, "Choose a preset or customized MTU value, or simply restore your system's defaults."},
        {kMssFrame, "To prevent packet loss or fragmentation, MSS should be set to MTU-40.  This is automatically "
                    "calculated by Quorvane default."},
        {kRwinFrame, "The Recommended Receive Window value is a factor of MSS x 2^2, but we encourage you to "
                     "experiment with RWIN as its optimum value depends on a multitude of factors."},
        {kTtlFrame, "Choose a Value for your system's Time To Live.  The recommended setting is 64, but you can "
                    "customize it through its 8-bit range."},
        {kDiscoveryFrame, "Enable these options for faster browsing."},
        {kResultFrame, kPanelHelp},  // disabled: the panel beneath it answers
    };
    for (const auto& f : frames) {
        MoveMouse(kAdvancedPanel, InsideFrame(f.frame));
        EXPECT_EQ(Text(kHelpLine), f.help) << f.frame;
    }
    // Moving from a frame to a point outside every frame puts the panel text back.
    MoveMouse(kAdvancedPanel, InsideFrame(kMssFrame));
    MoveMouse(kAdvancedPanel, {2, 2});
    EXPECT_EQ(Text(kHelpLine), kPanelHelp);

    Click(kCalculatedCheck);  // the result frame has no help of its own
    MoveMouse(kAdvancedPanel, InsideFrame(kDiscoveryFrame));
    MoveMouse(kAdvancedPanel, InsideFrame(kResultFrame));
    // The help left by the Discovery frame stays, because the result frame has none of its own.
    EXPECT_EQ(Text(kHelpLine), "Enable these options for faster browsing.");

    // The Express panel puts the panel text back, for when the tab is shown again.
    MoveMouse(kExpressPanel, {2, 2});
    // The mouse moved over the Express panel, not over this one.
    EXPECT_EQ(Text(kHelpLine), kPanelHelp);
}

// Counts the texts written into a window.
LRESULT CALLBACK CountSetText(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR count)
{
    // dwRefData carries the counter's address, given when subclassing. Every WM_SETTEXT is counted
    // and then passed on to the window's own procedure.
    if (message == WM_SETTEXT) ++*reinterpret_cast<int*>(count);
    return DefSubclassProc(window, message, wParam, lParam);
}

TEST_F(AdvancedPanelTest, MovingWithinAFrameDoesNotRewriteTheHelpLine)
{
    int writes = 0;
    // SetWindowSubclass installs CountSetText under subclass id 1.
    SetWindowSubclass(Control(kHelpLine), CountSetText, 1, reinterpret_cast<DWORD_PTR>(&writes));
    const POINT corner = InsideFrame(kTtlFrame);
    // Five points one pixel apart, all inside the TTL frame.
    for (int step = 0; step < 5; ++step) MoveMouse(kAdvancedPanel, {corner.x - step, corner.y});
    // Only the first move enters a new frame, so the text is written once.
    EXPECT_EQ(writes, 1);
    // Removed before writes goes out of scope, so the subclass never writes to a dead counter.
    RemoveWindowSubclass(Control(kHelpLine), CountSetText, 1);
}

TEST_F(AdvancedPanelTest, TheDefaultButtonBelongsToTheShownTab)
{
    Type(kMtuBox, "1400");
    EXPECT_EQ(DefaultButton(), kSynchronizeButton);
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the notification is then sent to the form by hand.
    SendMessageA(Control(kTabStrip), TCM_SETCURSEL, 0, 0);
    NMHDR header = {Control(kTabStrip), kTabStrip, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(form.Handle(), WM_NOTIFY, kTabStrip, reinterpret_cast<LPARAM>(&header));
    // The Express tab's Save button becomes the default.
    EXPECT_EQ(DefaultButton(), kSaveButton);
    SendMessageA(Control(kTabStrip), TCM_SETCURSEL, 1, 0);
    // The same header serves for switching back.
    SendMessageA(form.Handle(), WM_NOTIFY, kTabStrip, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(DefaultButton(), kSynchronizeButton);
}

TEST_F(AdvancedPanelTest, SavingForWindowsXPWritesTheTablesAndClosesIntoCompletion)
{
    // Index 5 is Windows XP in the version list.
    ChooseVersion(5);
    Click(kAdvancedSaveButton);
    // The expected contents are those of a fresh memory store after carrying out the default
    // settings' XP plan.
    MemoryRegistryStore expected;
    for (const auto& operation : AdvancedPlan(AdvancedSettings(), WindowsPlatform::WindowsXP))
        CarryOut(expected, operation);
    // The stored contents, leaving out the records, must equal that result.
    EXPECT_EQ(test::ContentsBesideRecords(store.memory), expected.Contents());
    EXPECT_TRUE(messages.shown.empty());
    // A successful save closes the form and reports one completion.
    EXPECT_FALSE(form.Open());
    EXPECT_EQ(host.completions, 1);
}

TEST_F(AdvancedPanelTest, WindowsDefaultDeletesTheTuningForAnyVersion)
{
    // Any version is fine here, since Windows' default deletes the same values for all.
    ChooseVersion(3);
    Click(kWindowsDefaultOption);
    Click(kAdvancedSaveButton);
    EXPECT_EQ(store.CallsBesideRecords().size(), 31u + 31u)
        << "31 values looked up for undo (their key is missing), then 31 deletes that find no key to open";
    EXPECT_EQ(host.completions, 1);
}

TEST_F(AdvancedPanelTest, ANumberThatCannotBeSavedIsNamedByItsBoxWhichGetsTheFocus)
{
    // Each case sets up a box holding a number that cannot be saved, and gives the caption and
    // text the message must quote. It also names the box that must then have the focus: an RWIN
    // after the largest exponent, letters pasted past the digit-only style, a typed TTL over 255
    // and an MTU box cleared by backspace.
    const struct {
        const char* name;
        void (*make)(AdvancedPanelTest& test);
        const char* caption;
        const char* text;
        int box;  // where the focus goes, its text selected
    } cases[] = {
        {"RWIN after the largest exponent", [](AdvancedPanelTest& t) { t.Slide(kRwinSlider, 30); },
         "RWIN = MSS  x 2^", "30", kExponentBox},
        {"pasted letters", [](AdvancedPanelTest& t) { t.Click(kCalculatedCheck), t.Paste(kTtlResultBox, "6a4"); },
         "TTL =", "6a4", kTtlResultBox},
        {"a typed TTL past 255", [](AdvancedPanelTest& t) { t.TypeTtl("300"); }, "TTL Value:", "300", kTtlList},
        {"a cleared MTU box", [](AdvancedPanelTest& t) { t.Type(kMtuBox, "\b"); }, "Other:", "", kMtuBox},
    };
    // The preview says what the save would, and leaves the focus the same way.
    for (const int button : {kAdvancedSaveButton, kAdvancedPreviewButton}) {
        // Each case runs once for Save and once for Preview.
        for (const auto& c : cases) {
            // Reopened for each case after the Close at the end of the one before.
            form.Show();
            messages.shown.clear();
            c.make(*this);
            // A version is chosen so that the box check, not the missing version, stops the save.
            ChooseVersion(5);
            Click(button);
            ASSERT_EQ(messages.shown.size(), 1u) << c.name;
            // Titled by what was asked for: a refused preview saved nothing, nor tried to.
            EXPECT_EQ(messages.shown[0].title,
                      button == kAdvancedSaveButton ? "Settings Not Saved" : "Preview Changes")
                << c.name;
            EXPECT_EQ(messages.shown[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION)) << c.name;
            // The message must contain the caption in quotes followed by the text in quotes, or by
            // "is empty" for an empty box.
            const std::string named = std::string("\"") + c.caption + "\" " +
                                      (*c.text ? std::string("holds \"") + c.text + '"' : std::string("is empty"));
            EXPECT_NE(messages.shown[0].text.find(named), std::string::npos)
                << messages.shown[0].text;
            // The store saw no call at all, not even a lookup.
            EXPECT_TRUE(store.calls.empty()) << c.name;
            EXPECT_TRUE(form.Open()) << c.name;
            HWND focus = GetFocus();
            // For the TTL list the focus is in its edit field, so the field's parent is compared.
            EXPECT_EQ(GetDlgCtrlID(c.box == kTtlList ? GetParent(focus) : focus), c.box) << c.name;
            // Start and end begin at values EM_GETSEL must overwrite. The whole text must end up
            // selected.
            DWORD start = 1, end = 0;
            SendMessageA(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, 0u) << c.name;
            EXPECT_EQ(end, std::string(c.text).size()) << c.name;
            EXPECT_TRUE(host.previewed.empty()) << c.name;
            form.Close();
        }
    }
    EXPECT_EQ(host.completions, 0);
}

// A number typed into "TTL Value:" counts as one chosen from its list.
TEST_F(AdvancedPanelTest, ATypedTtlIsTheOneSaved)
{
    // Typing into the list's field, without choosing an item, sets the result box.
    TypeTtl("64");
    EXPECT_EQ(Text(kTtlResultBox), "64");
    ChooseVersion(5);
    Click(kAdvancedSaveButton);
    EXPECT_TRUE(messages.shown.empty());
    // A REG_DWORD is stored as four little-endian bytes, so 64 is {64, 0, 0, 0}.
    EXPECT_EQ(store.memory.Value(TcpipParametersKey.root, std::string(TcpipParametersKey.subKey), "DefaultTTL"),
              (StoredValue{"DefaultTTL", static_cast<RegistryValueType>(REG_DWORD), {64, 0, 0, 0}}));
    EXPECT_EQ(host.completions, 1);
}

TEST_F(AdvancedPanelTest, PlaceholderUnknownVersionAndRegistryFailures)
{
    // With no version chosen yet, a plain note is shown, not a warning.
    Click(kAdvancedSaveButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "You must choose your Windows platform before saving settings.");
    EXPECT_EQ(messages.shown[0].title, "Note:");
    EXPECT_EQ(messages.shown[0].style, static_cast<UINT>(MB_OK));

    // The typed text names a version that is not in the list.
    SetWindowTextA(Control(kVersionList), "Windows 7");
    Click(kAdvancedSaveButton);
    EXPECT_EQ(messages.shown.size(), 1u) << "no message for a version that is none of the six";
    EXPECT_TRUE(store.calls.empty());

    // Every SetValue that is not a record call fails with a nonzero code, and every other call
    // succeeds.
    store.failWith = [](const test::StoreCall& call) { return !call.record && call.function == "SetValue" ? 5L : 0L; };
    ChooseVersion(0);
    Click(kAdvancedSaveButton);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].title, "Settings Not Saved");
    // All 17 planned changes fail, so the form stays open and nothing completes.
    EXPECT_NE(messages.shown[1].text.find("17 of the 17 planned changes"), std::string::npos) << messages.shown[1].text;
    EXPECT_TRUE(form.Open());
    EXPECT_EQ(host.completions, 0);
}

TEST_F(AdvancedPanelTest, PreviewShowsTheSavesPlanOrWhatTheSaveWouldSay)
{
    // Without a version, the preview shows the same note the save would.
    Click(kAdvancedPreviewButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Note:") << "the save's own note";

    ChooseVersion(5);
    Click(kAdvancedPreviewButton);
    ASSERT_EQ(host.previewed.size(), 1u);
    // The preview gets the plan the save would carry out, an export file name and the form as its
    // owner.
    EXPECT_EQ(host.previewed[0].plan, AdvancedPlan(AdvancedSettings(), WindowsPlatform::WindowsXP));
    EXPECT_EQ(host.previewed[0].exporting.fileName, "quorvane-xp-advanced.reg");
    EXPECT_EQ(host.previewed[0].owner, form.Handle());

    // With Windows' default chosen, the previewed plan is the restore-defaults one.
    Click(kWindowsDefaultOption);
    Click(kAdvancedPreviewButton);
    ASSERT_EQ(host.previewed.size(), 2u);
    EXPECT_EQ(host.previewed[1].plan, RestoreDefaultsPlan());
    EXPECT_TRUE(store.calls.empty()) << "a preview writes nothing";
}

TEST_F(AdvancedPanelTest, TheAdapterListFollowsTheVersionChosen)
{
    // A planted XP machine where the LAN adapter has its own MTU of 1400.
    auto machine = test::XpMachine();
    machine.push_back({test::Interface(test::kLan), "MTU", test::kDword, test::Number(1400)});
    test::Plant(store.memory, machine);
    // CB_SETCURSEL sends no notification, so choose sends CBN_SELCHANGE to the form as the list
    // would.
    const auto choose = [this](int version) {
        ChooseVersion(version);
        SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(kVersionList, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Control(kVersionList)));
    };
    const auto items = [this] {
        std::vector<std::string> texts;
        const ComboBox list(Control(kAdapterList));
        for (int i = 0; i < list.Count(); ++i) texts.push_back(list.Item(i));
        return texts;
    };
    EXPECT_EQ(Text(kAdapterLabel), "A&dapter:");
    EXPECT_FALSE(IsWindowEnabled(Control(kAdapterList)));

    choose(5);  // Windows XP
    EXPECT_TRUE(IsWindowEnabled(Control(kAdapterList)));
    EXPECT_EQ(items(), (std::vector<std::string>{"All adapters", "Local Area Connection (Intel PRO/100)",
                                                 "Wireless Network Connection (Intel PRO/Wireless)",
                                                 "Dial-up, PPPoE and VPN"}));
    EXPECT_EQ(Text(kAdapterList), "All adapters");
    // With all adapters chosen, the line lists each adapter's MTU in list order, and an adapter
    // with no value shows Automatic.
    EXPECT_EQ(Text(kAdapterMtuLine), "Now: 1400; Automatic; Automatic");
    SendMessageA(Control(kAdapterList), CB_SETCURSEL, 1, 0);
    // The adapter list notifies the panel, its parent, not the form.
    SendMessageA(Control(kAdvancedPanel), WM_COMMAND, MAKEWPARAM(kAdapterList, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Control(kAdapterList)));
    EXPECT_EQ(Text(kAdapterMtuLine), "Now: 1400");

    // Alt+D reaches the list, and the arrow keys choose in it.
    SetForegroundWindow(form.Handle());
    // Alt+D is the label's mnemonic, and the focus goes on to the list after the label.
    test::Press({VK_MENU, 'D'});
    test::Settle();
    EXPECT_EQ(GetFocus(), Control(kAdapterList));
    test::Press({VK_DOWN});
    test::Settle();
    EXPECT_EQ(Text(kAdapterList), "Wireless Network Connection (Intel PRO/Wireless)");
    EXPECT_EQ(Text(kAdapterMtuLine), "Now: Automatic");

    choose(1);  // Windows 98 keeps the MTU per transport
    EXPECT_FALSE(IsWindowEnabled(Control(kAdapterList)));
    EXPECT_EQ(items(), (std::vector<std::string>{"All adapters"}));
    EXPECT_EQ(Text(kAdapterMtuLine), "");

    // An empty multi-string Bind, just its two terminating zeros, means no adapter is bound.
    test::Plant(store.memory, {{test::kLinkage, "Bind", test::kMultiSz, {0, 0}}});
    choose(4);  // Windows 2000 with no adapter bound
    EXPECT_FALSE(IsWindowEnabled(Control(kAdapterList)));
    EXPECT_EQ(Text(kAdapterMtuLine), "No adapter found: the save writes no MTU.");
    // The lack of an adapter is told in the line only, with no message box.
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace quorvane
