// The program's start: with arguments, one job without the windows; else one
// copy at a time, then the application until its main window is gone.
#include "platform/files.h"
#include "platform/os.h"
#include "platform/shell_services.h"
#include "platform/win32_registry_store.h"
#include "shell/application.h"
#include "shell/shell_ids.h"
#include "shell/unattended.h"
#include "ui/messages.h"

#include <windows.h>

#include <commctrl.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    using namespace quorvane;
    // A running copy is left alone: the single instance is the windows' rule.
    if (const auto words = CommandLineWords(commandLine ? commandLine : ""); !words.empty()) {
        Win32RegistryStore registry;
        SystemMessageBoxes messages;
        SystemUnattendedHost host(registry, messages);
        return static_cast<int>(RunUnattended(ReadCommandRequest(words), host));
    }

    SingleInstance instance(shell::kInstanceName);
    if (!instance.First()) {
        BringRunningInstanceForward(shell::kMainWindowClass, RegisterWindowMessageA(shell::kShowMainWindowMessage),
                                    5000);
        return 0;
    }

    // Windows 95 without a newer comctl32 lacks the Ex form; look it up.
    InitCommonControls();
    using InitEx = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    if (auto initEx = SystemFunction<InitEx>("comctl32.dll", "InitCommonControlsEx")) {
        const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS |
                                                                     ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
        initEx(&controls);
    }

    Win32RegistryStore registry;
    SystemMessageBoxes messages;
    ShellPageOpener pages;
    ShellNotificationArea notificationArea;
    WindowsRestart restart;
    Win32ProgramStarter programs;
    CommonSaveAsDialog saveAs;
    Application application({registry, messages, pages, notificationArea, restart, programs, saveAs});
    application.Start();
    application.Run();
    return 0;
}
