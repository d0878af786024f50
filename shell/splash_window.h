// The start-up window: the splash picture and the version, for a few seconds.
#pragma once

#include "ui/dialog_window.h"

#include <string>

namespace quorvane {

class SplashWindow final : public DialogWindow {
public:
    SplashWindow();
    void Create();
    void Show();
    // Waits while the program goes on handling its messages.
    static void Pause(double seconds);

private:
    Skin skin_;
};

}  // namespace quorvane
