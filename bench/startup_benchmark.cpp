// Start-up under Wine: the time from starting quorvane.exe until its splash
// is on screen, against a minimal Win32 program showing a window of the same
// size.
// Usage: startup_benchmark [runs [program.exe ...]]
//   The programs (beside this one; quorvane.exe by default) and the minimal
//   one take turns, so that builds of quorvane.exe can be compared fairly.
#include "shell/shell_ids.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Beside(const char* name)
{
    char path[MAX_PATH] = {};
    std::string own(path, GetModuleFileNameA(nullptr, path, sizeof path));
    return own.substr(0, own.find_last_of('\\') + 1) + name;
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

// Milliseconds until a visible window of `className` appears; the program is
// then asked to end (`closeClass` is the window that ends it).
double TimeToWindow(const std::string& program, const char* className, const char* closeClass)
{
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    LARGE_INTEGER start, shown;
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    for (;;) {
        HWND window = FindWindowA(className, nullptr);
        if (window && IsWindowVisible(window)) break;
        if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) return -1;
    }
    QueryPerformanceCounter(&shown);
    // Let it finish starting, then end it the ordinary way.
    HWND closer = nullptr;
    for (int i = 0; i < 1000 && !closer; ++i, Sleep(10)) closer = FindWindowA(closeClass, nullptr);
    if (closer) PostMessageA(closer, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return Seconds(start, shown) * 1000;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<std::string> programs(argv + std::min(argc, 2), argv + argc);
    if (programs.empty()) programs.push_back("quorvane.exe");
    std::vector<double> minimal;
    std::vector<std::vector<double>> starts(programs.size());
    for (int i = 0; i < runs; ++i) {
        minimal.push_back(TimeToWindow(Beside("minimal_window.exe"), "MinimalSplash", "MinimalSplash"));
        for (std::size_t p = 0; p < programs.size(); ++p)
            starts[p].push_back(TimeToWindow(Beside(programs[p].c_str()), quorvane::shell::kSplashWindowClass,
                                             quorvane::shell::kMainWindowClass));
    }
    const double m = Median(minimal);
    std::printf("start to first window, median of %d runs under Wine:\n", runs);
    bool failed = m < 0;
    for (std::size_t p = 0; p < programs.size(); ++p) {
        const double q = Median(starts[p]);
        std::printf("  %-22s %8.1f ms  ratio %5.2f\n", (programs[p] + " splash").c_str(), q, q / m);
        failed = failed || q < 0;
    }
    std::printf("  %-22s %8.1f ms\n", "minimal Win32 window", m);
    return failed;
}
