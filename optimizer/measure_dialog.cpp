#include "optimizer/measure_dialog.h"

#include "assets/resource.h"
#include "core/number_text.h"
#include "core/save_preview.h"
#include "optimizer/optimizer_ids.h"
#include "ui/controls.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace quorvane {

namespace {

using namespace measure;

constexpr int kClientWidth = 6000;  // twips
constexpr int kClientHeight = 4740;
constexpr int kBoxLeft = 2400;

// Rows in Tab order; each label comes just before its box, so that its
// letter moves there.
constexpr ControlRow kMeasureControls[] = {
    {kHostLabel, Kind::Label, "&Host:", 120, 180, 2175, 255, 0, kDarkBlue, kMnemonic},
    {kHostBox, Kind::TextBox, "", kBoxLeft, 120, 2295, 285, 0, kNavy, kGroupStart},
    {kStartButton, Kind::Button, "&Start", 4800, 105, 1080, 345, 0, kSystemText, kGroupStart},
    {kProgress, Kind::ProgressBar, "", 120, 600, 5760, 255},
    {kStatusLine, Kind::Label, "", 120, 960, 5760, 255, 0, kDarkBlue},
    {kMtuLabel, Kind::Label, "Largest MTU:", 120, 1500, 2175, 255, 0, kDarkBlue},
    {kMtuBox, Kind::TextBox, "", kBoxLeft, 1440, 1335, 285, 0, kNavy, kGroupStart | kReadOnly},
    {kRoundTripLabel, Kind::Label, "&Round trip (ms):", 120, 1920, 2175, 255, 0, kDarkBlue, kMnemonic},
    {kRoundTripBox, Kind::TextBox, "", kBoxLeft, 1860, 1335, 285, 0, kNavy, kGroupStart | kDigitsOnly},
    {kSpeedLabel, Kind::Label, "Line s&peed (kbit/s):", 120, 2340, 2175, 255, 0, kDarkBlue, kMnemonic},
    {kSpeedBox, Kind::TextBox, "", kBoxLeft, 2280, 1335, 285, 0, kNavy, kGroupStart | kDigitsOnly},
    {kWindowLabel, Kind::Label, "Receive window:", 120, 2760, 2175, 255, 0, kDarkBlue},
    {kWindowBox, Kind::TextBox, "", kBoxLeft, 2700, 1335, 285, 0, kNavy, kGroupStart | kReadOnly},
    {kLimitLine, Kind::Label, "", 120, 3060, 5760, 495, 0, kDarkBlue},
    {kTargetLine, Kind::Label, "", 120, 3600, 5760, 495, 0, kDarkBlue},
    {kUseButton, Kind::Button, "&Use These Values", 2640, 4245, 2040, 375, 0, kSystemText, kGroupStart},
    {kCloseButton, Kind::Button, "Close", 4800, 4245, 1080, 375, 0, kSystemText, kGroupStart},
};

constexpr char kStartCaption[] = "&Start";
constexpr char kStopCaption[] = "S&top";
constexpr char kReadyStatus[] = "Enter a host name or a dotted address, then press Start.";

// The number boxes, in the order of LineBox.
constexpr int kLineBoxIds[] = {kRoundTripBox, kSpeedBox};

// From the worker; wParam is the measurement's number.
constexpr UINT kProgressMessage = WM_APP + 0x60;  // lParam: packet size, requests so far
constexpr UINT kFinishedMessage = WM_APP + 0x61;

// How long the program's end waits for the workers still running: the
// longest request, twice.
constexpr DWORD kWorkerPatienceMs = 2 * kLongestWaitMs;

// What the progress bar counts up to: a clean path's requests.
constexpr int kProgressSteps = 20;

}  // namespace

