// Stand-ins for the rest of the program around the optimizer dialog.
#pragma once

#include "optimizer/optimizer_dialog.h"
#include "tests/win/recording_messages.h"

#include <windows.h>

#include <string>
#include <vector>

namespace quorvane::test {

class FakeHost final : public OptimizerHost {
public:
    int unloaded = 0;
    int completions = 0;
    int sysInfo = 0;
    struct Started {
        std::string fileName, arguments;
        int show;
    };
    std::vector<Started> started;
    long startResult = 0;
    int strip = 1;  // the tab to open on

    int VisibleStrip() override { return strip; }
    void OptimizerClosed() override { ++unloaded; }
    void ShowCompletion() override { ++completions; }
    void StartSysInfo(HWND) override { ++sysInfo; }
    long StartSystemProgram(const std::string& fileName, const std::string& arguments, int show) override
    {
        started.push_back({fileName, arguments, show});
        return startResult;
    }
};

}  // namespace quorvane::test
