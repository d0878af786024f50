// One running program: owns its windows and connects them.
#pragma once

#include "core/registry.h"
#include "core/undo_history.h"
#include "info/about_dialog.h"
#include "optimizer/optimizer_dialog.h"
#include "optimizer/preview_dialog.h"
#include "platform/files.h"
#include "platform/icmp_echo.h"
#include "platform/os.h"
#include "platform/shell_services.h"
#include "shell/completion_dialog.h"
#include "shell/main_window.h"
#include "shell/saved_changes_dialog.h"
#include "shell/splash_window.h"
#include "ui/messages.h"

namespace quorvane {

// What the program needs of the system; tests give their own.
struct SystemServices {
    RegistryStore& registry;
    MessageBoxes& messages;
    PageOpener& pages;
    NotificationArea& notificationArea;
    SystemRestart& restart;
    ProgramStarter& programs;
    SaveAsDialog& saveAs;
    EchoService* echo = nullptr;  // nullptr: the system's echo requests
};

class Application final : private OptimizerHost,
                          private MainWindowHost,
                          private CompletionHost,
                          private AboutHost,
                          private TrayMenuHost,
                          private SavedChangesHost {
public:
    explicit Application(SystemServices services);
    // Ends the program if it has not ended yet.
    ~Application();

    // Start-up: main window hidden with its tray icon, the splash for
    // `splashSeconds`, then the main window.
    void Start(double splashSeconds = 3);
    // Runs until the main window is gone; returns at once if it never came.
    void Run();

    MainWindow& Main() { return main_; }
    OptimizerDialog& Optimizer() { return optimizer_; }
    CompletionDialog& Completion() { return completion_; }
    // Over the optimizer, from its "Preview Changes..." button.
    PreviewDialog& Preview() { return preview_; }
    // From the tray menu.
    PreviewDialog& CurrentSettings() { return currentSettings_; }
    SavedChangesDialog& SavedChanges() { return savedChanges_; }
    SplashWindow& Splash() { return splash_; }
    AboutDialog& About() { return about_; }

private:
    // OptimizerHost
    OptimizerPanel OpeningPanel() override;
    void OptimizerClosed() override;
    void ShowCompletion() override;
    void StartSysInfo(HWND owner) override;
    long StartSystemProgram(const std::string& fileName, const std::string& arguments, int showCommand) override;
    void PreviewPlan(HWND owner, const std::vector<RegistryOperation>& plan) override;  // SavedChangesHost's too
    UndoHistory& SaveHistory() override;
    EchoService& Echo() override;
    std::vector<ProgramCommand> ProgramCommands() override;
    void RunProgramCommand(int id) override;
    // MainWindowHost
    void OpenOptimizer() override;
    void ShowAbout() override;
    // Every way out comes here.
    void EndProgram() override;
    // CompletionHost
    void ExitProgram() override;
    void ShowMainWindow() override;
    // AboutHost
    std::string VersionLabelText() override;
    // TrayMenuHost
    void ShowCurrentSettings() override;  // on the optimizer's chosen version, if any
    bool CanUndoLastSave() override;
    void UndoLastSave() override;
    void ShowSavedChanges() override;
    // SavedChangesHost
    void ShowUndoCompleted() override;
    // Over the window the user is working in, never over a modal window.
    HWND WindowInUse();

    // On the way out nothing is asked: IDCANCEL at once.
    class EndingMessageBoxes final : public MessageBoxes {
    public:
        EndingMessageBoxes(MessageBoxes& boxes, const bool& ending) : boxes_(boxes), ending_(ending) {}
        int Show(HWND owner, const std::string& text, const std::string& title, UINT style) override
        {
            return ending_ ? IDCANCEL : boxes_.Show(owner, text, title, style);
        }

    private:
        MessageBoxes& boxes_;
        const bool& ending_;
    };

    SystemServices services_;
    // From the first step of the way out on, no window opens any more: a
    // modal window that was up has closed without acting, and nothing asks
    // the user.
    bool ending_ = false;
    EndingMessageBoxes messages_{services_.messages, ending_};
    SystemEchoService systemEcho_;
    UndoHistory saveHistory_;  // the records of the saves, in the registry
    SplashWindow splash_;
    MainWindow main_;
    OptimizerDialog optimizer_;
    CompletionDialog completion_;
    AboutDialog about_;
    PreviewDialog preview_;
    PreviewDialog currentSettings_;
    SavedChangesDialog savedChanges_;
    bool running_ = false;  // inside Run's message loop
};

}  // namespace quorvane
