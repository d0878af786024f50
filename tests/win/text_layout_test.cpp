// The builder fits a table to its texts: labels grow to their text, what lies
// below moves, the window grows, and a link follows the last line of a label.
#include "tests/win/twip_places.h"
#include "ui/dialog_window.h"
#include "ui/link_label.h"
#include "ui/twips.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quorvane {
namespace {

enum : int { kFrame = 1, kText, kBelowInFrame, kBelowFrame, kBeside, kLink, kCodeBelow, kCodeBox, kCodeButton };

// One case: the label's text (lines broken by hand, so that any font gives
// the same count), its box's height in lines, and the link's text ("" for none).
struct FitCase {
    const char* name;
    const char* text;
    int boxLines;
    const char* link;
    int grownLines;     // how many lines the label, the rows below it and the window move
    bool linkOnNewLine;
};

// Twips; the label lies in a frame, a button below it in the frame, one below
// the frame, one beside the label.
constexpr int kLabelTop = 240, kLabelWidth = 4500;

class FitWindow final : public DialogWindow {
public:
    FitWindow(const FitCase& c, int lineTwips) : rows_{
        {kFrame, Kind::Frame, "Frame", 120, 120, 4800, 1200 + c.boxLines * lineTwips},
        {kBeside, Kind::Button, "Beside", 5040, 120 + kLabelTop + 15, 1000, 375},
        {kText, Kind::Label, c.text, 150, kLabelTop, kLabelWidth, c.boxLines * lineTwips, kFrame},
        {kBelowInFrame, Kind::Button, "Below", 150, kLabelTop + c.boxLines * lineTwips + 120, 1000, 375, kFrame},
        {kBelowFrame, Kind::Button, "Under", 120, 1500 + c.boxLines * lineTwips, 1000, 375},
        // Placed inside the label's box: it follows the label's text.
        {kLink, Kind::Link, c.link, 300, kLabelTop, 1500, lineTwips, kFrame},
    }
    {
        if (!*c.link) rows_.pop_back();
    }
    void Show() { CreateCentred({"Fit", WS_POPUP | WS_CAPTION, 6300, 2200 + rows_[2].height}); }

private:
    void OnCreate() override
    {
        LinkLabel::RegisterWindowClass();
        Build(Handle(), rows_);
        // Made in code, not from the table: one below the frame, a box and a
        // button reaching from above the frame's bottom to below it.
        const int frameBottom = TwipsToPixelsY(rows_[0].top + rows_[0].height);
        MakeButton(kCodeBelow, BS_PUSHBUTTON, frameBottom + 40);
        MakeButton(kCodeBox, BS_GROUPBOX, frameBottom - 20);
        // Shaped as the tab strip is: all but a hole in its middle.
        HRGN shape = CreateRectRgn(0, 0, 8, 30);
        HRGN hole = CreateRectRgn(2, 2, 6, 28);
        CombineRgn(shape, shape, hole, RGN_DIFF);
        DeleteObject(hole);
        SetWindowRgn(GetDlgItem(Handle(), kCodeBox), shape, FALSE);
        MakeButton(kCodeButton, BS_PUSHBUTTON, frameBottom - 20);
    }
    void MakeButton(int id, DWORD style, int top)
    {
        CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | style, 300 + id * 10, top, 8, 30, Handle(),
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    }
    std::vector<ControlRow> rows_;
};

RECT PlaceOf(HWND control)
{
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// Line height and text widths in the dialog font, which the rows use.
struct Metrics {
    int line;
    int Width(const std::string& text) const
    {
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, DialogFont());
        SIZE size = {0, 0};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        return size.cx;
    }
};

Metrics DialogFontMetrics()
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, DialogFont());
    RECT box = {0, 0, 100, 0};
    DrawTextA(dc, "X", 1, &box, DT_CALCRECT | DT_WORDBREAK);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {box.bottom};
}

