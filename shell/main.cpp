// Start-up. Until the main window exists the program opens straight into the
// optimizer dialog, and closing that dialog ends the program.
#include "info/sys_info.h"
#include "optimizer/optimizer_dialog.h"
#include "platform/os.h"
#include "platform/win32_registry_store.h"
#include "ui/message_loop.h"
#include "ui/messages.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>

namespace {

using namespace quorvane;

// Stands in for the main window and the completion dialog; every choice it
// makes for them lives here.
class StandaloneHost final : public OptimizerHost {
public:
    explicit StandaloneHost(UserMessages& messages) : messages_(messages) {}

    int VisibleStrip() override { return 1; }
    void OptimizerClosed() override {}
    void ShowCompletion() override
    {
        messages_.Show(nullptr,
                       "Your new settings have been saved.\r\n\r\n"
                       "For the new settings to take effect you must restart your computer.",
                       "Optimization Complete", MB_OK | MB_ICONINFORMATION);
    }
    void StartSysInfo(HWND owner) override { quorvane::StartSysInfo(messages_, owner); }
    long StartSystemProgram(const std::string& fileName, const std::string& arguments, int showCommand) override
    {
        return quorvane::StartSystemProgram(fileName, arguments, showCommand);
    }

private:
    UserMessages& messages_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // Windows 95 without a newer comctl32 lacks the Ex form; look it up.
    InitCommonControls();
    using InitEx = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    if (auto initEx = reinterpret_cast<InitEx>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("comctl32.dll"), "InitCommonControlsEx")))) {
        const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
        initEx(&controls);
    }

    Win32RegistryStore registry;
    MessageBoxes messages;
    StandaloneHost host(messages);
    OptimizerDialog optimizer(registry, host, messages);
    optimizer.Show();
    // The completion message runs inside the save's click, so the loop ends
    // only once it is dismissed.
    RunMessageLoop([&] { return !optimizer.Open(); });
    return 0;
}

// The default handler demangles type names for a console nobody sees, and
// that code would be a tenth of the program.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
