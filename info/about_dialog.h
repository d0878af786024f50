// The "About Quorvane" dialog: product name and version, description, two
// links to the web site, OK and the system information launcher.
#pragma once

#include "platform/os.h"
#include "ui/dialog_window.h"
#include "ui/messages.h"

#include <string>

namespace quorvane {

// What the dialog needs from the rest of the program.
class AboutHost {
public:
    virtual ~AboutHost() = default;
    // The main window's version label as it reads now, such as "v2.51".
    virtual std::string VersionLabelText() = 0;
};

class AboutDialog final : public DialogWindow {
public:
    AboutDialog(AboutHost& host, MessageBoxes& messages, ProgramStarter& starter, PageOpener& pages);

    // Makes the dialog if it is not open, then shows and activates it. The
    // dialog is modeless; `owner` keeps it above that window.
    void Show(HWND owner = nullptr);

    void OnOkClicked();
    void OnSystemInfoClicked();

private:
    void OnCreate() override;
    void OnCommand(int id, int code) override;

    DialogKeys keys_;
    AboutHost& host_;
    MessageBoxes& messages_;
    ProgramStarter& starter_;
    PageOpener& pages_;
};

}  // namespace quorvane
