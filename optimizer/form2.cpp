/*
 * Builds and runs the "Connection Optimizer" top-level window. Form_Load registers the window
 * class once, creates the window centred at a fixed client size in twips, then adds the window's
 * own controls, two panels (only the Express one is filled here) and a tab strip lying behind
 * them. WindowProc finds the Form2 through the window's user data and hands messages to
 * HandleMessage, which sends clicks and notifications to the named handlers. WM_DESTROY clears
 * every handle before telling the host, so Loaded() and Control() see the dialog as gone from then
 * on.
 */
#include "optimizer/form2.h"

#include "assets/resource.h"
#include "core/express_save.h"
#include "optimizer/form2_ids.h"
#include "optimizer/tab_strip.h"
#include "platform/os.h"
#include "ui/layout.h"
#include "ui/twips.h"

#include <commctrl.h>

#include <array>

namespace quorvane {

namespace {

using namespace form2;

// All sizes here are twips; at 96 pixels per inch (15 twips a pixel) the client area comes to
// about 617 by 473 pixels.
constexpr int kClientWidth = 9255;  // twips
constexpr int kClientHeight = 7095;
constexpr int kMargin = 120;
constexpr int kTabLeft = 2160;
constexpr int kTabTop = 960;

// Controls placed on the window itself, outside both panels.
constexpr ControlLayout kDialogControls[] = {
    {Image1, Kind::Image, "", 120, 120, 1965, 6315, 0, kBorder, IDB_PHOTO},
    {Image2, Kind::Image, "", 2160, 120, 6960, 690, 0, kPlain, IDB_BANNER},
    {ListOS, Kind::Combo, "-- Version of Windows --", 4320, 960, 2535, 315, 0, kDarkBlue | kGroupStart, 0},
    {Command1, Kind::Button, "< &Back  ", 120, 6600, 1935, 375, 0, kGroupStart, 0},
};

// The four Option rows are the ones btnNext_Click reads, in this order.
constexpr ControlLayout kExpressControls[] = {
    {Label11, Kind::Label,
     "This two-step procedure will optimize your internet connection.  First, choose your Version of Windows "
     "in the box above.",
     240, 120, 6495, 495, 0, kDarkBlue, 0},
    {Label12, Kind::Label, "Next, choose your Internet Connection Type in the bottom frame.", 240, 600, 6495, 255, 0,
     kDarkBlue, 0},
    {UpperFrame, Kind::Frame, "", 120, 1080, 6615, 1695, 0, kPlain, 0},
    {Command2, Kind::Button, "&System Properties", 240, 360, 2295, 495, UpperFrame, kGroupStart, 0},
    {Command4, Kind::Button, "&Advanced System Info", 240, 960, 2295, 495, UpperFrame, kGroupStart, 0},
    {UpperLine, Kind::Line, "", 2760, 105, 0, 1575, UpperFrame, kPlain, 0},
    {Label1, Kind::Label,
     "If you are unsure which Version of Windows you are currently running, click either of the buttons on the "
     "left.",
     3000, 360, 3495, 615, UpperFrame, kDarkBlue, 0},
    {LowerFrame, Kind::Frame, "Choose your Internet Connection Type", 120, 2880, 6615, 2160, 0, kPlain, 0},
    {OptionCable, Kind::Option, "High-Speed provider", 120, 480, 1935, 255, LowerFrame, kDarkBlue | kGroupStart, 0},
    {Label3, Kind::Label, "(ie. Cable, DSL, ISDN, T1, T3)", 2160, 480, 2775, 255, LowerFrame, kDarkBlue, 0},
    {OptionDedicated, Kind::Option, "Dedicated Connection [with PPPoE]", 120, 840, 3015, 255, LowerFrame, kDarkBlue,
     0},
    {Label2, Kind::Label, "(ie. DSL, ISDN)", 3240, 840, 2295, 255, LowerFrame, kDarkBlue, 0},
    {OptionDialIn, Kind::Option, "Dial-in service", 120, 1200, 1455, 255, LowerFrame, kDarkBlue, 0},
    {Label4, Kind::Label, "(ie. 56k, 33.6k, 28.8k, 14.4k)", 1680, 1200, 2295, 255, LowerFrame, kDarkBlue, 0},
    {LowerLine, Kind::Line, "", 0, 1635, 6600, 0, LowerFrame, kPlain, 0},
    {OptionRestore, Kind::Option, "Restore Windows Defaults", 120, 1780, 2295, 255, LowerFrame, kDarkBlue, 0},
    {btnNext, Kind::Button, "&Save Settings", 5160, 5200, 1575, 375, 0, kGroupStart, 0},
};

// Indexed by tab position: OnNotify uses a tooltip's idFrom as the index, so both arrays keep the
// tabs' order.
constexpr const char* kTabCaptions[] = {"Express", "Advanced"};
constexpr const char* kTabToolTips[] = {"Recommended Quick Settings", "Customize your settings"};

void SetBounds(HWND window, int left, int top, int width, int height)
{
    SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Only BST_CHECKED counts; an indeterminate state reads as unchecked.
bool IsChecked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

std::string WindowText(HWND window)
{
    // One extra byte for the terminator GetWindowTextA writes; the resize then drops it, so an
    // empty control gives an empty string.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

Form2::Form2(RegistryStore& store, Form2Host& host, UserMessages& messages)
    : store_(store), host_(host), messages_(messages)
{
}

// Destroying the window here still runs WM_DESTROY, so the host hears Form2Unloaded from the
// destructor too.
Form2::~Form2() { Unload(); }

void Form2::Show()
{
    // Form_Load may fail to create the window; the check below then returns without showing
    // anything.
    const bool loading = !window_;
    if (loading) Form_Load();
    if (!window_) return;
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    if (loading) SetFocus(Control(ListOS));  // choosing the version is the first step
}

void Form2::Unload()
{
    // Does nothing when not loaded; the clean-up itself happens in the WM_DESTROY handling.
    if (window_) DestroyWindow(window_);
}

HWND Form2::Control(int id) const
{
    if (!window_) return nullptr;
    // The window's own children are searched before the panels', so an id found there wins.
    if (HWND control = GetDlgItem(window_, id)) return control;
    for (HWND panel : panels_)
        if (HWND control = GetDlgItem(panel, id)) return control;
    return nullptr;
}

void Form2::Form_Load()
{
    // Shared by every Form2; a failed registration is tried again on the next load.
    static bool registered = false;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!registered) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_QUORVANE));
        windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
        windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        windowClass.lpszClassName = kClassName;
        registered = RegisterClassA(&windowClass) != 0;
    }

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_CONTROLPARENT;
    RECT frame = {0, 0, TwipsToPixelsX(kClientWidth), TwipsToPixelsY(kClientHeight)};
    // Grows the client rectangle to the outer frame size for this style.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    // `this` travels as the create parameter; WindowProc stores it at WM_NCCREATE and sets
    // window_, which is how window_ is known to be set when the call returns.
    CreateWindowExA(exStyle, kClassName, kCaption, style, left, top, width, height, nullptr, nullptr, instance, this);
    if (!window_) return;

