#include "shell/completion_dialog.h"

#include "assets/resource.h"
#include "shell/shell_ids.h"

namespace quorvane {

namespace {

using namespace shell;

constexpr int kClientWidth = 6495;  // twips
constexpr int kClientHeight = 1215;

// Rows in Tab order.
constexpr ControlRow kCompletionControls[] = {
    {kRestartButton, Kind::Button, "&Restart Now", 120, 720, 1215, 375, 0, kSystemText, kGroupStart},
    {kExitButton, Kind::Button, "&Exit", 5160, 720, 1215, 375},
    {kBackToMenuButton, Kind::Button, "< &Back to Menu", 3600, 720, 1455, 375},
    {kCongratulationsLabel, Kind::Label, kSavedText, 360, 120, 5775, 495, 0, RGB(0, 0, 128),
     kGroupStart | kCentered},
};

}  // namespace

CompletionDialog::CompletionDialog(CompletionHost& host, SystemRestart& restart, MessageBoxes& messages)
    : DialogWindow({&keys_}), host_(host), restart_(restart), messages_(messages)
{
}

void CompletionDialog::Show(Completed what)
{
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // The safe way on is where Enter goes.
    const bool undone = what == Completed::Undo;
    ShowOver({undone ? kUndoneCaption : kCompletionCaption, style, kClientWidth, kClientHeight, IDI_QUORVANE},
             {nullptr, kBackToMenuButton, FirstFocus::EveryShow});
    // Open already, it takes the words of what was done last.
    SetWindowTextA(Handle(), undone ? kUndoneCaption : kCompletionCaption);
    SetWindowTextA(Item(kCongratulationsLabel), undone ? kUndoneText : kSavedText);
}

void CompletionDialog::OnCreate() { Build(Handle(), kCompletionControls); }

void CompletionDialog::OnRestartClicked()
{
    if (restart_.Restart() != 0)
        messages_.Show(Handle(), kRestartRefusedText, kProgramTitle, MB_OK | MB_ICONEXCLAMATION);
}

void CompletionDialog::OnExitClicked() { host_.ExitProgram(); }

void CompletionDialog::OnBackToMenuClicked()
{
    Close();
    host_.ShowMainWindow();
}

void CompletionDialog::OnCommand(int id, int code)
{
    if (code != BN_CLICKED) return;
    switch (id) {
    case kRestartButton: OnRestartClicked(); break;
    case kExitButton: OnExitClicked(); break;
    case kBackToMenuButton:
    case IDCANCEL: OnBackToMenuClicked(); break;  // Esc
    }
}

bool CompletionDialog::OnMessage(HWND window, UINT message, WPARAM, LPARAM, INT_PTR&)
{
    // The close box closes only this dialog.
    if (window != Handle() || message != WM_CLOSE) return false;
    Close();
    return true;
}

}  // namespace quorvane
