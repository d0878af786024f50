// Stand-ins for the rest of the program around the optimizer dialog.
#pragma once

#include "optimizer/optimizer_dialog.h"
#include "platform/files.h"
#include "platform/icmp_echo.h"
#include "tests/win/recording_messages.h"

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

namespace quorvane::test {

// A line simulated inside the test: no packet leaves the process. Requests
// of at most `mtu` bytes are answered (after `delayMs`), larger ones are
// "too big". Read from the test while a worker uses it, which it outlives.
class FakeEcho final : public EchoService, public EchoLine {
public:
    static constexpr char kKnownHost[] = "line.test";
    std::string problem;  // what Prepare says; empty: the line is there
    int mtu = 1400;
    std::uint32_t roundTripMs = 30;
    std::atomic<DWORD> delayMs{0};
    std::atomic<DWORD> lookupMs{0};  // how long a name lookup takes
    std::atomic<int> sent{0};
    std::atomic<int> openSenders{0};  // none once every worker has ended
    std::atomic<int> lookups{0};      // under way

    std::shared_ptr<EchoLine> Prepare(std::string& why) override
    {
        why = problem;
        // Not owned: the test keeps the line.
        return problem.empty() ? std::shared_ptr<EchoLine>(std::shared_ptr<void>(), this) : nullptr;
    }
    std::optional<std::uint32_t> Resolve(const std::string& host) override
    {
        ++lookups;
        if (lookupMs) Sleep(lookupMs);
        --lookups;
        if (host == kKnownHost) return 0x0100007f;
        return std::nullopt;
    }
    std::unique_ptr<EchoSender> Open(std::uint32_t) override { return std::make_unique<Sender>(*this); }

private:
    class Sender final : public EchoSender {
    public:
        explicit Sender(FakeEcho& line) : line_(line) { ++line_.openSenders; }
        ~Sender() override { --line_.openSenders; }
        EchoReply Send(int packetBytes, std::uint32_t) override
        {
            ++line_.sent;
            if (line_.delayMs) Sleep(line_.delayMs);
            if (packetBytes > line_.mtu) return {EchoStatus::TooBig};
            return {EchoStatus::Reply, line_.roundTripMs};
        }

    private:
        FakeEcho& line_;
    };
};

class FakeHost final : public OptimizerHost {
public:
    // The records of the saves go into the store the saves write.
    explicit FakeHost(RegistryStore& store) : history(store) {}
    FakeEcho echo;
    int unloaded = 0;
    int completions = 0;
    int sysInfo = 0;
    struct Started {
        std::string fileName, arguments;
        int show;
    };
    std::vector<Started> started;
    long startResult = 0;
    OptimizerPanel panel = OptimizerPanel::Express;  // the tab to open on
    struct Previewed {
        HWND owner;
        std::vector<RegistryOperation> plan;
    };
    std::vector<Previewed> previewed;
    UndoHistory history;

    OptimizerPanel OpeningPanel() override { return panel; }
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
    EchoService& Echo() override { return echo; }
    std::vector<ProgramCommand> commands;  // what the system menu offers
    std::vector<int> ran;
    std::vector<ProgramCommand> ProgramCommands() override { return commands; }
    void RunProgramCommand(int id) override { ran.push_back(id); }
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
