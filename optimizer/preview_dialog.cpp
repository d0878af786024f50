#include "optimizer/preview_dialog.h"

#include "assets/resource.h"
#include "core/network_adapters.h"
#include "core/plan_export.h"
#include "core/reg_file.h"
#include "core/save_preview.h"
#include "optimizer/optimizer_ids.h"
#include "ui/controls.h"
#include "ui/twips.h"
#include "ui/tool_tips.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <string>

namespace quorvane {

namespace {

using namespace preview;

constexpr int kClientWidth = 11400;  // twips: 760 x 400 pixels at 96 DPI
constexpr int kClientHeight = 6000;
// The list's cells keep this much room around their text.
constexpr int kCellMargin = 16;
constexpr int kShortestKeyColumn = 120;  // pixels

// On a screen too small for the design, the list takes what the work area
// leaves and the buttons stay at its corners.
constexpr ControlRow kPlanHeader[] = {
    {kSummaryLabel, Kind::Label, "", 120, 120, 11160, 495, 0, kDarkBlue, kWidthFollowsWindow},
};

constexpr ControlRow kCurrentSettingsHeader[] = {
    {kVersionLabel, Kind::Label, "Version of Windows:", 120, 180, 1575, 255, 0, kDarkBlue},
    {kVersionChoice, Kind::Combo, "", 1755, 120, 2535, 315, 0, kDarkBlue, kGroupStart | kListOnly},
    {kSummaryLabel, Kind::Label, "", 4440, 120, 6840, 495, 0, kDarkBlue, kWidthFollowsWindow},
};

// Rows in Tab order, after the header's.
constexpr ControlRow kListAndButtons[] = {
    {kValueList, Kind::ListView, "", 120, 720, 11160, 4620, 0, kSystemText,
     kGroupStart | kWidthFollowsWindow | kHeightFollowsWindow},
    {kBackUpButton, Kind::Button, "&Back Up Current Values...", 120, 5505, 2415, 375, 0, kSystemText,
     kGroupStart | kTopFollowsWindow},
};

// Only for a save's plan that can be carried to other machines.
constexpr ControlRow kExportRow[] = {
    {kExportButton, Kind::Button, "E&xport Changes...", 2655, 5505, 2055, 375, 0, kSystemText, kTopFollowsWindow},
};

constexpr ControlRow kCloseRow[] = {
    {kCloseButton, Kind::Button, "Close", 10065, 5505, 1215, 375, 0, kSystemText,
     kLeftFollowsWindow | kTopFollowsWindow},
};

constexpr std::array<const char*, 5> kPlanColumns = {"Changes", "Key", "Name", "Now", "After save"};
constexpr std::array<const char*, 3> kCurrentColumns = {"Key", "Name", "Now"};

// Every column as wide as its widest text; the key, which is the longest and
// the least telling at its end, gets what is left. The user can widen any.
void FitColumns(const ListView& list, std::span<const char* const> columns,
                const std::vector<std::vector<std::string>>& cells, int keyColumn)
{
    // One device context for every text: asking the list for each width
    // costs a context a text, which is slow on some systems.
    std::vector<int> widths;
    {
        const WindowDc dc(list.Handle());
        const Selection font(dc.Get(), reinterpret_cast<HGDIOBJ>(SendMessageA(list.Handle(), WM_GETFONT, 0, 0)));
        auto textWidth = [&dc](const std::string& text) {
            SIZE size = {0, 0};
            GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
            return static_cast<int>(size.cx);
        };
        for (std::size_t column = 0; column < columns.size(); ++column) {
            int width = textWidth(columns[column]);
            for (const auto& row : cells) width = std::max(width, textWidth(row[column]));
            widths.push_back(width + kCellMargin);
        }
    }
    RECT client;
    GetClientRect(list.Handle(), &client);
    int others = 0;
    for (std::size_t column = 0; column < widths.size(); ++column)
        if (static_cast<int>(column) != keyColumn) others += widths[column];
    widths[keyColumn] = std::max(kShortestKeyColumn, std::min(widths[keyColumn], static_cast<int>(client.right) - others));
    for (std::size_t column = 0; column < widths.size(); ++column)
        list.SetColumnWidth(static_cast<int>(column), widths[column]);
}

std::string_view RegFileTitle(RegFileKind kind) { return kind == RegFileKind::Backup ? kBackupTitle : kExportTitle; }

std::span<const char* const> Columns(bool listingPlan)
{
    if (listingPlan) return kPlanColumns;
    return kCurrentColumns;
}

}  // namespace

PreviewDialog::PreviewDialog(RegistryStore& store, MessageBoxes& messages, SaveAsDialog& saveAs)
    : DialogWindow({&keys_, &modal_}), store_(store), messages_(messages), saveAs_(saveAs)
{
}

void PreviewDialog::ShowListing(HWND owner)
{
    const char* caption = listingPlan_ ? kPreviewTitle.data() : kCurrentSettingsTitle.data();
    ShowModalOver({caption, WS_POPUP | WS_CAPTION | WS_SYSMENU, kClientWidth, kClientHeight, IDI_QUORVANE},
                  {owner, listingPlan_ ? kValueList : kVersionChoice});
}

void PreviewDialog::OnCreate()
{
    Build(Handle(), listingPlan_ ? std::span<const ControlRow>(kPlanHeader) : kCurrentSettingsHeader);
    Build(Handle(), kListAndButtons);
    if (listingPlan_ && !exporting_.fileName.empty()) Build(Handle(), kExportRow);
    Build(Handle(), kCloseRow);
    SetDefaultButton(kCloseButton);

    const ListView list(Item(kValueList));
    list.SelectWholeRows();
    cellTips_ = CreateToolTips(Handle());
    tippedCell_ = {-1, -1};
    PutToolTip(cellTips_, ToolRecord(Handle(), reinterpret_cast<UINT_PTR>(list.Handle()), TTF_IDISHWND), "");
    const auto columns = Columns(listingPlan_);
    for (std::size_t i = 0; i < columns.size(); ++i)
        list.AddColumn(static_cast<int>(i), columns[i], list.TextWidth(columns[i]) + kCellMargin);
    if (listingPlan_) {
        ListValues();
        return;
    }
    const ComboBox versions(Item(kVersionChoice));
    for (const auto text : kPlatformTexts) versions.Add(std::string(text));
    Control(Item(kBackUpButton)).Enable(false);
    Control(Item(kSummaryLabel)).SetText(std::string(kChooseVersionText));
}

void PreviewDialog::ShowPlan(HWND owner, std::vector<RegistryOperation> plan, PlanExport exporting)
{
    Close();  // one listing at a time
    listingPlan_ = true;
    plan_ = std::move(plan);
    exporting_ = std::move(exporting);
    ShowListing(owner);
}

void PreviewDialog::ShowCurrentSettings(HWND owner, std::optional<WindowsPlatform> platform)
{
    const bool fresh = !Open() || listingPlan_;
    if (fresh) {
        Close();
        listingPlan_ = false;
        plan_.clear();
        exporting_ = {};
    }
    ShowListing(owner);
    if (fresh && platform && Open()) {
        ComboBox(Item(kVersionChoice)).Select(static_cast<int>(*platform));
        OnVersionChosen();
    }
}

// Reads the values as they are now: the list never shows older ones.
void PreviewDialog::ListValues()
{
    const RegistrySnapshot now = TakeSnapshot(store_, plan_);
    auto rows = listingPlan_ ? PreviewRows(now, plan_) : CurrentValueRows(now);
    // An adapter's values are named after it: their keys tell the user nothing.
    std::vector<NetworkAdapter> adapters = ListNetworkAdapters(store_, WindowsPlatform::WindowsXP);
    std::ranges::move(ListNetworkAdapters(store_, WindowsPlatform::WindowsNT4), std::back_inserter(adapters));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& subKey = listingPlan_ ? plan_[i].subKey : now[i].subKey;
        rows[i].name = AdapterValueName(adapters, subKey, rows[i].name);
    }
    std::vector<std::vector<std::string>> cells;
    for (const auto& row : rows) {
        if (listingPlan_)
            cells.push_back({row.changes ? std::string(kChangesMark) : std::string(), row.key, row.name, row.now,
                             row.afterSave});
        else
            cells.push_back({row.key, row.name, row.now});
    }

