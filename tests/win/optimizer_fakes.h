// Stand-ins for the rest of the program around the optimizer dialog.
#pragma once

#include "optimizer/optimizer_dialog.h"
#include "platform/files.h"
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
    struct Previewed {
        HWND owner;
        std::vector<RegistryOperation> plan;
    };
    std::vector<Previewed> previewed;
    UndoHistory history;

    int VisibleStrip() override { return strip; }
    void OptimizerClosed() override { ++unloaded; }
    void ShowCompletion() override { ++completions; }
    void StartSysInfo(HWND) override { ++sysInfo; }
    long StartSystemProgram(const std::string& fileName, const std::string& arguments, int show) override
    {
        started.push_back({fileName, arguments, show});
        return startResult;
    }
    void PreviewPlan(HWND owner, const std::vector<RegistryOperation>& plan) override
    {
        previewed.push_back({owner, plan});
    }
    UndoHistory& SaveHistory() override { return history; }
};

// Answers the Save As dialog with a path chosen beforehand, and remembers what it was asked.
class FakeSaveAs final : public SaveAsDialog {
public:
    std::string answer;  // "" as if the user cancelled
    long error = 0;
    std::vector<SaveAsRequest> asked;
    std::string Ask(HWND, const SaveAsRequest& request, long& failure) override
    {
        asked.push_back(request);
        failure = error;
        return answer;
    }
};

}  // namespace quorvane::test
