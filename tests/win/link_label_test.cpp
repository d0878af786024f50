// The link label in this process, placed from a layout table and driven
// with window messages.
#include "ui/link_label.h"
#include "tests/win/info_fakes.h"
#include "tests/win/link_properties.h"
#include "tests/win/recording_messages.h"
#include "ui/dialog_window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <set>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// Control ids for the two rows of kLinks; they start at 1, and window.Item finds each link by
// them.
enum : int { kNewLink = 1, kNamedLink };

// The first row gives an empty text, so that link keeps the text it starts with; the second names
// a text, which the first test checks replaces it.
constexpr ControlRow kLinks[] = {
    {kNewLink, Kind::Link, "", 120, 120, 4800, 255},
    {kNamedLink, Kind::Link, "Quorvane", 120, 480, 4800, 255},
};

// In OnCreate the link class is registered before Build places the Kind::Link rows, since Windows
// creates no window of a class that is not yet registered.
class LinkWindow final : public DialogWindow {
public:
    void Show()
    {
        CreateCentred({"Links", WS_POPUP | WS_CAPTION, 5000, 900});
        ShowWindow(Handle(), SW_SHOW);
    }

private:
    void OnCreate() override
    {
        LinkLabel::RegisterWindowClass();
        Build(Handle(), kLinks);
    }
};

// Tells the link to cancel, or to open another address this once.
class GoToUrlHandler final : public LinkLabelEvents {
public:
    // Each call records the address offered, then applies cancelNext and replacement and clears
    // both, so a setting steers one click only and the next click sees the link's own address
    // again.
    void OnGoToUrl(std::string& url, bool& cancel) override
    {
        seen.push_back(url);
        cancel = cancelNext;
        // An empty replacement means none, so the link's address goes on unchanged.
        if (!replacement.empty()) url = replacement;
        cancelNext = false;
        replacement.clear();
    }
    bool cancelNext = false;
    std::string replacement;
    std::vector<std::string> seen;
};

// A property store whose reads of some names fail.
class UnreadableStore final : public test::PropertyStore {
public:
    // Reads of names in unreadable fail with "<name> cannot be read."; any other name is served
    // from an in-memory store of values, so a name not stored gets its fallback. Writes are
    // dropped.
    UnreadableStore(test::MemoryPropertyStore::Values values, std::set<std::string> unreadable)
        : values_(std::move(values)), unreadable_(std::move(unreadable))
    {
    }
    bool Read(const std::string& name, const std::string& fallback, std::string& value,
              std::string& error) const override
    {
        if (!unreadable_.count(name)) return values_.Read(name, fallback, value, error);
        error = name + " cannot be read.";
        return false;
    }
    void Write(const std::string&, const std::string&, const std::string&) override {}

private:
    test::MemoryPropertyStore values_;
    std::set<std::string> unreadable_;
};

// The tool tip the link shows over its text, "" for none.
std::string TipOf(const LinkLabel& link)
{
    // Asks the link's tool-tip window for the text of tool 1 on the link's own window; with no tip
    // window, or one holding no tools, the answer is "".
    HWND tips = link.ToolTips();
    if (!tips || SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0) == 0) return "";
    char text[1024] = {};
    TTTOOLINFOA tool = {};
    // TTTOOLINFOA_V1_SIZE is the smallest size the tool-tip control accepts, so the query works
    // with any common-controls version.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = link.Handle();
    tool.uId = 1;
    tool.lpszText = text;
    // wParam passes the buffer's size along with the tool to look up.
    SendMessageA(tips, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    return text;
}

// The rectangle that tool 1 covers on the link's window, read back with TTM_GETTOOLINFOA so it can
// be compared with TextArea.
RECT TipArea(const LinkLabel& link)
{
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = link.Handle();
    tool.uId = 1;
    SendMessageA(link.ToolTips(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool));
    return tool.rect;
}

class LinkLabelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Registers the common-control window classes, tool tips among them, before the window and
        // its link are created.
        InitCommonControls();
        window.Show();
        ASSERT_TRUE(window.Open());
        // Every opened page lands in pages, every message box in messages, and each click asks
        // handler first; tests clear these between cases.
        link().Connect(pages, messages, &handler);
    }

    // A new wrapper around the item's handle on each call, so what one call sets, a later call
    // reads through another wrapper.
    LinkLabel link() const { return LinkLabel(window.Item(kNewLink)); }
    void Press(UINT message, POINT at)
    {
        SendMessageA(link().Handle(), message, 0, MAKELPARAM(at.x, at.y));
    }
    // TextArea starts at (0,0), so halving its right and bottom gives the middle of the text: an
    // area of 120 by 16 gives (60, 8).
    POINT InText() const
    {
        const RECT text = link().TextArea();
        return {text.right / 2, text.bottom / 2};
    }

    LinkWindow window;
    test::RecordedPages pages;
    test::RecordingMessages messages;
    GoToUrlHandler handler;
};

