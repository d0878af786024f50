#include "shell/main_window.h"

#include "assets/resource.h"
#include "core/product.h"
#include "shell/shell_ids.h"
#include "shell/version_label.h"
#include "shell/tray_rules.h"
#include "platform/os.h"
#include "ui/controls.h"
#include "ui/image_button.h"

namespace quorvane {

namespace {

using namespace shell;

constexpr int kClientWidth = 6180;  // twips: 412 x 148 pixels at 96 DPI
constexpr int kClientHeight = 2220;
constexpr COLORREF kGrey = RGB(0x80, 0x80, 0x80);

// Rows in Tab order: the six buttons, then what the keyboard does not visit.
// A button's caption is not drawn (its picture shows it) but is its window
// text, by which screen readers and automation name it.
constexpr ControlRow kMainControls[] = {
    {kOptimizerButton, Kind::ImageButton, "Connection Optimizer", 3360, 360, 2700, 570, 0, kSystemText, kGroupStart,
     nullptr, nullptr, IDB_OPTIMIZER_NORMAL, IDB_OPTIMIZER_PRESSED},
    {kSpeedTestButton, Kind::ImageButton, "Test Your Speed", 3360, 960, 2700, 570, 0, kSystemText, kNone, nullptr,
     nullptr, IDB_SPEED_TEST_NORMAL, IDB_SPEED_TEST_PRESSED},
    {kAboutButton, Kind::ImageButton, "About", 3360, 1560, 1080, 570, 0, kSystemText, kNone, nullptr,
     nullptr, IDB_ABOUT_NORMAL, IDB_ABOUT_PRESSED},
    {kHelpButton, Kind::ImageButton, "Help!", 4980, 1560, 1080, 570, 0, kSystemText, kNone, nullptr,
     nullptr, IDB_HELP_NORMAL, IDB_HELP_PRESSED},
    {kMinimizeButton, Kind::ImageButton, "Minimize", 5600, 25, 270, 165, 0, kSystemText, kLights, nullptr,
     nullptr, IDB_MINIMIZE_NORMAL, IDB_MINIMIZE_LIT},
    {kCloseButton, Kind::ImageButton, "Close", 5880, 25, 270, 165, 0, kSystemText, kLights, nullptr,
     nullptr, IDB_CLOSE_NORMAL, IDB_CLOSE_LIT},
    {kLogo, Kind::Image, "", 120, 360, 3060, 1275, 0, kSystemText, kGroupStart | kBorder, nullptr, nullptr, IDB_LOGO},
    // Lies on the logo, relative to the window all the same.
    {kVersionLabel, Kind::Label, kVersionLabelText, 2040 - 120, 1340 - 360, 975, 255, kLogo, kVersionColor, kTransparent, nullptr,
     &kVersionFont},
    {kLegalLabel, Kind::Label, "\xA9 2026 Quorvane. All rights reserved.", 120, 1800, 3015, 255, 0, kGrey,
     kTransparent},
};

const WindowFrame kMainFrame = {kMainWindowCaption, WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, kClientWidth,
                                kClientHeight, IDI_QUORVANE, kMainWindowClass};

UINT ShowMainWindowMessage()
{
    static const UINT message = RegisterWindowMessageA(kShowMainWindowMessage);
    return message;
}

}  // namespace

MainWindow::MainWindow(MainWindowHost& host, PageOpener& pages, NotificationArea& notificationArea)
    : DialogWindow({&keys_, nullptr, &skin_}), skin_(IDB_SKIN), host_(host), pages_(pages),
      tray_(notificationArea, *this)
{
}

void MainWindow::Create()
{
    if (Open()) return;
    openingPanel_ = OptimizerPanel::Express;
    if (!CreateCentred(kMainFrame)) return;
    Build(Handle(), kMainControls);
    tray_.Create(ExecutableName());
    tray_.SetOwner(Handle(), [this] { RequestClose(CloseReason::ByProgram); });
}

void MainWindow::Show()
{
    // Made hidden by Create; the focus starts on the first picture button.
    if (Open()) ShowOver(kMainFrame, {nullptr, kOptimizerButton});
}

void MainWindow::Hide()
{
    if (Open()) ShowWindow(Handle(), SW_HIDE);
}

void MainWindow::RequestClose(CloseReason reason)
{
    if (!Open() || tray_.TurnsCloseIntoHiding(reason)) return;
    host_.EndProgram();
}

void MainWindow::OnDestroy() { tray_.OwnerClosed(); }

void MainWindow::OnTitleButtonHovered(int id)
{
    const int other = id == kCloseButton ? kMinimizeButton : kCloseButton;
    ApplyButtonEvent(Item(other), ButtonEvent::MouseMoveOverOther);
}

void MainWindow::OnCommand(int id, int code)
{
    if (code == kImageButtonHovered) {
        if (id == kCloseButton || id == kMinimizeButton) OnTitleButtonHovered(id);
        return;
    }
    if (code != BN_CLICKED) return;
    switch (id) {
    case kOptimizerButton:
        Hide();
        host_.OpenOptimizer();
        break;
    // A page that cannot be opened is passed over in silence.
    case kSpeedTestButton: pages_.Open(Handle(), kSpeedTestPage); break;
    case kAboutButton: host_.ShowAbout(); break;
    case kHelpButton: pages_.Open(Handle(), kHelpPage); break;
    case kMinimizeButton:
        if (tray_.IconShown()) Hide();
        else ShowWindow(Handle(), SW_MINIMIZE);  // still on the taskbar
        break;
    case kCloseButton: RequestClose(CloseReason::ByProgram); break;
    case kLogo: pages_.Open(Handle(), kHomePage); break;
    }
}

bool MainWindow::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM, INT_PTR&)
{
    if (window != Handle()) return false;
    if (message == ShowMainWindowMessage()) {
        tray_.RestoreOwner();
        return true;
    }
    switch (message) {
    // The system menu's close (Alt+F4, the taskbar) is the user's; a bare
    // close message comes from another program such as the task manager.
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) != SC_CLOSE) return false;
        RequestClose(CloseReason::ByUser);
        return true;
    case WM_CLOSE: RequestClose(CloseReason::ByTaskManager); return true;
    case WM_ENDSESSION:
        if (wParam) RequestClose(CloseReason::WindowsEnding);
        return true;
    case WM_SIZE:
        tray_.OwnerResized(wParam == SIZE_MINIMIZED   ? WindowState::Minimised
                           : wParam == SIZE_MAXIMIZED ? WindowState::Maximised
                                                      : WindowState::Normal);
        return false;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // Dragging the bare background moves the window, as a title bar would.
        ReleaseCapture();
        SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        return true;
    case WM_MOUSEMOVE:
        ApplyButtonEvent(Item(kCloseButton), ButtonEvent::MouseMoveOverBackground);
        ApplyButtonEvent(Item(kMinimizeButton), ButtonEvent::MouseMoveOverBackground);
        return true;
    }
    return false;
}

}  // namespace quorvane
