// What the tray icon makes of the shell's reports and of its owner's closing
// and resizing. No window code, so the rules run in tests.
#pragma once

#include "shell/shell_ids.h"

#include <string>
#include <string_view>

namespace quorvane {

enum class TrayAction { None, RestoreOwner, OpenMenu };

struct TrayReport {
    std::string text;  // what the Click notification carries
    TrayAction action;
};

// The shell reports a mouse message number for the icon.
inline TrayReport DecodeTrayMessage(int number)
{
    switch (number) {
    case 0x200: return {"MOUSEMOVE", TrayAction::None};
    case 0x201: return {"LBUTTONDOWN", TrayAction::None};
    case 0x202: return {"LBUTTONUP", TrayAction::None};
    case 0x203: return {"LBUTTONDBLCLK", TrayAction::RestoreOwner};
    case 0x204: return {"RBUTTONDOWN", TrayAction::None};
    case 0x205: return {"RBUTTONUP", TrayAction::OpenMenu};
    case 0x206: return {"RBUTTONDBLCLK", TrayAction::None};
    case 0x207: return {"MBUTTONDOWN", TrayAction::None};
    case 0x208: return {"MBUTTONUP", TrayAction::None};
    case 0x209: return {"MBUTTONDBLCLK", TrayAction::None};
    }
    return {"OTHER....: " + std::to_string(number), TrayAction::None};
}

// The tip holds 63 characters at most.
inline std::string TrayTip(std::string_view text) { return std::string(text.substr(0, 63)); }

// Who asks the main window to close: the user (its system menu, Alt+F4),
// the program itself (its close button, "Exit"), Windows ending the
// session, or another program such as the task manager.
enum class CloseReason { ByUser, ByProgram, WindowsEnding, ByTaskManager };

// A close the user chose only hides the owner to the tray.
inline bool CancelsClose(CloseReason reason) { return reason == CloseReason::ByUser; }

enum class WindowState { Normal, Minimised, Maximised };

// While a modal window of the program is up, the menu offers only "&Open"
// and "&Exit"; "&Undo Last Save" also needs a save to undo.
inline bool TrayItemEnabled(int item, bool modalWindowUp, bool canUndo)
{
    if (item == shell::kOpenItem || item == shell::kExitItem) return true;
    if (modalWindowUp) return false;
    return item != shell::kUndoItem || canUndo;
}

// The program's commands beyond its windows, in menu order: on the tray menu
// and, for whoever cannot reach the tray, on the optimizer's system menu,
// where "&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize" and "&Close"
// already hold their letters. A new command is one more row and its case in
// Application::RunProgramCommand (and in the tray's OnCommand).
struct ProgramCommandRow {
    int item;
    const char* caption;            // on the tray menu
    const char* systemMenuCaption;  // the same words, with a letter of their own there
};
inline constexpr ProgramCommandRow kProgramCommandRows[] = {
    {shell::kCurrentSettingsItem, "&Current Settings...", "Current Se&ttings..."},
    {shell::kUndoItem, "&Undo Last Save", "&Undo Last Save"},
    {shell::kSavedChangesItem, "&Saved Changes...", "Sa&ved Changes..."},
};

enum class ResizeAction { RememberState, HideOwner, Nothing };

inline ResizeAction OnOwnerResized(WindowState state)
{
    switch (state) {
    case WindowState::Normal:
    case WindowState::Maximised: return ResizeAction::RememberState;
    case WindowState::Minimised: return ResizeAction::HideOwner;
    }
    return ResizeAction::Nothing;
}

}  // namespace quorvane
