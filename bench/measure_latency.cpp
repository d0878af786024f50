// How quickly "Measure Connection" answers a message while its worker
// searches: another thread sends the window a message every 10 ms and times
// the answer, first with the window idle, then while a measurement runs on a
// simulated line whose requests keep the worker busy (20 ms of computing
// each, on a black-hole path, so the searches run back to back). Runs under
// Wine on a display. Usage: measure_latency [samples]
#include "optimizer/measure_dialog.h"
#include "optimizer/optimizer_ids.h"
#include "ui/message_loop.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace quorvane;

double Milliseconds(LONGLONG ticks)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

class BusyLine final : public EchoService, public EchoLine {
public:
    std::shared_ptr<EchoLine> Prepare(std::string&) override
    {
        return std::shared_ptr<EchoLine>(std::shared_ptr<void>(), this);
    }
    std::optional<std::uint32_t> Resolve(const std::string&) override { return 0x0100007f; }
    std::unique_ptr<EchoSender> Open(std::uint32_t) override { return std::make_unique<Sender>(); }

private:
    class Sender final : public EchoSender {
    public:
        EchoReply Send(int packetBytes, std::uint32_t) override
        {
            LARGE_INTEGER start, now;
            QueryPerformanceCounter(&start);
            do QueryPerformanceCounter(&now);
            while (Milliseconds(now.QuadPart - start.QuadPart) < 20);
            return packetBytes > 576 ? EchoReply{EchoStatus::TimedOut} : EchoReply{EchoStatus::Reply, 20};
        }
    };
};

class Host final : public MeasureHost, public MessageBoxes {
public:
    std::optional<WindowsPlatform> ChosenPlatform() override { return WindowsPlatform::WindowsXP; }
    std::string AdvancedMss() override { return "1460"; }
    void UseMeasuredValues(std::optional<int>, std::uint32_t, const MeasuredLine&) override {}
    std::string MtuTarget() override { return {}; }
    int Show(HWND, const std::string&, const std::string&, UINT) override { return IDOK; }
};

struct Probe {
    HWND window;
    int samples;
    std::vector<double> times;
    std::atomic<bool> done{false};
};

DWORD WINAPI SendMessages(void* parameter)
{
    auto* probe = static_cast<Probe*>(parameter);
    for (int i = 0; i < probe->samples; ++i) {
        LARGE_INTEGER start, answered;
        QueryPerformanceCounter(&start);
        DWORD_PTR result = 0;
        SendMessageTimeoutA(probe->window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
        QueryPerformanceCounter(&answered);
        probe->times.push_back(Milliseconds(answered.QuadPart - start.QuadPart));
        Sleep(10);
    }
    probe->done = true;
    return 0;
}

// Sends `samples` messages from another thread while this one runs the
// window's messages; with `measuring`, a search is always under way.
std::vector<double> Latencies(MeasureDialog& window, int samples, bool measuring, int& searches)
{
    Probe probe{window.Handle(), samples, {}};
    HANDLE sender = CreateThread(nullptr, 0, SendMessages, &probe, 0, nullptr);
    while (!probe.done) {
        if (measuring && !window.Measuring()) {
            SendMessageA(window.Item(measure::kStartButton), BM_CLICK, 0, 0);
            ++searches;
        }
        ProcessPendingMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    WaitForSingleObject(sender, INFINITE);
    CloseHandle(sender);
    std::sort(probe.times.begin(), probe.times.end());
    return probe.times;
}

void Report(const char* name, const std::vector<double>& times)
{
    std::printf("%-38s %zu messages: median %6.3f ms, 99th percentile %6.3f ms, slowest %6.3f ms\n", name,
                times.size(), times[times.size() / 2], times[times.size() * 99 / 100], times.back());
}

}  // namespace

int main(int argc, char** argv)
{
    const int samples = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    InitCommonControls();
    Host host;
    BusyLine line;
    MeasureDialog window(host);
    window.Show(nullptr, host, line);
    SetWindowTextA(window.Item(measure::kHostBox), "line.test");
    int searches = 0;
    Report("Measure window, idle", Latencies(window, samples, false, searches));
    Report("Measure window, while measuring", Latencies(window, samples, true, searches));
    std::printf("(%d searches of a 576-byte black-hole path ran meanwhile)\n", searches);
    window.OnCloseClicked();
    return 0;
}