    FillList(Item(kValueList), Columns(listingPlan_), cells, listingPlan_ ? kKeyColumn : 0);

    if (listingPlan_) {
        Control(Item(kSummaryLabel)).SetText(PreviewSummary(rows));
    } else {
        const ComboBox versions(Item(kVersionChoice));
        Control(Item(kSummaryLabel))
            .SetText(CurrentValuesSummary(kPlatformTexts[static_cast<std::size_t>(versions.Selected())], rows.size()));
    }
}

void FillList(HWND listWindow, std::span<const char* const> columns, const std::vector<std::vector<std::string>>& cells,
              int keyColumn)
{
    const ListView list(listWindow);
    SendMessageA(list.Handle(), WM_SETREDRAW, FALSE, 0);
    list.Clear();
    for (const auto& row : cells) {
        const int index = list.AddRow(row[0]);
        for (std::size_t column = 1; column < row.size(); ++column)
            list.SetCell(index, static_cast<int>(column), row[column]);
    }
    FitColumns(list, columns, cells, keyColumn);
    // The focus mark shows where the arrow keys start.
    if (!cells.empty()) ListView_SetItemState(list.Handle(), 0, LVIS_FOCUSED, LVIS_FOCUSED);
    SendMessageA(list.Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list.Handle(), nullptr, TRUE);
}

