// Names and control ids of the shell's windows, also used by tests.
#pragma once

namespace quorvane::shell {

inline constexpr char kMainWindowClass[] = "QuorvaneMainWindow";
inline constexpr char kTrayWindowClass[] = "QuorvaneTray";
inline constexpr char kSplashWindowClass[] = "QuorvaneSplash";
inline constexpr char kMainWindowCaption[] = "Quorvane";
inline constexpr char kCompletionCaption[] = "Optimization Complete";
inline constexpr char kUndoneCaption[] = "Last Save Undone";  // the same window after an undo
// A running copy asks the first one to show its main window with this.
inline constexpr char kShowMainWindowMessage[] = "Quorvane.ShowMainWindow";
inline constexpr char kInstanceName[] = "Quorvane.SingleInstance";

enum MainWindowId : int {
    kOptimizerButton = 301,
    kSpeedTestButton,
    kAboutButton,
    kHelpButton,
    kMinimizeButton,
    kCloseButton,
    kLogo,
    kVersionLabel,
    kLegalLabel,
};

enum SplashId : int { kSplashVersionLabel = 351 };

enum CompletionId : int { kRestartButton = 401, kExitButton, kBackToMenuButton, kCongratulationsLabel };

// The tray icon's pop-up menu.
enum TrayMenuId : int { kOpenItem = 501, kMinimizeItem, kExitItem, kCurrentSettingsItem, kUndoItem, kSavedChangesItem };

// "Saved Changes", from the tray menu.
inline constexpr char kSavedChangesCaption[] = "Saved Changes";

enum SavedChangesId : int {
    kSavesLabel = 451,
    kSaveList,
    kValuesLabel,
    kValueList,
    kUndoBackButton,
    kPreviewUndoButton,
    kSavedChangesCloseButton,
};

// Columns of the list of saves.
enum SaveColumn : int { kWhenColumn, kWindowsColumn, kChoiceColumn, kValuesColumn, kUndoneColumn };

}  // namespace quorvane::shell