    CreateControls(window_, kDialogControls);
    // The panel ids are consecutive, so Picture1Express + 1 is Picture1Advanced.
    for (int i = 0; i < 2; ++i) panels_[i] = CreatePanel(window_, Picture1Express + i);
    CreateControls(panels_[0], kExpressControls);
    for (const auto text : kPlatformTexts) {
        // Each entry is copied into a std::string so CB_ADDSTRING gets a terminated string.
        const std::string item(text);
        SendMessageA(Control(ListOS), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }

    // The tab strip fills the space right of the photograph and below the
    // banner; the panels cover its display area, above it in the z-order.
    HWND tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_TOOLTIPS,
                                TwipsToPixelsX(kTabLeft), TwipsToPixelsY(kTabTop),
                                TwipsToPixelsX(kClientWidth - kMargin - kTabLeft),
                                TwipsToPixelsY(kClientHeight - kMargin - kTabTop), window_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(TabStrip1)), instance, nullptr);
    SendMessageA(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont()), FALSE);
    for (int i = 0; i < 2; ++i) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(kTabCaptions[i]);
        SendMessageA(tabs, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    // Placed at the bottom of the z-order so the panels, created earlier, are drawn over its
    // display area.
    SetWindowPos(tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    RECT display;
    GetClientRect(tabs, &display);
    // With FALSE, the tab control's whole rectangle shrinks to its display area, still in the
    // strip's coordinates.
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    // The RECT is taken as its two corner points and moved into the window's client coordinates.
    MapWindowPoints(tabs, window_, reinterpret_cast<POINT*>(&display), 2);
    for (HWND panel : panels_) {
        SetBounds(panel, display.left, display.top, display.right - display.left, display.bottom - display.top);
        ShowWindow(panel, SW_HIDE);
    }
    // The Advanced panel lies above the Express one where the two overlap.
    SetWindowPos(panels_[1], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    const int strip = host_.VisibleStrip();
    // Any other value leaves both panels hidden and the strip's selection as the control sets it.
    if (strip == 1 || strip == 2) {
        ShowWindow(panels_[strip - 1], SW_SHOW);
        SendMessageA(tabs, TCM_SETCURSEL, strip - 1, 0);
    }
}

void Form2::Form_Unload() { host_.Form2Unloaded(); }

void Form2::TabStrip1_Click()
{
    // TCM_GETCURSEL gives -1 with no selection, which becomes 0 here and is refused; tabs are
    // counted from 1.
    const int selected = static_cast<int>(SendMessageA(Control(TabStrip1), TCM_GETCURSEL, 0, 0)) + 1;
    if (selected < 1 || selected > 2) return;
    const TabSwitch change = SwitchTabs(current_, selected);
    // hide and show are 1-based, hence the -1 on both.
    ShowWindow(panels_[change.hide - 1], SW_HIDE);
    ShowWindow(panels_[change.show - 1], SW_SHOW);
    // Repaints the shown panel and all its children at once rather than on a later WM_PAINT.
    RedrawWindow(panels_[change.show - 1], nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Form2::btnNext_Click()
{
    // Order matters: cable, dedicated, dial-in, restore is the order FirstSelectedConnection
    // receives.
    const std::array<bool, 4> selected = {IsChecked(Control(OptionCable)), IsChecked(Control(OptionDedicated)),
                                          IsChecked(Control(OptionDialIn)), IsChecked(Control(OptionRestore))};
    // The wait cursor covers the registry save and is put back even when the save reports failure.
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)));  // IDC_WAIT
    // The combo's text is what names the version to the save.
    const ExpressResult result = SaveExpress(store_, WindowText(Control(ListOS)), FirstSelectedConnection(selected));
    SetCursor(previous);

    switch (result.outcome) {
    case ExpressOutcome::PlatformNote:
        messages_.Show(window_, std::string(kPlatformNoteText), std::string(kPlatformNoteTitle), MB_OK);
        break;
    case ExpressOutcome::NoChange: break;
    case ExpressOutcome::PlanCarriedOut:
        if (!result.report.Succeeded()) {
            // Stay open with the user's choices, so they can retry or restore.
            messages_.Show(window_, SaveFailureMessage(result.report, ErrorText(result.report.firstError)),
                           std::string(kSaveFailedTitle), MB_OK | MB_ICONEXCLAMATION);
            break;
        }
        // Unload comes first, so the host gets Form2Unloaded during WM_DESTROY before
        // ShowCompletion.
        Unload();
        host_.ShowCompletion();
        break;
    }
}

void Form2::Command1_Click() { Unload(); }

void Form2::Command2_Click()
{
    const long error = host_.StartCommandLine(kSystemPropertiesCommand, SW_SHOW);
    // A non-zero result is taken as the error the command could not start with.
    if (error != 0)
        messages_.Show(window_, "System Properties could not be opened.\r\n\r\n" + ErrorText(error), kProgramTitle,
                       MB_OK | MB_ICONEXCLAMATION);
}

void Form2::Command4_Click() { host_.StartSysInfo(window_); }

void Form2::OnCommand(int id, int code)
{
    // BN_CLICKED is 0, the same code the Esc key's IDCANCEL arrives with.
    if (code != BN_CLICKED) return;
    switch (id) {
    case Command1:
    case IDCANCEL: Command1_Click(); break;  // Esc goes back, like the button
    case Command2: Command2_Click(); break;
    case Command4: Command4_Click(); break;
    case btnNext: btnNext_Click(); break;
    }
}

LRESULT Form2::OnNotify(const NMHDR& header)
{
    if (header.idFrom == TabStrip1 && header.code == TCN_SELCHANGE) {
        TabStrip1_Click();
    } else if (header.code == TTN_GETDISPINFOA && header.idFrom < 2) {
        // NMTTDISPINFOA begins with an NMHDR, so the header given is the start of the whole
        // structure.
        auto& info = const_cast<NMTTDISPINFOA&>(reinterpret_cast<const NMTTDISPINFOA&>(header));
        info.lpszText = const_cast<char*>(kTabToolTips[header.idFrom]);
    }
    return 0;
}

LRESULT Form2::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT colored = 0;
    // Colouring of controls is settled before any other handling.
    if (HandleControlColor(message, wParam, lParam, colored)) return colored;
    switch (message) {
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_NOTIFY: return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CLOSE: Unload(); return 0;
    case WM_DESTROY:
        // Cleared before Form_Unload so the host, if it asks, already sees the dialog as unloaded.
        window_ = nullptr;
        panels_[0] = panels_[1] = nullptr;
        Form_Unload();
        return 0;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

LRESULT CALLBACK Form2::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages sent before WM_NCCREATE find no user data and go to DefWindowProcA below.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Form2*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    auto* self = reinterpret_cast<Form2*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // After WM_DESTROY clears window_, later messages such as WM_NCDESTROY also fall through to
    // DefWindowProcA.
    if (!self || self->window_ != window) return DefWindowProcA(window, message, wParam, lParam);
    return self->HandleMessage(message, wParam, lParam);
}

}  // namespace quorvane
