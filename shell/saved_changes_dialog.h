// "Saved Changes": the records of the saves, newest first, each with its
// values before and after it, and the way back to any of them through the
// same preview and completion as a save.
#pragma once

#include "core/undo_history.h"
#include "ui/dialog_window.h"
#include "ui/messages.h"

#include <vector>

namespace quorvane {

class SavedChangesHost {
public:
    virtual ~SavedChangesHost() = default;
    // Opens the preview of `plan` over `owner`, which stays disabled until it closes.
    virtual void PreviewPlan(HWND owner, const std::vector<RegistryOperation>& plan) = 0;
    // After an undo that fully succeeded, this window closed.
    virtual void ShowUndoCompleted() = 0;
};

class SavedChangesDialog final : public DialogWindow {
public:
    SavedChangesDialog(UndoHistory& history, SavedChangesHost& host, MessageBoxes& messages);

    // Opens over `owner`, which stays disabled while this is open, with the
    // records as they are now.
    void Show(HWND owner);

    void OnSaveChosen();
    void OnUndoBackClicked();
    void OnPreviewClicked();
    void OnCloseClicked();

private:
    void OnCreate() override;
    void OnCommand(int id, int code) override;
    LRESULT OnNotify(const NMHDR& header) override;
    void ListSaves();
    // The chosen record, when it can be undone.
    const SaveRecord* ChosenToUndo() const;

    DialogKeys keys_;
    ModalOwner modal_;
    UndoHistory& history_;
    SavedChangesHost& host_;
    MessageBoxes& messages_;
    std::vector<StoredRecord> records_;  // as listed
};

}  // namespace quorvane
