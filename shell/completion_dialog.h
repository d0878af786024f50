// "Optimization Complete" ("Last Save Undone" after an undo): the end of
// every successful save or undo, offering a restart, the way out, or the
// way back to the main window.
#pragma once

#include "platform/shell_services.h"
#include "ui/dialog_window.h"
#include "ui/messages.h"

namespace quorvane {

class CompletionHost {
public:
    virtual ~CompletionHost() = default;
    virtual void ExitProgram() = 0;
    virtual void ShowMainWindow() = 0;
};

// What has just been done, which the dialog's words follow.
enum class Completed { Save, Undo };

inline constexpr char kSavedText[] =
    "Congratulations, you have just unlocked the potential of your internet connection. **For the new settings "
    "to take effect you must restart your computer.**";
inline constexpr char kUndoneText[] =
    "The values from before your last save are back. **For them to take effect you must restart your "
    "computer.**";

class CompletionDialog final : public DialogWindow {
public:
    CompletionDialog(CompletionHost& host, SystemRestart& restart, MessageBoxes& messages);
    // Opens it active, with the focus on "< Back to Menu".
    void Show(Completed what = Completed::Save);

    void OnRestartClicked();
    void OnExitClicked();
    void OnBackToMenuClicked();

private:
    void OnCreate() override;
    bool OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void OnCommand(int id, int code) override;

    DialogKeys keys_;
    CompletionHost& host_;
    SystemRestart& restart_;
    MessageBoxes& messages_;
};

inline constexpr char kRestartRefusedText[] =
    "Windows did not allow Quorvane to restart the computer.\r\n\r\n"
    "Please restart it yourself for the new settings to take effect.";

}  // namespace quorvane
