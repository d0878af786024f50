// Start-up under Wine: the time from starting quorvane.exe until its splash
// is on screen, against a minimal Win32 program showing a window of the same
// size. Usage: startup_benchmark [runs]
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
    std::vector<double> quorvane, minimal;
    for (int i = 0; i < runs; ++i) {
        quorvane.push_back(TimeToWindow(Beside("quorvane.exe"), quorvane::shell::kSplashWindowClass,
                                        quorvane::shell::kMainWindowClass));
        minimal.push_back(TimeToWindow(Beside("minimal_window.exe"), "MinimalSplash", "MinimalSplash"));
    }
    const double q = Median(quorvane), m = Median(minimal);
    std::printf("start to first window, median of %d runs under Wine:\n", runs);
    std::printf("  quorvane.exe splash   %8.1f ms\n", q);
    std::printf("  minimal Win32 window  %8.1f ms\n", m);
    std::printf("  ratio                 %8.2f\n", q / m);
    return q < 0 || m < 0;
}