// One measurement, shared by the window and its worker; the last of the two
// to let go deletes it, so a window that closes never waits for a request.
struct MeasureJob final : SearchObserver {
    std::atomic<int> holders{2};
    std::atomic<bool> stop{false};
    HWND window = nullptr;
    unsigned generation = 0;
    std::string host;
    std::shared_ptr<EchoLine> line;  // kept while the worker may be inside it
    // Written by the worker before it sets `finished` and posts kFinishedMessage.
    std::atomic<bool> finished{false};
    bool hostFound = false;
    bool echoOpened = false;
    SearchResult result;

    void Release()
    {
        if (holders.fetch_sub(1) == 1) delete this;
    }

    bool Trying(SearchStage, int packetBytes, int requestsSoFar) override
    {
        if (stop) return true;
        PostMessageA(window, kProgressMessage, generation, MAKELPARAM(packetBytes, requestsSoFar));
        return false;
    }

    void Run()
    {
        const auto address = line->Resolve(host);
        if (stop) return;
        hostFound = address.has_value();
        if (hostFound) {
            if (const auto sender = line->Open(*address)) {
                echoOpened = true;
                result = FindLargestMtu(*sender, *this);
            }
        }
        finished.store(true, std::memory_order_release);
        if (!stop) PostMessageA(window, kFinishedMessage, generation, 0);
    }

    static DWORD WINAPI Work(void* parameter)
    {
        auto* job = static_cast<MeasureJob*>(parameter);
        job->Run();
        job->Release();
        return 0;
    }
};

MeasureDialog::MeasureDialog(MessageBoxes& messages) : DialogWindow({&keys_, &modal_}), messages_(messages) {}

MeasureDialog::~MeasureDialog()
{
    // Every worker still inside a request finishes on its own; the program
    // waits for them that long rather than end under them. One inside a
    // longer name lookup keeps the libraries it is in: they are not freed.
    const DWORD start = GetTickCount();
    for (const KernelHandle& worker : workers_) {
        const DWORD waited = GetTickCount() - start;
        if (waited >= kWorkerPatienceMs) break;
        WaitForSingleObject(worker.Get(), kWorkerPatienceMs - waited);
    }
}

void MeasureDialog::Show(HWND owner, MeasureHost& host, EchoService& echo)
{
    if (!Open()) {
        host_ = &host;
        echo_ = &echo;
        largestMtu_.reset();
    }
    ShowModalOver({kCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU, kClientWidth, kClientHeight, IDI_QUORVANE},
                  {owner, kHostBox});
}

void MeasureDialog::OnCreate()
{
    Build(Handle(), kMeasureControls);
    SetDefaultButton(kStartButton);
    SendMessageA(Item(kProgress), PBM_SETRANGE, 0, MAKELPARAM(0, kProgressSteps));
    SetStatus(kReadyStatus);
    UpdateReceiveWindow();
    Control(Item(kTargetLine)).SetText(host_->MtuTarget());
}

// A box the message is about gets the focus with its text selected, as the
// Advanced tab's refused boxes do.
void MeasureDialog::Tell(const std::string& text, int box)
{
    messages_.Show(Handle(), text, kCaption, MB_OK | MB_ICONEXCLAMATION);
    if (!box || !Open()) return;
    FocusAfterMessage(Item(box));
    Edit(Item(box)).SelectAll();
}

void MeasureDialog::SetStatus(const std::string& text) { Control(Item(kStatusLine)).SetText(text); }

void MeasureDialog::OnStartClicked()
{
    if (Measuring()) StopMeasuring("Stopped.");
    else StartMeasuring();
}

void MeasureDialog::StartMeasuring()
{
    const std::string host = Control(Item(kHostBox)).Text();
    if (const auto refusal = HostRefusal(host)) {
        Tell(*refusal, kHostBox);
        return;
    }
    // The libraries load here, on first need, not at start-up.
    std::string problem;
    std::shared_ptr<EchoLine> line = echo_->Prepare(problem);
    if (!line) {
        Tell(problem);
        return;
    }
    auto* job = new MeasureJob;
    job->window = Handle();
    job->generation = ++generation_;
    job->host = host;
    job->line = std::move(line);
    DWORD threadId = 0;
    KernelHandle worker(CreateThread(nullptr, 0, &MeasureJob::Work, job, 0, &threadId));
    if (!worker) {
        delete job;
        Tell("The measurement could not be started: no thread could be made.");
        return;
    }
    // Those that have ended are let go.
    std::erase_if(workers_,
                  [](const KernelHandle& held) { return WaitForSingleObject(held.Get(), 0) == WAIT_OBJECT_0; });
    workers_.push_back(std::move(worker));
    job_ = job;
    Control(Item(kStartButton)).SetText(kStopCaption);
    ClearResults();
    SetStatus("Looking up " + QuotedUserText(host) + "...");
}

