#include "shell/application.h"

#include "info/sys_info.h"
#include "shell/tray_rules.h"
#include "ui/message_loop.h"

namespace quorvane {

Application::Application(SystemServices services)
    : services_(services),
      main_(*this, services.pages, services.notificationArea),
      optimizer_(services.registry, *this, services.messages),
      completion_(*this, services.restart, services.messages),
      about_(*this, services.messages, services.programs, services.pages),
      preview_(services.registry, services.messages, services.saveAs),
      currentSettings_(services.registry, services.messages, services.saveAs)
{
    main_.Tray().SetMenuHost(this);
}

void Application::Start(double splashSeconds)
{
    splash_.Load();
    main_.Load(splash_.VersionText());
    splash_.Show();
    SplashWindow::Pause(splashSeconds);
    splash_.Close();
    main_.Show();
}

void Application::Run()
{
    RunMessageLoop([this] { return !main_.Open(); });
}

int Application::VisibleStrip() { return main_.VisibleStrip(); }

void Application::OptimizerClosed() { main_.Show(); }

void Application::ShowCompletion() { completion_.Show(); }

void Application::StartSysInfo(HWND owner) { quorvane::StartSysInfo(services_.messages, owner, services_.programs); }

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

void Application::OpenOptimizer() { optimizer_.Show(); }

void Application::ShowAbout() { about_.Show(main_.Handle()); }

void Application::MainWindowUnloading()
{
    preview_.OnCloseClicked();
    currentSettings_.OnCloseClicked();
    optimizer_.Close();
    about_.Close();
    completion_.Close();
    splash_.Close();
}

void Application::ExitProgram() { main_.Unload(kClosedByProgram); }

void Application::ShowMainWindow() { main_.Show(); }

std::string Application::VersionLabelText() { return main_.VersionText(); }

// Over the window the user is working in, which it keeps disabled meanwhile.
void Application::ShowCurrentSettings()
{
    HWND owner = preview_.Open() ? preview_.Handle() : optimizer_.Open() ? optimizer_.Handle() : main_.Handle();
    currentSettings_.ShowCurrentSettings(owner, optimizer_.ChosenPlatform());
}

bool Application::CanUndoLastSave() { return saveHistory_.CanUndo(); }

void Application::UndoLastSave()
{
    const SaveReport report = saveHistory_.UndoLast(services_.registry);
    if (!report.Succeeded()) {
        ShowSaveFailure(services_.messages, nullptr, report);
        return;
    }
    completion_.Show(Completed::Undo);  // the values put back take effect after a restart too
}

}  // namespace quorvane
