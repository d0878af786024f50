// The "Connection Optimizer" dialog: tab strip, version list, Express and
// Advanced tabs.
#pragma once

#include "core/express_plan.h"
#include "core/registry.h"
#include "core/save_flow.h"
#include "core/undo_history.h"
#include "optimizer/advanced_panel.h"
#include "optimizer/optimizer_ids.h"
#include "optimizer/measure_dialog.h"
#include "optimizer/preview_dialog.h"
#include "ui/dialog_window.h"
#include "ui/messages.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// A command of the program's own (one of its tray menu's) that the
// optimizer offers on its system menu too, for whoever cannot reach the tray.
struct ProgramCommand {
    int id;
    std::string caption;
    bool enabled;
};

// What the dialog needs from the rest of the program.
class OptimizerHost {
public:
    virtual ~OptimizerHost() = default;
    virtual OptimizerPanel OpeningPanel() = 0;
    virtual void OptimizerClosed() = 0;  // the main window comes back
    virtual void ShowCompletion() = 0;   // after a save that fully succeeded
    virtual void StartSysInfo(HWND owner) = 0;
    // Starts a program of the system folder; returns a Windows error code.
    virtual long StartSystemProgram(const std::string& fileName, const std::string& arguments, int showCommand) = 0;
    // Opens the preview of `plan` over `owner`, which stays disabled until it
    // closes; the preview offers to export the plan as `exporting` says.
    virtual void PreviewPlan(HWND owner, const std::vector<RegistryOperation>& plan, const PlanExport& exporting) = 0;
    // Where every save keeps what it is about to change, for "Undo Last Save".
    virtual UndoHistory& SaveHistory() = 0;
    // What "Measure Connection" sends its echo requests through.
    virtual EchoService& Echo() = 0;
    // The program's commands, in menu order, each enabled as it is now.
    virtual std::vector<ProgramCommand> ProgramCommands() = 0;
    virtual void RunProgramCommand(int id) = 0;
};

inline constexpr char kSystemPropertiesProgram[] = "rundll32.exe";
inline constexpr char kSystemPropertiesArguments[] = "shell32.dll,Control_RunDLL sysdm.cpl,,0";

// The one message box of a save or an undo that could not be carried out in full.
void ShowSaveFailure(MessageBoxes& messages, HWND owner, const SaveReport& report);
// The one message box of a save or an undo whose record could not be written.
void ShowRecordFailure(MessageBoxes& messages, HWND owner, const RecordFailure& failure);
// After a plan, or a plan whose record could not be written: true when it
// was carried out in full, else its one message box is shown.
bool CarriedOutInFull(MessageBoxes& messages, HWND owner, const SaveResult& result);

class OptimizerDialog final : public DialogWindow, private MeasureHost {
public:
    OptimizerDialog(RegistryStore& store, OptimizerHost& host, MessageBoxes& messages);

    // Makes the dialog if it is not open, then shows and activates it.
    void Show();
    // The version chosen in the list, while the dialog is open (also what
    // "Measure Connection" asks).
    std::optional<WindowsPlatform> ChosenPlatform() override;

    void OnTabChanged();
    // Either panel's buttons: `advanced` for the Advanced panel's.
    void OnPreviewClicked(bool advanced);
    void OnSaveClicked(bool advanced);
    void OnBackClicked();
    void OnSystemPropertiesClicked();
    void OnSystemInfoClicked();
    void OnMeasureClicked();
    // One of the program's commands chosen on the system menu.
    void OnProgramCommandChosen(int id);
    // "Measure Connection", while it is open over this.
    MeasureDialog& Measure() { return measure_; }

private:
    bool PreTranslate(const MSG& message) override;
    void OnCreate() override;
    void OnCommand(int id, int code) override;
    LRESULT OnNotify(const NMHDR& header) override;
    void OnScroll(HWND control, int code) override;
    void OnMouseMove(HWND window, POINT point) override;
    void OnFocusMoved(HWND control) override;
    bool OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void OnDestroy() override;
    void AddProgramCommandsToSystemMenu();
    void UpdateProgramCommands(HMENU systemMenu);
    void SelectTab(int step);  // by keyboard, with the rules of a click
    // What the save of a panel would do with the choices made.
    SaveDecision DecideSave(bool advanced) const;
    // After a refusal: the focus in the box named, its text selected.
    void FocusRefusedBox(AdvancedBox box);
    VersionChoice ChosenVersion() const;
    std::optional<ConnectionType> ChosenConnection() const;
    PlanExport ExportOf(bool advanced) const;
    HWND Panel(OptimizerPanel panel) const;
    void ShowOnlyPanel(OptimizerPanel panel);
    // Enter presses the shown panel's default button, which the Advanced rules may change.
    void ShowPanelDefaultButton();
    // MeasureHost
    std::string AdvancedMss() override;
    std::string MtuTarget() override;
    void UseMeasuredValues(std::optional<int> mtu, std::uint32_t receiveWindow, const MeasuredLine& line) override;
    void OnVersionChanged(std::optional<WindowsPlatform> platform);

    DialogKeys keys_;
    RegistryStore& store_;
    OptimizerHost& host_;
    MessageBoxes& messages_;
    std::optional<AdvancedPanel> advanced_;  // one per opening of the dialog
    MeasureDialog measure_;
};

}  // namespace quorvane