// The worker is told and let go; it sends no more after the request it is
// in, and nothing it posts is taken any more.
void MeasureDialog::StopMeasuring(const std::string& status)
{
    if (!job_) return;
    job_->stop = true;
    job_->Release();
    job_ = nullptr;
    Control(Item(kStartButton)).SetText(kStartCaption);
    SetStatus(status);
}

void MeasureDialog::OnProgress(WPARAM wParam, LPARAM lParam)
{
    if (!job_ || wParam != job_->generation) return;
    const int size = LOWORD(lParam), requests = HIWORD(lParam);
    SendMessageA(Item(kProgress), PBM_SETPOS, static_cast<WPARAM>(std::min(requests, kProgressSteps - 1)), 0);
    const std::string request = " (request " + std::to_string(requests + 1) + ")";
    if (requests < kSmallRequests) SetStatus("Measuring the round trip with small packets" + request + "...");
    else SetStatus("Trying packets of " + std::to_string(size) + " bytes" + request + "...");
}

void MeasureDialog::OnFinished()
{
    const MeasureJob& job = *job_;
    const std::string host = QuotedUserText(job.host);
    if (!job.hostFound) {
        StopMeasuring("The host was not found.");
        Tell("The host " + host + " could not be found. Check the name, or enter a dotted address.", kHostBox);
        return;
    }
    if (!job.echoOpened) {
        StopMeasuring("Echo requests could not be sent.");
        Tell("Echo requests could not be sent: the system gave no echo handle.");
        return;
    }
    const SearchResult result = job.result;
    switch (result.outcome) {
    case SearchOutcome::Found: break;
    case SearchOutcome::Stopped: StopMeasuring("Stopped."); return;
    case SearchOutcome::NotAnswering:
        StopMeasuring("The host did not answer.");
        Tell("The host " + host +
             (result.lastFailure == EchoStatus::Unreachable ? " cannot be reached." : " does not answer echo requests.") +
             " Try another host, such as your provider's gateway.");
        return;
    case SearchOutcome::Fragments:
        StopMeasuring("The path fragments large packets.");
        Tell("The path to " + host +
             " refused a large packet once and then let it through in pieces, so its largest MTU cannot be "
             "measured. Try another host.");
        return;
    }
    StopMeasuring("Done after " + std::to_string(result.requests) + " requests.");
    SendMessageA(Item(kProgress), PBM_SETPOS, kProgressSteps, 0);
    largestMtu_ = result.largestMtu;
    Control(Item(kMtuBox)).SetText(std::to_string(result.largestMtu));
    Control(Item(kRoundTripBox)).SetText(std::to_string(result.roundTripMs));
    UpdateReceiveWindow();
}

// The results of the last measurement go before a new one starts, so that
// a stopped or failed one leaves none that look current.
void MeasureDialog::ClearResults()
{
    largestMtu_.reset();
    SendMessageA(Item(kProgress), PBM_SETPOS, 0, 0);
    Control(Item(kMtuBox)).SetText("");
    Control(Item(kRoundTripBox)).SetText("");
    UpdateReceiveWindow();
}

std::optional<std::uint32_t> MeasureDialog::BoxNumber(LineBox box) const
{
    return LineBoxNumber(box, Control(Item(kLineBoxIds[static_cast<int>(box)])).Text());
}

