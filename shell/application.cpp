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
      about_(*this, services.messages, services.programs, services.pages)
{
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

void Application::OpenOptimizer() { optimizer_.Show(); }

void Application::ShowAbout() { about_.Show(main_.Handle()); }

void Application::MainWindowUnloading()
{
    optimizer_.Close();
    about_.Close();
    completion_.Close();
    splash_.Close();
}

void Application::ExitProgram() { main_.Unload(kClosedByProgram); }

void Application::ShowMainWindow() { main_.Show(); }

std::string Application::VersionLabelText() { return main_.VersionText(); }

}  // namespace quorvane
