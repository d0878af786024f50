#include "shell/splash_window.h"

#include "assets/resource.h"
#include "shell/shell_ids.h"
#include "shell/version_label.h"
#include "ui/controls.h"
#include "ui/message_loop.h"
#include "version.h"

namespace quorvane {

namespace {

using namespace shell;

constexpr int kClientWidth = 4485;  // twips: 299 x 120 pixels at 96 DPI
constexpr int kClientHeight = 1800;

constexpr ControlRow kSplashControls[] = {
    {kSplashVersionLabel, Kind::Label, kVersionLabelText, 2880, 1480, 1455, 255, 0, kVersionColor,
     kTransparent, nullptr, &kVersionFont},
};

}  // namespace

SplashWindow::SplashWindow() : DialogWindow({nullptr, nullptr, &skin_}), skin_(IDB_SPLASH) {}

void SplashWindow::Create()
{
    if (Open()) return;
    if (CreateCentred({"Quorvane", WS_POPUP | WS_BORDER, kClientWidth, kClientHeight, IDI_QUORVANE,
                       kSplashWindowClass}))
        Build(Handle(), kSplashControls);
}

void SplashWindow::Show()
{
    Create();
    ShowWindow(Handle(), SW_SHOW);
    UpdateWindow(Handle());
}


void SplashWindow::Pause(double seconds) { PauseProcessingMessages(seconds); }

}  // namespace quorvane