std::optional<MeasuredLine> MeasureDialog::Line() const
{
    const auto speed = BoxNumber(LineBox::Speed);
    const auto roundTrip = BoxNumber(LineBox::RoundTrip);
    const auto mss = largestMtu_ ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(MssOfMtu(*largestMtu_)))
                                 : DigitsInRange(host_->AdvancedMss(), 1, kLargestMss);
    if (!speed || !roundTrip || !mss) return std::nullopt;
    return MeasuredLine{*speed, *roundTrip, *mss};
}

std::optional<LineWindow> MeasureDialog::ReceiveWindow() const
{
    const auto line = Line();
    if (!line) return std::nullopt;
    return ReceiveWindowForLine(line->kbitPerSecond, line->roundTripMs, line->mss, host_->ChosenPlatform());
}

// The first number box that holds what it cannot take is named and gets the
// focus; true when there is none. The speed first: a measurement fills the
// round trip, only the user the speed.
bool MeasureDialog::NumbersTaken()
{
    for (const LineBox box : {LineBox::Speed, LineBox::RoundTrip})
        if (!BoxNumber(box)) {
            RefuseBox(box);
            return false;
        }
    return true;
}

// Enter in a number box works the window out again and says what is wrong
// with the box; it never starts a measurement over the number just typed.
void MeasureDialog::OnNumberEntered(LineBox box)
{
    UpdateReceiveWindow();
    if (!BoxNumber(box)) RefuseBox(box);
}

void MeasureDialog::RefuseBox(LineBox box) { Tell(LineBoxRefusal(box), kLineBoxIds[static_cast<int>(box)]); }

void MeasureDialog::UpdateReceiveWindow()
{
    if (!Open() || !host_) return;
    const auto window = ReceiveWindow();
    Control(Item(kWindowBox)).SetText(window ? std::to_string(window->bytes) : std::string());
    Control(Item(kLimitLine)).SetText(window ? WindowLimitText(*window) : std::string());
}

void MeasureDialog::OnUseClicked()
{
    if (!NumbersTaken()) return;
    const auto line = Line();
    const auto window = ReceiveWindow();
    if (!line || !window) {
        Tell("The Advanced tab's MSS is not a whole number from 1 to 65535; measure the line or set the MTU "
             "there first.");
        return;
    }
    const auto mtu = largestMtu_;
    MeasureHost* host = host_;
    OnCloseClicked();
    host->UseMeasuredValues(mtu, window->bytes, *line);
}

void MeasureDialog::OnCloseClicked()
{
    StopMeasuring("Stopped.");
    Close();
}

void MeasureDialog::OnDestroy() { StopMeasuring("Stopped."); }

bool MeasureDialog::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& /*result*/)
{
    if (window != Handle()) return false;
    if (message == kProgressMessage) {
        OnProgress(wParam, lParam);
        return true;
    }
    if (message == kFinishedMessage) {
        if (job_ && wParam == job_->generation && job_->finished.load(std::memory_order_acquire)) OnFinished();
        return true;
    }
    return false;
}

void MeasureDialog::OnCommand(int id, int code)
{
    if ((id == kSpeedBox || id == kRoundTripBox) && code == EN_CHANGE) {
        UpdateReceiveWindow();
        return;
    }
    // Enter starts a measurement only from the host box; elsewhere, with no
    // default button, it comes as IDOK.
    if (code == EN_SETFOCUS) {
        SetDefaultButton(id == kHostBox ? kStartButton : 0);
        return;
    }
    if (code != BN_CLICKED) return;
    switch (id) {
    case IDOK: {
        HWND focus = GetFocus();
        if (focus == Item(kRoundTripBox)) OnNumberEntered(LineBox::RoundTrip);
        else if (focus == Item(kSpeedBox)) OnNumberEntered(LineBox::Speed);
        break;
    }
    case kStartButton: OnStartClicked(); break;
    case kUseButton: OnUseClicked(); break;
    case kCloseButton:
    case IDCANCEL: OnCloseClicked(); break;  // Esc and the close box
    }
}

}  // namespace quorvane
