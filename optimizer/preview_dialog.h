// "Preview Changes": what a save with the current choices would change,
// value by value, and "Current Settings": every value the saves for one
// version of Windows may change, as it is now. Both write nothing unless the
// user backs the values up to a file.
#pragma once

#include "core/platforms.h"
#include "core/reg_file.h"
#include "core/registry_snapshot.h"
#include "platform/files.h"
#include "ui/dialog_window.h"
#include "ui/messages.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorvane {

// How a previewed plan is offered for other machines: the file name proposed
// and the comment the file starts with. No name, no export.
struct PlanExport {
    std::string fileName;
    std::string comment;
};

class PreviewDialog final : public DialogWindow {
public:
    PreviewDialog(RegistryStore& store, MessageBoxes& messages, SaveAsDialog& saveAs);

    // Both open over `owner`, which stays disabled while this is open, as
    // under a modal dialog, and is active again once it closes.
    void ShowPlan(HWND owner, std::vector<RegistryOperation> plan, PlanExport exporting = {});
    // Opens on `platform`'s values when one is given.
    void ShowCurrentSettings(HWND owner, std::optional<WindowsPlatform> platform = std::nullopt);

    void OnVersionChosen();
    void OnBackUpClicked();
    void OnExportClicked();
    void OnCloseClicked();

private:
    bool PreTranslate(const MSG& message) override;
    void OnCreate() override;
    void OnCommand(int id, int code) override;
    // The list's tip: the whole text of a cut cell under the mouse.
    void OnListMouseMove(POINT point);
    void ShowListing(HWND owner);
    // The path the user chose, "" when none (the dialog's own failure told).
    std::string AskWhereToSave(RegFileKind kind, const std::string& fileName);
    void TellWritten(RegFileKind kind, const std::string& path, const std::string& problem,
                     std::string_view note = {});
    void ListValues();

    DialogKeys keys_;
    ModalOwner modal_;
    RegistryStore& store_;
    MessageBoxes& messages_;
    SaveAsDialog& saveAs_;
    // The save's plan, or the values of the chosen version.
    std::vector<RegistryOperation> plan_;
    PlanExport exporting_;
    bool listingPlan_ = true;
    HWND cellTips_ = nullptr;  // goes with the window, its owner
    POINT tippedCell_ = {-1, -1};  // row, column
};

// A report list filled with `cells`, a row each, the first marked for the
// arrow keys; every column as wide as its widest text, but for `keyColumn`,
// which gets what room is left (and at least a little).
void FillList(HWND list, std::span<const char* const> columns, const std::vector<std::vector<std::string>>& cells,
              int keyColumn);

}  // namespace quorvane
