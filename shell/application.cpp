#include "shell/application.h"

#include "info/sys_info.h"
#include "shell/tray_rules.h"
#include "shell/version_label.h"
#include "ui/message_loop.h"

namespace quorvane {

Application::Application(SystemServices services)
    : services_(services),
      saveHistory_(services.registry, RecordTimeNow),
      main_(*this, services.pages, services.notificationArea),
      optimizer_(services.registry, *this, messages_),
      completion_(*this, services.restart, messages_),
      about_(*this, messages_, services.programs, services.pages),
      preview_(services.registry, messages_, services.saveAs),
      currentSettings_(services.registry, messages_, services.saveAs),
      savedChanges_(saveHistory_, *this, messages_)
{
    main_.Tray().SetMenuHost(this);
}

Application::~Application() { EndProgram(); }

void Application::Start(double splashSeconds)
{
    ending_ = false;
    splash_.Create();
    main_.Create();
    splash_.Show();
    SplashWindow::Pause(splashSeconds);
    splash_.Close();
    main_.Show();
}

void Application::Run()
{
    running_ = true;
    RunMessageLoop([this] { return !main_.Open(); });
    running_ = false;
}

OptimizerPanel Application::OpeningPanel() { return main_.OpeningPanel(); }

void Application::OptimizerClosed()
{
    if (!ending_) main_.Show();
}

void Application::ShowCompletion() { completion_.Show(); }

void Application::StartSysInfo(HWND owner) { quorvane::StartSysInfo(messages_, owner, services_.programs); }

long Application::StartSystemProgram(const std::string& fileName, const std::string& arguments, int showCommand)
{
    return quorvane::StartSystemProgram(fileName, arguments, showCommand);
}

void Application::PreviewPlan(HWND owner, const std::vector<RegistryOperation>& plan)
{
    preview_.ShowPlan(owner, plan);
}

UndoHistory& Application::SaveHistory() { return saveHistory_; }

EchoService& Application::Echo() { return services_.echo ? *services_.echo : systemEcho_; }

// The tray menu's, with its rules.
std::vector<ProgramCommand> Application::ProgramCommands()
{
    std::vector<ProgramCommand> commands;
    for (const auto& row : kProgramCommandRows)
        commands.push_back(
            {row.item, row.systemMenuCaption, TrayItemEnabled(row.item, IsModalWindowUp(), CanUndoLastSave())});
    return commands;
}

void Application::RunProgramCommand(int id)
{
    switch (id) {
    case shell::kCurrentSettingsItem: ShowCurrentSettings(); break;
    case shell::kUndoItem: UndoLastSave(); break;
    case shell::kSavedChangesItem: ShowSavedChanges(); break;
    }
}

void Application::OpenOptimizer() { optimizer_.Show(); }

void Application::ShowAbout() { about_.Show(main_.Handle()); }

// Whatever is open: the tray icon first, so that it is gone at once however
// the rest goes, then the modal windows, each giving its owner back, then
// the rest, the main window last. None of them shows another window.
void Application::EndProgram()
{
    ending_ = true;
    main_.Tray().OwnerClosed();
    currentSettings_.Close();
    preview_.Close();
    savedChanges_.Close();
    optimizer_.Close();
    about_.Close();
    completion_.Close();
    splash_.Close();
    main_.Close();
    // A way out taken inside a nested loop (a message box, Save As) or by a
    // sent message (the end of the session) leaves the loops waiting for a
    // message nothing will send: WM_QUIT ends every one of them.
    if (running_) PostQuitMessage(0);
}

void Application::ExitProgram() { main_.RequestClose(CloseReason::ByProgram); }

void Application::ShowMainWindow() { main_.Show(); }

std::string Application::VersionLabelText() { return kVersionLabelText; }

// Over the window the user is working in, which it keeps disabled meanwhile;
// never over a modal window, whose tray item is greyed.
HWND Application::WindowInUse() { return optimizer_.Open() ? optimizer_.Handle() : main_.Handle(); }

void Application::ShowCurrentSettings()
{
    currentSettings_.ShowCurrentSettings(WindowInUse(), optimizer_.ChosenPlatform());
}

bool Application::CanUndoLastSave() { return saveHistory_.CanUndo(); }

// A record that is refused is named each time, so the user knows why it is passed over.
void Application::UndoLastSave()
{
    for (const auto& held : saveHistory_.Records())
        if (!held.record)
            messages_.Show(nullptr, RefusedRecordMessage(held), std::string(kNotRecordedTitle),
                           MB_OK | MB_ICONEXCLAMATION);
    if (ending_) return;
    if (CarriedOutInFull(messages_, nullptr, saveHistory_.UndoLast())) ShowUndoCompleted();
}

void Application::ShowSavedChanges() { savedChanges_.Show(WindowInUse()); }

void Application::ShowUndoCompleted() { completion_.Show(Completed::Undo); }  // the values put back need a restart too

}  // namespace quorvane
