// Every text of every window fits the space its control gives it, measured in
// the font the control really uses (fonts exist only inside this process),
// and no line of a wrapped label runs into another text or control. Run at
// 96, 120 and 144 DPI.
#include "core/advanced_settings.h"
#include "core/express_plan.h"
#include "core/express_save.h"
#include "info/about_dialog.h"
#include "optimizer/advanced_panel.h"
#include "optimizer/measure_dialog.h"
#include "optimizer/optimizer_dialog.h"
#include "optimizer/optimizer_ids.h"
#include "optimizer/preview_dialog.h"
#include "shell/completion_dialog.h"
#include "shell/main_window.h"
#include "shell/saved_changes_dialog.h"
#include "shell/splash_window.h"
#include "tests/core/recording_store.h"
#include "tests/win/info_fakes.h"
#include "tests/win/list_view_reading.h"
#include "tests/win/optimizer_fakes.h"
#include "ui/controls.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quorvane {
namespace {

SIZE Measure(HWND control, const std::string& text, UINT format, int wrapWidth = 0)
{
    HDC dc = GetDC(control);
    auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    RECT box = {0, 0, wrapWidth, 0};
    DrawTextA(dc, text.c_str(), -1, &box, format | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {box.right, box.bottom};
}

// Column captions need the header's margins beside them.
std::string ColumnMisfits(HWND list)
{
    const test::ListViewReading view(list);
    std::string misfits;
    for (int column = 0; column < view.ColumnCount(); ++column) {
        const std::string caption = view.ColumnCaption(column);
        const int needed = Measure(list, caption, DT_SINGLELINE).cx;
        const int room = view.ColumnWidth(column) - 2 * 6;
        if (needed > room)
            misfits += "column \"" + caption + "\" needs " + std::to_string(needed) + " pixels, has " +
                       std::to_string(room) + "; ";
    }
    return misfits;
}

// What is wrong with one control's text, or "" when it fits.
std::string Misfit(const ControlRow& row, HWND control, const std::string& text)
{
    RECT client;
    GetClientRect(control, &client);
    const int width = client.right, height = client.bottom;
    const int check = GetSystemMetrics(SM_CXMENUCHECK) + 4;  // box and gap before an option's text
    SIZE needed = {0, 0};
    int room = width;
    switch (row.kind) {
    case Kind::Label: needed = Measure(control, text, DT_WORDBREAK | DT_NOPREFIX, width); break;
    case Kind::Button: needed = Measure(control, text, DT_SINGLELINE); room = width - 2 * 4; break;
    case Kind::Link: needed = Measure(control, text, DT_SINGLELINE | DT_NOPREFIX); break;
    case Kind::Option:
    case Kind::CheckBox: needed = Measure(control, text, DT_SINGLELINE); room = width - check; break;
    case Kind::Frame: needed = Measure(control, text, DT_SINGLELINE); room = width - 2 * 9; break;
    case Kind::ListView: return ColumnMisfits(control);
    case Kind::Combo: {
        RECT box;
        GetWindowRect(control, &box);  // the closed box, without its list
        SendMessageA(control, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&box));
        room = box.right - box.left - GetSystemMetrics(SM_CXVSCROLL) - 2 * 4;
        const ComboBox combo(control);
        for (int i = -1; i < combo.Count(); ++i) {
            std::string item = text;
            if (i >= 0) {
                item.resize(static_cast<std::size_t>(SendMessageA(control, CB_GETLBTEXTLEN, i, 0)));
                SendMessageA(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
            }
            const SIZE size = Measure(control, item, DT_SINGLELINE | DT_NOPREFIX);
            if (size.cx > needed.cx) needed = size;
        }
        needed.cy = 0;
        break;
    }
    default: return "";
    }
    if (needed.cx <= room && needed.cy <= height) return "";
    return "\"" + text + "\" needs " + std::to_string(needed.cx) + "x" + std::to_string(needed.cy) +
           " pixels, has " + std::to_string(room) + "x" + std::to_string(height);
}

std::vector<std::string> TextsThatDoNotFit(const DialogWindow& window)
{
    std::vector<std::string> misfits;
    for (const auto& layout : window.Layouts())
        for (const auto& row : layout.table) {
            HWND control = FindControl(layout, row.id);
            // A text set while the window runs is measured as it is now.
            const std::string text = row.text && *row.text ? row.text : WindowText(control);
            if (text.empty() && row.kind != Kind::ListView) continue;
            if (auto problem = Misfit(row, control, text); !problem.empty()) misfits.push_back(problem);
        }
    return misfits;
}

RECT PlaceIn(HWND parent, HWND control)
{
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

bool Contains(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Whether any of the label's words, drawn as it draws them, fall in `area`
// (the label's client pixels).
bool CoversWords(HWND label, const std::string& text, const RECT& area)
{
    RECT client;
    GetClientRect(label, &client);
    HDC screen = GetDC(label);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ oldBitmap = SelectObject(memory, canvas);
    HGDIOBJ oldFont = SelectObject(memory, reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)));
    FillRect(memory, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(memory, RGB(0, 0, 0));
    SetBkMode(memory, TRANSPARENT);
    DrawTextA(memory, text.c_str(), -1, &client, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    bool covered = false;
    for (int y = std::max(0L, area.top); y < std::min(client.bottom, area.bottom) && !covered; ++y)
        for (int x = std::max(0L, area.left); x < std::min(client.right, area.right) && !covered; ++x)
            covered = GetPixel(memory, x, y) != RGB(255, 255, 255);
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(canvas);
    DeleteDC(memory);
    ReleaseDC(label, screen);
    return covered;
}

// Where a label's lines lie, as wrapped at its width, must be free of every
// other control beside it, save a frame or picture that holds them whole; a
// link that follows a label's text may lie on its lines, but on none of its
// words.
std::vector<std::string> LinesRunningIntoOthers(const DialogWindow& window)
{
    std::vector<std::string> problems;
    for (const auto& layout : window.Layouts())
        for (const auto& row : layout.table) {
            if (row.kind != Kind::Label) continue;
            HWND label = FindControl(layout, row.id);
            const std::string text = WindowText(label);
            if (text.empty() || !IsWindowVisible(label)) continue;
            HWND parent = GetParent(label);
            RECT lines = PlaceIn(parent, label);
            lines.bottom = lines.top + Measure(label, text, DT_WORDBREAK | DT_NOPREFIX, lines.right - lines.left).cy;
            for (HWND other = GetWindow(parent, GW_CHILD); other; other = GetWindow(other, GW_HWNDNEXT)) {
                if (other == label || !IsWindowVisible(other)) continue;
                const ControlRow* otherRow = RowOf(window.Layouts(), other);
                const RECT place = PlaceIn(parent, other);
                RECT common;
                if (!IntersectRect(&common, &lines, &place) || Contains(place, lines)) continue;
                if (otherRow && otherRow->kind == Kind::Link) {
                    RECT onLabel = place;
                    MapWindowPoints(parent, label, reinterpret_cast<POINT*>(&onLabel), 2);
                    if (!CoversWords(label, text, onLabel)) continue;
                }
                // A label's box may reach into another's by design; their texts may not meet.
                RECT otherLines = place;
                if (otherRow && otherRow->kind == Kind::Label) {
                    const std::string otherText = WindowText(other);
                    otherLines.bottom = otherLines.top + Measure(other, otherText, DT_WORDBREAK | DT_NOPREFIX,
                                                                 place.right - place.left).cy;
                    if (otherText.empty() || !IntersectRect(&common, &lines, &otherLines)) continue;
                }
                problems.push_back("\"" + text.substr(0, 40) + "...\" runs into \"" + WindowText(other) + "\"");
            }
        }
    return problems;
}

class NoShell final : public MainWindowHost, public CompletionHost, public PageOpener, public NotificationArea,
                      public SystemRestart {
public:
    void OpenOptimizer() override {}
    void ShowAbout() override {}
    void EndProgram() override {}
    void ExitProgram() override {}
    void ShowMainWindow() override {}
    long Open(HWND, const std::string&) override { return 0; }
    bool Add(const NOTIFYICONDATAA&) override { return true; }
    bool Remove(const NOTIFYICONDATAA&) override { return true; }
    long Restart() override { return 0; }
};

// Every window of the program, opened as the user meets it.
class EveryWindow {
public:
    struct Opener {
        const char* name;
        std::function<std::unique_ptr<DialogWindow>()> open;
    };
    std::vector<Opener> windows = {
        {"optimizer dialog",
         [this] {
             auto dialog = std::make_unique<OptimizerDialog>(store, host, messages);
             dialog->Show();
             return dialog;
         }},
        {"main window",
         [this] {
             auto window = std::make_unique<MainWindow>(shell, shell, shell);
             window->Create();
             return window;
         }},
        {"splash",
         [] {
             auto window = std::make_unique<SplashWindow>();
             window->Create();
             return window;
         }},
        {"preview of the longest plan",
         [this] {
             auto dialog = std::make_unique<PreviewDialog>(store, messages, saveAs);
             auto plan = ExpressPlan(WindowsPlatform::Windows98, ConnectionType::Cable);
             for (const auto& more : ExpressPlan(WindowsPlatform::WindowsXP, ConnectionType::Restore))
                 plan.push_back(more);
             dialog->ShowPlan(nullptr, plan);
             return dialog;
         }},
        {"current settings, none chosen",
         [this] {
             auto dialog = std::make_unique<PreviewDialog>(store, messages, saveAs);
             dialog->ShowCurrentSettings(nullptr);
             return dialog;
         }},
        {"current settings of Windows 2000",
         [this] {
             auto dialog = std::make_unique<PreviewDialog>(store, messages, saveAs);
             dialog->ShowCurrentSettings(nullptr);
             SendMessageA(dialog->Item(preview::kVersionChoice), CB_SETCURSEL, 4, 0);
             dialog->OnVersionChosen();
             return dialog;
         }},
        {"completion dialog",
         [this] {
             auto dialog = std::make_unique<CompletionDialog>(shell, shell, messages);
             dialog->Show();
             return dialog;
         }},
        {"completion dialog after an undo",
         [this] {
             auto dialog = std::make_unique<CompletionDialog>(shell, shell, messages);
             dialog->Show(Completed::Undo);
             return dialog;
         }},
        {"About dialog",
         [this] {
             auto dialog = std::make_unique<AboutDialog>(aboutHost, messages, starter, pages);
             dialog->Show();
             return dialog;
         }},
        {"Saved Changes with two saves and a refused record",
         [this] {
             CarryOutDecision(store, DecideExpressSave(WindowsPlatform::Windows98, ConnectionType::Cable),
                              &host.history);
             CarryOutDecision(store, DecideExpressSave(WindowsPlatform::WindowsXP, ConnectionType::Restore),
                              &host.history);
             test::StoreValue(store.memory, {kRecordsRoot, RecordSlotKey(9)}, std::string(kRecordValueName),
                              kRecordType, {'Q', 'V', 'R', '1'});
             auto dialog = std::make_unique<SavedChangesDialog>(host.history, noPreview, messages);
             dialog->Show(nullptr);
             return dialog;
         }},
        {"Measure Connection, naming the limit with no version chosen",
         [this] {
             auto dialog = std::make_unique<MeasureDialog>(messages);
             dialog->Show(nullptr, noVersion, host.echo);
             SetWindowTextA(dialog->Item(measure::kRoundTripBox), "100");
             SetWindowTextA(dialog->Item(measure::kSpeedBox), "10000000");
             return dialog;
         }},
    };

private:
    class NoVersion final : public MeasureHost {
    public:
        std::optional<WindowsPlatform> ChosenPlatform() override { return std::nullopt; }
        std::string AdvancedMss() override { return "1460"; }
        void UseMeasuredValues(std::optional<int>, std::uint32_t, const MeasuredLine&) override {}
        // The longest the line says: one adapter with a long card name.
        std::string MtuTarget() override
        {
            return "The MTU goes to \"Wireless Network Connection (Intel(R) PRO/Wireless 2200BG Network "
                   "Connection)\", which uses 1500 now.";
        }
    };
    class NoPreview final : public SavedChangesHost {
    public:
        void PreviewPlan(HWND, const std::vector<RegistryOperation>&) override {}
        void ShowUndoCompleted() override {}
    };
    test::RecordingStore store;
    test::FakeHost host{store};
    test::RecordingMessages messages;
    test::FakeSaveAs saveAs;
    NoShell shell;
    test::FakeAboutHost aboutHost;
    test::RecordedStarts starter;
    test::RecordedPages pages;
    NoVersion noVersion;
    NoPreview noPreview;
};

TEST(TextFit, EveryCaptionOfEveryWindowFits)
{
    EveryWindow every;
    for (const auto& window : every.windows) {
        const auto opened = window.open();
        ASSERT_TRUE(opened->Open()) << window.name;
        EXPECT_FALSE(opened->Layouts().empty()) << window.name;
        for (const auto& misfit : TextsThatDoNotFit(*opened)) ADD_FAILURE() << window.name << ": " << misfit;
        for (const auto& overlap : LinesRunningIntoOthers(*opened)) ADD_FAILURE() << window.name << ": " << overlap;
    }
}

std::string Describe(const RECT& area)
{
    return "(" + std::to_string(area.left) + "," + std::to_string(area.top) + ")-(" + std::to_string(area.right) +
           "," + std::to_string(area.bottom) + ")";
}

// On the screen at hand, whatever its size and DPI: the whole window inside
// the work area, and every button inside the window and whatever holds it
// (a panel, a tab's page), with its text whole.
TEST(ScreenFit, EveryWindowLiesInsideTheWorkAreaWithEveryButtonWhole)
{
    RECT work;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    EveryWindow every;
    for (const auto& window : every.windows) {
        const auto opened = window.open();
        ASSERT_TRUE(opened->Open()) << window.name;
        RECT outer;
        GetWindowRect(opened->Handle(), &outer);
        EXPECT_TRUE(Contains(work, outer)) << window.name << " lies at " << Describe(outer) << ", the work area is "
                                           << Describe(work);
        for (const auto& layout : opened->Layouts())
            for (const auto& row : layout.table) {
                if (row.kind != Kind::Button && row.kind != Kind::ImageButton) continue;
                HWND button = FindControl(layout, row.id);
                const std::string caption = WindowText(button);
                for (HWND holder = GetParent(button); holder; holder = GetParent(holder)) {
                    RECT room;
                    GetClientRect(holder, &room);
                    EXPECT_TRUE(Contains(room, PlaceIn(holder, button)))
                        << window.name << ": \"" << caption << "\" lies at " << Describe(PlaceIn(holder, button))
                        << " in a holder of " << Describe(room);
                    if (!(GetWindowLongA(holder, GWL_STYLE) & WS_CHILD)) break;
                }
                if (row.kind == Kind::Button)
                    if (auto problem = Misfit(row, button, caption); !problem.empty())
                        ADD_FAILURE() << window.name << ": " << problem;
            }
    }
}

// Texts a control takes later on, beyond the one it is built with.
TEST(TextFit, EveryTextTheAdvancedTabSwitchesToFits)
{
    test::RecordingStore store;
    test::FakeHost host{store};
    test::RecordingMessages messages;
    OptimizerDialog dialog(store, host, messages);
    dialog.Show();
    ASSERT_TRUE(dialog.Open());
    const auto helpTexts = AdvancedHelpTexts();
    const struct {
        int id;
        std::vector<const char*> texts;
    } switched[] = {
        {optimizer::kHelpLine, {helpTexts.begin(), helpTexts.end()}},
        {optimizer::kCalculatedCheck, {kCustomizedCaption.data()}},
    };
    for (const auto& control : switched) {
        const ControlRow* row = RowOf(dialog.Layouts(), dialog.Item(control.id));
        ASSERT_TRUE(row) << control.id;
        for (const char* text : control.texts)
            if (auto problem = Misfit(*row, dialog.Item(control.id), text); !problem.empty()) ADD_FAILURE() << problem;
    }
}

}  // namespace
}  // namespace quorvane
