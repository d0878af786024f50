// "Measure Connection": finds the line's largest MTU and round trip with echo
// requests on a worker thread, works out the receive window for the line's
// speed, and hands the numbers to the Advanced tab. Measuring writes nothing.
#pragma once

#include "core/platforms.h"
#include "core/receive_window.h"
#include "platform/handles.h"
#include "platform/icmp_echo.h"
#include "ui/dialog_window.h"
#include "ui/messages.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// What the window needs of the optimizer it opens over.
class MeasureHost {
public:
    virtual ~MeasureHost() = default;
    virtual std::optional<WindowsPlatform> ChosenPlatform() = 0;
    virtual std::string AdvancedMss() = 0;  // the Advanced tab's MSS box
    // `line` is what the window was worked out from.
    virtual void UseMeasuredValues(std::optional<int> mtu, std::uint32_t receiveWindow, const MeasuredLine& line) = 0;
    // Which adapters the MTU goes to on the chosen version, and their MTU now.
    virtual std::string MtuTarget() = 0;
};

struct MeasureJob;

class MeasureDialog final : public DialogWindow {
public:
    explicit MeasureDialog(MessageBoxes& messages);
    // Waits a while for the workers still running.
    ~MeasureDialog() override;

    // Modal over `owner` (the toolkit's ShowModalOver), which stays disabled
    // until this closes; the version box there cannot change meanwhile.
    void Show(HWND owner, MeasureHost& host, EchoService& echo);
    bool Measuring() const { return job_ != nullptr; }

    void OnStartClicked();  // "&Start", or "S&top" while measuring
    void OnUseClicked();
    void OnCloseClicked();

private:
    void OnCreate() override;
    bool OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void OnCommand(int id, int code) override;
    void OnDestroy() override;
    void StartMeasuring();
    void StopMeasuring(const std::string& status);
    void OnProgress(WPARAM wParam, LPARAM lParam);
    void OnFinished();
    void ClearResults();
    void UpdateReceiveWindow();
    std::optional<std::uint32_t> BoxNumber(LineBox box) const;
    std::optional<MeasuredLine> Line() const;
    std::optional<LineWindow> ReceiveWindow() const;
    bool NumbersTaken();
    void OnNumberEntered(LineBox box);
    void RefuseBox(LineBox box);
    // A message; `box`, when given, then gets the focus with its text selected.
    void Tell(const std::string& text, int box = 0);
    void SetStatus(const std::string& text);

    DialogKeys keys_;
    ModalOwner modal_;
    MessageBoxes& messages_;
    EchoService* echo_ = nullptr;
    MeasureHost* host_ = nullptr;
    MeasureJob* job_ = nullptr;     // the running measurement, shared with its worker
    unsigned generation_ = 0;       // tells a stopped measurement's late messages apart
    std::vector<KernelHandle> workers_;  // not known to have ended; waited for, briefly, when the program ends
    std::optional<int> largestMtu_;  // of the last search that ended
};

}  // namespace quorvane