TEST(TextLayout, LabelsGrowToTheirTextAndPushWhatLiesBelow)
{
    const Metrics metrics = DialogFontMetrics();
    const int lineTwips = PixelsToTwipsY(metrics.line);
    // A last line of a few letters leaves room for the link; one that fills
    // most of the label's width does not.
    const FitCase cases[] = {
        {"fits", "one\ntwo", 2, "", 0, false},
        {"fits with room to spare", "one", 2, "", 0, false},
        {"needs a line more", "one\ntwo\nthree", 2, "", 1, false},
        {"needs two lines more", "one\ntwo\nthree\nfour", 2, "", 2, false},
        {"link after a last line with room", "one\nat:", 2, "site.example/help", 0, false},
        {"link after a last line without room",
         "one\nplease consult our documentation at the address", 2, "site.example/help", 1, true},
    };
    for (const auto& c : cases) {
        FitWindow designed(c, lineTwips);
        // What the table alone gives: the same window with nothing to fit.
        const FitCase empty = {c.name, "", c.boxLines, c.link, 0, false};
        FitWindow unfitted(empty, lineTwips);
        designed.Show();
        unfitted.Show();
        ASSERT_TRUE(designed.Open() && unfitted.Open()) << c.name;
        const int grown = c.grownLines * metrics.line;
        auto moved = [&](int id) { return PlaceOf(designed.Item(id)).top - PlaceOf(unfitted.Item(id)).top; };
        auto taller = [&](int id) {
            const RECT a = PlaceOf(designed.Item(id)), b = PlaceOf(unfitted.Item(id));
            return (a.bottom - a.top) - (b.bottom - b.top);
        };
        EXPECT_EQ(taller(kText), grown) << c.name;
        EXPECT_EQ(moved(kText), 0) << c.name;
        EXPECT_EQ(moved(kBelowInFrame), grown) << c.name;
        EXPECT_EQ(taller(kFrame), grown) << c.name;
        EXPECT_EQ(moved(kBelowFrame), grown) << c.name;
        EXPECT_EQ(moved(kBeside), 0) << c.name;
        EXPECT_EQ(moved(kCodeBelow), grown) << c.name;
        EXPECT_EQ(taller(kCodeBox), grown) << c.name;  // holds others: grows
        // and keeps its shape: the hole grows with it, the edges stay.
        HRGN shape = CreateRectRgn(0, 0, 0, 0);
        GetWindowRgn(designed.Item(kCodeBox), shape);
        const int height = 30 + grown;
        EXPECT_TRUE(PtInRegion(shape, 1, height - 1) && PtInRegion(shape, 7, height - 1)) << c.name;
        EXPECT_TRUE(PtInRegion(shape, 4, 1) && PtInRegion(shape, 4, height - 1)) << c.name;
        EXPECT_FALSE(PtInRegion(shape, 4, 3) || PtInRegion(shape, 4, height - 3)) << c.name;
        DeleteObject(shape);
        EXPECT_EQ(moved(kCodeButton), 0) << c.name;   // neither moves nor grows
        EXPECT_EQ(taller(kCodeButton), 0) << c.name;
        RECT designedClient, unfittedClient;
        GetClientRect(designed.Handle(), &designedClient);
        GetClientRect(unfitted.Handle(), &unfittedClient);
        EXPECT_EQ(designedClient.bottom - unfittedClient.bottom, grown) << c.name;

        if (!*c.link) continue;
        const RECT label = PlaceOf(designed.Item(kText));
        const RECT link = PlaceOf(designed.Item(kLink));
        const std::string text = c.text;
        const std::string lastLine = text.substr(text.rfind('\n') + 1);
        const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        if (c.linkOnNewLine) {
            EXPECT_EQ(link.left, label.left) << c.name;
            EXPECT_EQ(link.top, label.top + lines * metrics.line) << c.name;
        } else {
            EXPECT_EQ(link.left, label.left + metrics.Width(lastLine) + metrics.Width(" ")) << c.name;
            EXPECT_EQ(link.top, label.top + (lines - 1) * metrics.line) << c.name;
        }
        EXPECT_EQ(link.right - link.left, metrics.Width(c.link)) << c.name;
        EXPECT_LE(link.right, label.right) << c.name;
    }
}

}  // namespace
}  // namespace quorvane