TEST_F(LinkLabelTest, StartsAsANewlyPlacedLinkUnlessItsRowNamesAText)
{
    EXPECT_EQ(link().Text(), "Brightmoor Home Page");
    EXPECT_EQ(link().Url(), kLinkDefaultUrl);
    EXPECT_FALSE(link().ShowToolTip());
    EXPECT_EQ(TipOf(link()), "");
    EXPECT_EQ(LinkLabel(window.Item(kNamedLink)).Text(), "Quorvane");
    EXPECT_TRUE(GetWindowLongA(link().Handle(), GWL_STYLE) & WS_TABSTOP);
}

TEST_F(LinkLabelTest, TheTextAreaIsAsLargeAsTheText)
{
    HDC dc = GetDC(link().Handle());
    // The link's own font goes into the DC so DrawTextA measures the text as the link shows it;
    // the old font is put back before the DC is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(link().Handle(), WM_GETFONT, 0, 0)));
    int previousWidth = 0;
    for (const char* text : {"Quorvane", "Quorvane, a longer text", ""}) {
        link().SetText(text);
        RECT drawn = {};
        // DT_CALCRECT only measures, widening drawn from (0,0) to fit one line; DT_NOPREFIX keeps
        // an & from being taken as a mnemonic.
        DrawTextA(dc, text, -1, &drawn, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        const RECT area = link().TextArea();
        EXPECT_EQ(area.left, 0) << text;
        EXPECT_EQ(area.top, 0) << text;
        // An empty text must give a zero width; its height goes unchecked.
        EXPECT_EQ(area.right, *text ? drawn.right : 0) << text;
        if (*text) {
            EXPECT_EQ(area.bottom, drawn.bottom) << text;
            // The width must grow from the short text to the longer one; previousWidth starts at
            // 0, so the first text only needs some width.
            EXPECT_GT(area.right, previousWidth) << text;
        }
        previousWidth = area.right;
    }
    SelectObject(dc, old);
    ReleaseDC(link().Handle(), dc);
}

TEST_F(LinkLabelTest, TheToolTipShowsTheAddressOnlyWhileShowToolTipIsOn)
{
    const struct {
        const char* url;  // nullptr: unchanged
        int showToolTip;  // -1: unchanged
        const char* tip;
    } steps[] = {
        {"http://first.example/", -1, ""},
        {nullptr, 1, "http://first.example/"},
        {"http://second.example/", -1, "http://second.example/"},
        {nullptr, 0, ""},
        {"http://third.example/", -1, ""},
        {nullptr, 1, "http://third.example/"},
    };
    int step = 0;
    // Step 1 sets an address with the tip off, so there is no tip; step 2 turns it on and the tip
    // shows that address; step 3 changes the address and the tip follows; steps 4 to 6 show that a
    // change made while off appears once the tip is on again.
    for (const auto& s : steps) {
        ++step;
        if (s.url) link().SetUrl(s.url);
        if (s.showToolTip >= 0) link().SetShowToolTip(s.showToolTip == 1);
        EXPECT_EQ(TipOf(link()), s.tip) << "step " << step;
    }
    // The tip covers the text, and follows it when the text changes.
    link().SetText("A longer text than the one before");
    const RECT text = link().TextArea(), tip = TipArea(link());
    // The tip's rectangle must match TextArea exactly; when they differ, both right edges are
    // printed.
    EXPECT_TRUE(EqualRect(&text, &tip)) << tip.right << " for " << text.right;
}

TEST_F(LinkLabelTest, OnlyTheLeftButtonOnTheTextOpensTheAddress)
{
    const RECT text = link().TextArea();
    const struct {
        const char* name;
        UINT message;
        POINT at;
        bool opens;
    } cases[] = {
        {"left on the text", WM_LBUTTONDOWN, InText(), true},
        {"right on the text", WM_RBUTTONDOWN, InText(), false},
        {"middle on the text", WM_MBUTTONDOWN, InText(), false},
        {"left beside the text", WM_LBUTTONDOWN, {text.right + 5, text.bottom / 2}, false},
    };
    // Records are cleared for each case, so each case sees only what its own press did.
    for (const auto& c : cases) {
        pages.opened.clear();
        handler.seen.clear();
        Press(c.message, c.at);
        const std::vector<test::Opened> expected =
            c.opens ? std::vector<test::Opened>{{link().Handle(), kLinkDefaultUrl, true}} : std::vector<test::Opened>{};
        EXPECT_EQ(pages.opened, expected) << c.name;
        EXPECT_EQ(handler.seen.size(), c.opens ? 1u : 0u) << c.name << ": the handler hears only what opens";
    }
    // Across all four presses no message box appeared.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LinkLabelTest, ThePointerIsAHandOverTheTextOnly)
{
    // Loaded with no module, a system cursor's handle is shared, so it can be compared with what
    // GetCursor returns.
    const HCURSOR hand = LoadCursorA(nullptr, MAKEINTRESOURCEA(32649));  // IDC_HAND
    ASSERT_TRUE(hand) << "every Windows since 98 has the hand, and Wine too";
    const RECT text = link().TextArea();
    const struct {
        const char* where;
        POINT at;
        bool isHand;
    } cases[] = {{"over the text", InText(), true}, {"beside the text", {text.right + 5, text.bottom / 2}, false}};
    for (const auto& c : cases) {
        // WM_SETCURSOR carries no point, so the real pointer is moved over the spot, in screen
        // coordinates, before the message is sent.
        POINT screen = c.at;
        ClientToScreen(link().Handle(), &screen);
        SetCursorPos(screen.x, screen.y);
        // Clearing the cursor first means a hand afterwards can only come from the link's handling
        // of WM_SETCURSOR.
        SetCursor(nullptr);
        SendMessageA(link().Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(link().Handle()),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(GetCursor() == hand, c.isHand) << c.where;
    }
}

TEST_F(LinkLabelTest, TheHandlerMayCancelOrOpenAnotherAddressOnce)
{
    // A distinct cursor set before each press, so any cursor the press left behind would show.
    const HCURSOR cross = LoadCursorA(nullptr, MAKEINTRESOURCEA(32515));  // IDC_CROSS
    const struct {
        const char* name;
        bool cancel;
        const char* replacement;
        const char* opened;  // nullptr: nothing
    } cases[] = {
        {"cancelled", true, "", nullptr},
        {"another address", false, "http://other.example/", "http://other.example/"},
        {"left alone", false, "", kLinkDefaultUrl},
    };
    for (const auto& c : cases) {
        pages.opened.clear();
        // The handler takes these for the next click only and clears them itself.
        handler.cancelNext = c.cancel;
        handler.replacement = c.replacement;
        SetCursor(cross);
        Press(WM_LBUTTONDOWN, InText());
        const std::vector<test::Opened> expected =
            c.opened ? std::vector<test::Opened>{{link().Handle(), c.opened, true}} : std::vector<test::Opened>{};
        EXPECT_EQ(pages.opened, expected) << c.name;
        EXPECT_EQ(GetCursor(), cross) << c.name << ": the pointer is as it was";
        // Even when the handler sends the click elsewhere, only the address opened changes, never
        // the link's own.
        EXPECT_EQ(link().Url(), kLinkDefaultUrl) << c.name << ": the property keeps its address";
    }
}

TEST_F(LinkLabelTest, AnAddressThatCannotBeOpenedSaysWhyAndTheLinkStaysUsable)
{
    const std::string missing = "C:\\Quorvane Tests Missing\\no such page.htm";
    // A real opener on an address that does not exist, so opening fails and the link must report
    // it.
    ShellPageOpener shell;
    link().Connect(shell, messages);
    link().SetUrl(missing);
    Press(WM_LBUTTONDOWN, InText());
    // The same address is opened directly to learn the error number that opening it gives, from
    // which the expected text is built.
    const long error = OpenDocument(nullptr, missing);
    ASSERT_NE(error, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to load '" + missing + "' : " + ErrorText(error) + " (Error " +
                                          std::to_string(error) + ")");
    EXPECT_EQ(messages.shown[0].title, "Quorvane");
    EXPECT_EQ(messages.shown[0].style, static_cast<UINT>(MB_OK));
    EXPECT_EQ(ErrorText(error).find("Windows error"), std::string::npos) << "the system has a sentence for it";

    // Reconnected to the recording opener with no handler: one more click must open normally and
    // add no second message.
    link().Connect(pages, messages);
    link().SetUrl("http://quorvane.example/");
    Press(WM_LBUTTONDOWN, InText());
    ASSERT_EQ(pages.opened.size(), 1u);
    EXPECT_EQ(pages.opened[0].address, "http://quorvane.example/");
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(LinkLabelTest, LoadingTakesEachValueOrFallsBackToAllTheDefaults)
{
    const std::string url = "http://quorvane.example/";
    const struct {
        const char* name;
        test::MemoryPropertyStore::Values stored;
        std::set<std::string> unreadable;
        std::string text, url;
        bool showToolTip;
        std::vector<std::string> problems;
    } cases[] = {
        {"nothing stored", {}, {}, kLinkDefaultText, kLinkDefaultUrl, false, {}},
        {"all stored", {{"Text", "Quorvane"}, {"URL", url}, {"ShowToolTip", "True"}}, {}, "Quorvane", url, true, {}},
        {"tip as a number", {{"ShowToolTip", "-1"}}, {}, kLinkDefaultText, kLinkDefaultUrl, true, {}},
        // The text read before the failure goes back too; the tip is still read.
        {"URL unreadable",
         {{"Text", "Quorvane"}, {"URL", url}, {"ShowToolTip", "True"}},
         {"URL"},
         kLinkDefaultText,
         kLinkDefaultUrl,
         true,
         {"URL cannot be read."}},
        {"Text unreadable", {{"URL", url}}, {"Text"}, kLinkDefaultText, url, false, {"Text cannot be read."}},
        {"tip neither true nor false",
         {{"Text", "Quorvane"}, {"URL", url}, {"ShowToolTip", "maybe"}},
         {},
         kLinkDefaultText,
         kLinkDefaultUrl,
         false,
         {"ShowToolTip is \"maybe\", which is neither True nor False."}},
    };
    for (const auto& c : cases) {
        // Each load starts from a link that differs from every default.
        link().SetText("Before");
        link().SetUrl("http://before.example/");
        link().SetShowToolTip(true);

        // The store is rebuilt from the case's values each time, so one case's values never reach
        // the next.
        const UnreadableStore store(c.stored, c.unreadable);
        // "URL unreadable", traced: Text reads and is set, the URL read fails so all three go back
        // to their defaults, then ShowToolTip reads "True" and turns the tip on, giving one
        // problem, the default text and address, and a tip.
        EXPECT_EQ(test::ReadProperties(link(), store), c.problems) << c.name;
        EXPECT_EQ(link().Text(), c.text) << c.name;
        EXPECT_EQ(link().Url(), c.url) << c.name;
        EXPECT_EQ(link().ShowToolTip(), c.showToolTip) << c.name;
        // With the tip on it shows the loaded address; off, there is none.
        EXPECT_EQ(TipOf(link()), c.showToolTip ? c.url : "") << c.name;
    }
}

TEST_F(LinkLabelTest, SavingStoresOnlyWhatDiffersFromTheDefaults)
{
    const std::string url = "http://quorvane.example/";
    const struct {
        const char* name;
        std::string text, url;
        bool showToolTip;
        test::MemoryPropertyStore::Values stored;
    } cases[] = {
        {"defaults", kLinkDefaultText, kLinkDefaultUrl, false, {}},
        {"text only", "Quorvane", kLinkDefaultUrl, false, {{"Text", "Quorvane"}}},
        {"all three", "Quorvane", url, true, {{"Text", "Quorvane"}, {"URL", url}, {"ShowToolTip", "True"}}},
    };
    // A second link that reads each store back, checking that what was saved restores all three
    // values.
    const LinkLabel copy(window.Item(kNamedLink));
    for (const auto& c : cases) {
        link().SetText(c.text);
        link().SetUrl(c.url);
        link().SetShowToolTip(c.showToolTip);
        test::MemoryPropertyStore store;
        test::WriteProperties(link(), store);
        EXPECT_EQ(store.Stored(), c.stored) << c.name;

        // Names left out of the store fall back to their defaults, so a store holding only
        // non-defaults still reads back every value with no problem.
        EXPECT_TRUE(test::ReadProperties(copy, store).empty()) << c.name;
        EXPECT_EQ(copy.Text(), c.text) << c.name;
        EXPECT_EQ(copy.Url(), c.url) << c.name;
        EXPECT_EQ(copy.ShowToolTip(), c.showToolTip) << c.name;
    }
    // A value set back to its default is dropped from a store that had it.
    test::MemoryPropertyStore store({{"Text", "Quorvane"}, {"URL", url}});
    // InitProperties puts all three at their defaults, so each Write finds its value equal to the
    // fallback and erases the stored entry.
    test::InitProperties(link());
    test::WriteProperties(link(), store);
    EXPECT_TRUE(store.Stored().empty());
}

}  // namespace
}  // namespace quorvane
