// The borderless, skinned main window: the hub whose picture buttons open the
// optimizer, the About box and the web pages, and whose closing by the user
// only hides it to the tray.
#pragma once

#include "optimizer/optimizer_ids.h"
#include "platform/os.h"
#include "platform/shell_services.h"
#include "shell/tray_icon.h"
#include "ui/dialog_window.h"

#include <string>

namespace quorvane {

class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;
    virtual void OpenOptimizer() = 0;
    virtual void ShowAbout() = 0;
    // A way out was taken: the host ends the program, closing every window,
    // this one last.
    virtual void EndProgram() = 0;
};

class MainWindow final : public DialogWindow, private TrayListener {
public:
    MainWindow(MainWindowHost& host, PageOpener& pages, NotificationArea& notificationArea);

    // Makes the window hidden, with its tray icon and the version text.
    void Create();
    void Show();
    void Hide();
    // Asks the host to end the program for `reason` (tray_rules.h); a close
    // chosen by the user only hides the window to the tray.
    void RequestClose(CloseReason reason);
    // The optimizer's panel to open on.
    OptimizerPanel OpeningPanel() const { return openingPanel_; }
    TrayIcon& Tray() { return tray_; }

private:
    bool OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void OnCommand(int id, int code) override;
    void OnDestroy() override;
    void OnTitleButtonHovered(int id);

    DialogKeys keys_;
    Skin skin_;
    MainWindowHost& host_;
    PageOpener& pages_;
    TrayIcon tray_;
    OptimizerPanel openingPanel_ = OptimizerPanel::Express;
};

}  // namespace quorvane
