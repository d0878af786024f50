// Times opening the preview window for the largest plan (the 31 values "Use
// Windows' Default" deletes) over the real registry, from the call to the
// window painted; and, turn about with it, the optimizer dialog, whose
// opening the user already knows. Runs under Wine on a display. Other
// programs on the machine move both figures a lot, and alike.
// Usage: preview_window_timing [openings]
#include "core/express_plan.h"
#include "core/memory_registry_store.h"
#include "optimizer/optimizer_dialog.h"
#include "optimizer/preview_dialog.h"
#include "platform/win32_registry_store.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using namespace quorvane;

class Silent final : public MessageBoxes, public SaveAsDialog, public OptimizerHost {
public:
    int Show(HWND, const std::string&, const std::string&, UINT) override { return IDOK; }
    std::string Ask(HWND, const SaveAsRequest&, long& error) override
    {
        error = 0;
        return "";
    }
    OptimizerPanel OpeningPanel() override { return OptimizerPanel::Express; }
    void OptimizerClosed() override {}
    void ShowCompletion() override {}
    void StartSysInfo(HWND) override {}
    long StartSystemProgram(const std::string&, const std::string&, int) override { return 0; }
    void PreviewPlan(HWND, const std::vector<RegistryOperation>&) override {}
    UndoHistory& SaveHistory() override { return history; }
    EchoService& Echo() override { return echo; }
    std::vector<ProgramCommand> ProgramCommands() override { return {}; }
    void RunProgramCommand(int) override {}
    SystemEchoService echo;
    MemoryRegistryStore records;  // nothing is saved here
    UndoHistory history{records};
};

struct Timing {
    const char* name;
    std::function<HWND()> open;
    std::function<void()> close;
    std::vector<double> times;
};

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main(int argc, char** argv)
{
    const int openings = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    InitCommonControls();
    auto plan = ExpressPlan(WindowsPlatform::Windows98, ConnectionType::Restore);
    for (const auto& operation : ExpressPlan(WindowsPlatform::WindowsXP, ConnectionType::Restore))
        if (std::none_of(plan.begin(), plan.end(), [&](const RegistryOperation& known) { return known == operation; }))
            plan.push_back(operation);

    Win32RegistryStore registry;
    Silent silent;
    PreviewDialog preview(registry, silent, silent);
    OptimizerDialog optimizer(registry, silent, silent);
    Timing timings[] = {
        {"Preview window (31 values)",
         [&] {
             preview.ShowPlan(nullptr, plan);
             return preview.Handle();
         },
         [&] { preview.OnCloseClicked(); }, {}},
        {"Optimizer dialog", [&] {
             optimizer.Show();
             return optimizer.Handle();
         },
         [&] { optimizer.Close(); }, {}},
    };
    for (int i = 0; i < openings; ++i)
        for (auto& timing : timings) {
            LARGE_INTEGER start, shown;
            QueryPerformanceCounter(&start);
            UpdateWindow(timing.open());
            QueryPerformanceCounter(&shown);
            timing.times.push_back(Milliseconds(start, shown));
            timing.close();
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        }
    // The first opening also loads the controls and registers window classes.
    for (auto& timing : timings) {
        const double first = timing.times.front();
        std::sort(timing.times.begin(), timing.times.end());
        std::printf("%-28s %d openings: first %6.1f ms; fastest %5.1f, median %5.1f, 90th percentile %5.1f ms\n",
                    timing.name, openings, first, timing.times.front(), timing.times[timing.times.size() / 2],
                    timing.times[timing.times.size() * 9 / 10]);
    }
    return 0;
}
