#include "shell/saved_changes_dialog.h"

#include "assets/resource.h"
#include "core/save_preview.h"
#include "optimizer/optimizer_dialog.h"
#include "optimizer/preview_dialog.h"
#include "shell/shell_ids.h"
#include "ui/controls.h"
#include "ui/wait_cursor.h"

#include <array>
#include <span>
#include <string>

namespace quorvane {

namespace {

using namespace shell;

// Twips: 660 x 440 pixels at 96 DPI, and still within a screen of 1024 x 768 at 144 DPI.
constexpr int kClientWidth = 9900;
constexpr int kClientHeight = 6600;

// Rows in Tab order.
constexpr ControlRow kSavedChangesControls[] = {
    {kSavesLabel, Kind::Label, "&Saves, newest first:", 120, 120, 9660, 255, 0, kDarkBlue, kMnemonic},
    {kSaveList, Kind::ListView, "", 120, 405, 9660, 2295, 0, kSystemText, kGroupStart},
    {kValuesLabel, Kind::Label, "Va&lues of the chosen save:", 120, 2850, 9660, 255, 0, kDarkBlue,
     kGroupStart | kMnemonic},
    {kValueList, Kind::ListView, "", 120, 3135, 9660, 2760, 0, kSystemText, kGroupStart},
    {kUndoBackButton, Kind::Button, "&Undo Back to Here", 120, 6090, 2055, 375, 0, kSystemText,
     kGroupStart | kDisabled},
    {kPreviewUndoButton, Kind::Button, "Pre&view Changes...", 2295, 6090, 2055, 375, 0, kSystemText, kDisabled},
    {kSavedChangesCloseButton, Kind::Button, "Close", 8565, 6090, 1215, 375},
};

constexpr std::array<const char*, 5> kSaveColumns = {"When", "Windows", "Tab and choice", "Values", "Undone"};
constexpr std::array<const char*, 4> kValueColumns = {"Key", "Name", "Before", "After"};
constexpr char kNoSavesText[] = "(no save recorded yet)";

std::string StateText(RecordState state)
{
    switch (state) {
    case RecordState::Saved: return "No";
    case RecordState::Undoing: return "Begun, not finished";
    case RecordState::Undone: return "Yes";
    }
    return {};
}

void AddColumns(const ListView& list, std::span<const char* const> captions)
{
    list.SelectWholeRows();
    for (std::size_t i = 0; i < captions.size(); ++i)
        list.AddColumn(static_cast<int>(i), captions[i], list.TextWidth(captions[i]) + 16);
}

}  // namespace

SavedChangesDialog::SavedChangesDialog(UndoHistory& history, SavedChangesHost& host, MessageBoxes& messages)
    : DialogWindow({&keys_, &modal_}), history_(history), host_(host), messages_(messages)
{
}

void SavedChangesDialog::Show(HWND owner)
{
    ShowModalOver({kSavedChangesCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU, kClientWidth, kClientHeight, IDI_QUORVANE},
                  {owner, kSaveList});
    if (Open()) ListSaves();
}

void SavedChangesDialog::OnCreate()
{
    Build(Handle(), kSavedChangesControls);
    SetDefaultButton(kSavedChangesCloseButton);
    AddColumns(ListView(Item(kSaveList)), kSaveColumns);
    AddColumns(ListView(Item(kValueList)), kValueColumns);
}

void SavedChangesDialog::ListSaves()
{
    records_ = history_.Records();
    std::vector<std::vector<std::string>> rows;
    for (const auto& held : records_) {
        if (!held.record) {
            rows.push_back({"(refused)", "", RecordSlotPlace(held.slot) + ' ' + held.problem, "", ""});
            continue;
        }
        const SaveRecord& record = *held.record;
        rows.push_back({record.when, record.windows, record.choice, std::to_string(record.before.size()),
                        StateText(record.state)});
    }
    if (rows.empty()) rows.push_back({kNoSavesText, "", "", "", ""});
    FillList(Item(kSaveList), kSaveColumns, rows, kChoiceColumn);
    // The newest is chosen, so its values show.
    ListView_SetItemState(Item(kSaveList), 0, LVIS_SELECTED, LVIS_SELECTED);
    OnSaveChosen();
}

const SaveRecord* SavedChangesDialog::ChosenToUndo() const
{
    const int chosen = ListView_GetNextItem(Item(kSaveList), -1, LVNI_SELECTED);
    if (chosen < 0 || chosen >= static_cast<int>(records_.size())) return nullptr;
    const auto& held = records_[static_cast<std::size_t>(chosen)];
    if (!held.record || held.record->state == RecordState::Undone) return nullptr;
    return &*held.record;
}

void SavedChangesDialog::OnSaveChosen()
{
    std::vector<std::vector<std::string>> rows;
    const int chosen = ListView_GetNextItem(Item(kSaveList), -1, LVNI_SELECTED);
    if (chosen >= 0 && chosen < static_cast<int>(records_.size())) {
        const auto& held = records_[static_cast<std::size_t>(chosen)];
        if (held.record)
            for (const auto& row : PreviewRows(held.record->before, held.record->plan))
                rows.push_back({row.key, row.name, row.now, row.afterSave});
    }
    FillList(Item(kValueList), kValueColumns, rows, 0);
    const bool undoable = ChosenToUndo() != nullptr;
    // The focus never stays on a button that goes grey.
    if (!undoable && (GetFocus() == Item(kUndoBackButton) || GetFocus() == Item(kPreviewUndoButton)))
        SendMessageA(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(kSaveList)), TRUE);
    Control(Item(kUndoBackButton)).Enable(undoable);
    Control(Item(kPreviewUndoButton)).Enable(undoable);
}

void SavedChangesDialog::OnUndoBackClicked()
{
    const SaveRecord* chosen = ChosenToUndo();
    if (!chosen) return;
    SaveResult result;
    {
        const WaitCursor wait;
        result = history_.UndoBackTo(chosen->number);
    }
    if (CarriedOutInFull(messages_, Handle(), result)) {
        Close();
        host_.ShowUndoCompleted();
        return;
    }
    if (Open()) ListSaves();  // what is undone by now
}

void SavedChangesDialog::OnPreviewClicked()
{
    const SaveRecord* chosen = ChosenToUndo();
    if (!chosen) return;
    const SaveDecision decision = history_.DecideUndoBackTo(chosen->number);
    if (!decision.plan.empty()) host_.PreviewPlan(Handle(), decision.plan);
}

void SavedChangesDialog::OnCloseClicked() { Close(); }

void SavedChangesDialog::OnCommand(int id, int code)
{
    if (code != BN_CLICKED) return;
    switch (id) {
    case kUndoBackButton: OnUndoBackClicked(); break;
    case kPreviewUndoButton: OnPreviewClicked(); break;
    case kSavedChangesCloseButton:
    case IDOK:
    case IDCANCEL: OnCloseClicked(); break;  // Enter, Esc and the close box
    }
}

LRESULT SavedChangesDialog::OnNotify(const NMHDR& header)
{
    if (header.idFrom != kSaveList || header.code != LVN_ITEMCHANGED) return 0;
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if ((change.uChanged & LVIF_STATE) && ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) &&
        (change.uNewState & LVIS_SELECTED))
        OnSaveChosen();
    return 0;
}

}  // namespace quorvane
