// Times opening the preview window for the largest plan (the 31 values "Use
// Windows' Default" deletes) over the real registry, from the call to the
// window painted. Runs under Wine on a display; other programs on the same
// machine move the figures a lot, so run it more than once.
// Usage: preview_window_timing [openings]
#include "core/express_plan.h"
#include "optimizer/preview_dialog.h"
#include "platform/win32_registry_store.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace quorvane;

class Silent final : public UserMessages, public SaveAsDialog {
public:
    int Show(HWND, const std::string&, const std::string&, UINT) override { return IDOK; }
    std::string Ask(HWND, const SaveAsRequest&, long& error) override
    {
        error = 0;
        return "";
    }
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
    std::vector<double> times;
    for (int i = 0; i < openings; ++i) {
        LARGE_INTEGER start, shown;
        QueryPerformanceCounter(&start);
        preview.ShowPlan(nullptr, plan);
        UpdateWindow(preview.Handle());
        QueryPerformanceCounter(&shown);
        times.push_back(Milliseconds(start, shown));
        preview.OnCloseClicked();
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
    // The first opening also loads the list view and registers window classes.
    const double first = times.front();
    std::sort(times.begin(), times.end());
    std::printf("Preview window, %u values, %d openings: first %.1f ms; fastest %.1f, median %.1f, "
                "90th percentile %.1f ms\n",
                static_cast<unsigned>(plan.size()), openings, first, times.front(), times[times.size() / 2],
                times[times.size() * 9 / 10]);
    return 0;
}