bool PreviewDialog::PreTranslate(const MSG& message)
{
    if (message.message == WM_MOUSEMOVE && message.hwnd == Item(kValueList))
        OnListMouseMove({static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))});
    return DialogWindow::PreTranslate(message);
}

// A column narrowed to share the room cuts its longest texts with an
// ellipsis; the mouse over one shows it whole. (Dragging or double-clicking
// the column's edge in the header widens the column itself.)
void PreviewDialog::OnListMouseMove(POINT point)
{
    const ListView list(Item(kValueList));
    LVHITTESTINFO hit = {};
    hit.pt = point;
    const bool onCell = SendMessageA(list.Handle(), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) >= 0 &&
                        hit.iItem >= 0 && (hit.flags & LVHT_ONITEM);
    const POINT cell = onCell ? POINT{hit.iItem, hit.iSubItem} : POINT{-1, -1};
    if (cell.x == tippedCell_.x && cell.y == tippedCell_.y) return;
    tippedCell_ = cell;
    std::string text;
    if (onCell) {
        text = list.Cell(cell.x, cell.y);
        if (list.TextWidth(text) + kCellMargin <= list.ColumnWidth(cell.y)) text.clear();  // shown whole
    }
    SendMessageA(cellTips_, TTM_POP, 0, 0);
    PutToolTip(cellTips_, ToolRecord(Handle(), reinterpret_cast<UINT_PTR>(list.Handle()), TTF_IDISHWND),
               text.c_str());
}

void PreviewDialog::OnVersionChosen()
{
    const int chosen = ComboBox(Item(kVersionChoice)).Selected();
    if (chosen < 0 || chosen >= static_cast<int>(kPlatforms.size())) return;
    const WindowsPlatform platform = kPlatforms[static_cast<std::size_t>(chosen)];
    plan_ = PlatformValues(platform);
    AddAdapterMtuDeletes(plan_, ListNetworkAdapters(store_, platform));
    ListValues();
    Control(Item(kBackUpButton)).Enable(true);
}

std::string PreviewDialog::AskWhereToSave(RegFileKind kind, const std::string& fileName)
{
    const std::string title(RegFileTitle(kind));
    long error = 0;
    std::string path;
    {
        const ModalScope modal;
        path = saveAs_.Ask(Handle(), {title, DocumentsFolder(), fileName}, error);
    }
    // Closed meanwhile, as on the program's way out: nothing is written.
    if (!Open()) return "";
    if (path.empty() && error != 0)
        messages_.Show(Handle(),
                       "The Save As dialog could not be shown (common dialog error " + std::to_string(error) +
                           "). Nothing was written.",
                       title, MB_OK | MB_ICONEXCLAMATION);
    return path;
}

void PreviewDialog::TellWritten(RegFileKind kind, const std::string& path, const std::string& problem,
                                std::string_view note)
{
    const std::string title(RegFileTitle(kind));
    if (!problem.empty())
        messages_.Show(Handle(), problem, title, MB_OK | MB_ICONEXCLAMATION);
    else
        messages_.Show(Handle(), RegFileSavedText(kind, path) + (note.empty() ? "" : "\r\n\r\n" + std::string(note)),
                       title, MB_OK | MB_ICONINFORMATION);
}

void PreviewDialog::OnBackUpClicked()
{
    if (plan_.empty()) return;
    const std::string path = AskWhereToSave(RegFileKind::Backup, BackupFileNameNow());
    if (path.empty()) return;
    TellWritten(RegFileKind::Backup, path, WriteBackupFile(path, TakeSnapshot(store_, plan_)));
    if (Open()) ListValues();  // what the file holds, should anything have changed meanwhile
}

void PreviewDialog::OnExportClicked()
{
    if (plan_.empty() || exporting_.fileName.empty()) return;
    const std::string path = AskWhereToSave(RegFileKind::Export, exporting_.fileName);
    if (path.empty()) return;
    const bool adaptersLeftOut = PortableOperations(plan_).size() != plan_.size();
    TellWritten(RegFileKind::Export, path, WriteExportFile(path, plan_, exporting_.comment),
                adaptersLeftOut ? kAdaptersLeftOutText : std::string_view());
}

void PreviewDialog::OnCloseClicked() { Close(); }

void PreviewDialog::OnCommand(int id, int code)
{
    if (id == kVersionChoice) {
        if (code == CBN_SELCHANGE) OnVersionChosen();
        return;
    }
    if (code != BN_CLICKED) return;
    switch (id) {
    case kBackUpButton: OnBackUpClicked(); break;
    case kExportButton: OnExportClicked(); break;
    case kCloseButton:
    case IDOK:
    case IDCANCEL: OnCloseClicked(); break;  // Enter, Esc and the close box
    }
}

}  // namespace quorvane
