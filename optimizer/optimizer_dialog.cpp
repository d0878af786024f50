/*
 * Builds and runs the optimizer window: a version list above a tab strip whose two panels hold the
 * Express options and the Advanced panel, with the program's own commands added to the system
 * menu. OnCreate lays out the controls in Tab order, cuts the tab strip down to its tabs and
 * border, stacks the panels beneath it, and only then makes the AdvancedPanel and gives it the
 * current version. Commands, notifications and scrolls go to the Advanced panel first; whenever it
 * takes one, the default button is worked out again. Preview and Save both start from DecideSave,
 * so they act on the same decision. The dialog is also the MeasureHost of its measuring window,
 * passing the numbers through to the Advanced panel.
 */
#include "optimizer/optimizer_dialog.h"

#include "assets/resource.h"
#include "core/advanced_save.h"
#include "core/command_line.h"
#include "core/express_save.h"
#include "core/joined.h"
#include "optimizer/optimizer_ids.h"
#include "platform/interfaces_in_use.h"
#include "platform/os.h"
#include "ui/controls.h"
#include "ui/themed_page.h"
#include "ui/twips.h"
#include "ui/wait_cursor.h"
#include "version.h"

#include <array>

namespace quorvane {

namespace {

using namespace optimizer;

// Layout sizes in twips, turned into pixels only when windows are made; the tab strip spans 9255 -
// 120 - 2160 = 6975 twips across and 7335 - 120 - 960 = 6255 down.
constexpr int kClientWidth = 9255;  // twips
constexpr int kClientHeight = 7335;
constexpr int kMargin = 120;
constexpr int kTabLeft = 2160;
constexpr int kTabTop = 960;

// The version list's text until the user chooses: no version chosen.
constexpr char kVersionPlaceholder[] = "-- Version of Windows --";

// Rows are in Tab order. The tab strip and the panels are made in code and
// slot in after the version list.
constexpr ControlRow kDialogControls[] = {
    {kPhoto, Kind::Image, "", 120, 120, 1965, 6555, 0, kSystemText, kBorder, nullptr, nullptr, IDB_PHOTO},
    {kBanner, Kind::Image, "", 2160, 120, 6960, 690, 0, kSystemText, kNone, nullptr, nullptr, IDB_BANNER},
    {kVersionList, Kind::Combo, kVersionPlaceholder, 4320, 960, 2535, 315, 0, kDarkBlue, kGroupStart},
    {kBackButton, Kind::Button, "< &Back  ", 120, 6840, 1935, 375, 0, kSystemText, kGroupStart},
};

// The four options come one after another, so that the arrow keys move
// among them only; their example texts follow as a group of their own.
constexpr ControlRow kExpressControls[] = {
    {kIntroLabel, Kind::Label,
     "This two-step procedure will optimize your internet connection.  First, choose your Version of Windows "
     "in the box above.",
     240, 120, 6495, 495, 0, kDarkBlue},
    {kNextStepLabel, Kind::Label, "Next, choose your Internet Connection Type in the bottom frame.", 240, 600, 6495,
     255, 0, kDarkBlue},
    {kLookupFrame, Kind::Frame, "", 120, 1080, 6615, 1695},
    {kSystemPropertiesButton, Kind::Button, "&System Properties", 240, 360, 2295, 495, kLookupFrame, kSystemText,
     kGroupStart},
    {kSystemInfoButton, Kind::Button, "&Advanced System Info", 240, 960, 2295, 495, kLookupFrame},
    {kLookupSeparator, Kind::Line, "", 2760, 105, 0, 1575, kLookupFrame},
    {kLookupHint, Kind::Label,
     "If you are unsure which Version of Windows you are currently running, click either of the buttons on the "
     "left.",
     3000, 360, 3495, 615, kLookupFrame, kDarkBlue},
    {kConnectionFrame, Kind::Frame, "Choose your Internet Connection Type", 120, 2880, 6615, 2160},
    {kHighSpeedOption, Kind::Option, "High-Speed provider", 120, 480, 1935, 255, kConnectionFrame, kDarkBlue,
     kGroupStart},
    {kDedicatedOption, Kind::Option, "Dedicated Connection [with PPPoE]", 120, 840, 3015, 255, kConnectionFrame,
     kDarkBlue},
    {kDialInOption, Kind::Option, "Dial-in service", 120, 1200, 1455, 255, kConnectionFrame, kDarkBlue},
    {kRestoreOption, Kind::Option, "Restore Windows Defaults", 120, 1780, 2295, 255, kConnectionFrame, kDarkBlue},
    {kHighSpeedExamples, Kind::Label, "(ie. Cable, DSL, ISDN, T1, T3)", 2160, 480, 2775, 255, kConnectionFrame,
     kDarkBlue, kGroupStart | kTransparent},
    {kDedicatedExamples, Kind::Label, "(ie. DSL, ISDN)", 3240, 840, 2295, 255, kConnectionFrame, kDarkBlue,
     kTransparent},
    {kDialInExamples, Kind::Label, "(ie. 56k, 33.6k, 28.8k, 14.4k)", 1680, 1200, 2295, 255, kConnectionFrame,
     kDarkBlue, kTransparent},
    {kRestoreSeparator, Kind::Line, "", 0, 1635, 6600, 0, kConnectionFrame},
    {kPreviewButton, Kind::Button, "Pre&view Changes...", 3465, 5460, 1575, 375, 0, kSystemText, kGroupStart},
    {kSaveButton, Kind::Button, "&Save Settings", 5160, 5460, 1575, 375, 0, kSystemText, kGroupStart},
};

// The system menu's own commands are multiples of 16 from 0xF000 on; the
// program's follow these.
constexpr UINT kFirstProgramCommand = 0x1000;
constexpr UINT kProgramCommandStep = 16;

// Index 2 gives 0x1000 + 2 * 16 = 0x1020; steps of 16 keep the low four bits clear, which
// OnMessage masks off with 0xFFF0 before turning the id back into an index.
UINT SystemMenuId(std::size_t index) { return kFirstProgramCommand + static_cast<UINT>(index) * kProgramCommandStep; }

// Index 0 is Express and 1 is Advanced, the order OnTabChanged relies on when it casts the
// selected index to OptimizerPanel.
constexpr const char* kTabCaptions[] = {"Express", "Advanced"};
constexpr const char* kTabToolTips[] = {"Recommended Quick Settings", "Customize your settings"};

}  // namespace

// measure_ gets the same MessageBoxes, so the measuring window reports through the same boxes as
// the optimizer.
OptimizerDialog::OptimizerDialog(RegistryStore& store, OptimizerHost& host, MessageBoxes& messages)
    : DialogWindow({&keys_}), store_(store), host_(host), messages_(messages), measure_(messages)
{
}

void OptimizerDialog::Show()
{
    // No sizing border; WS_CLIPCHILDREN keeps the dialog's own painting off its child windows.
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    // Choosing the version is the first step.
    ShowOver({kCaption, style, kClientWidth, kClientHeight, IDI_QUORVANE}, {nullptr, kVersionList});
}

HWND OptimizerDialog::Panel(OptimizerPanel panel) const
{
    return Item(panel == OptimizerPanel::Express ? kExpressPanel : kAdvancedPanel);
}

void OptimizerDialog::OnCreate()
{
    HWND window = Handle();
    // Rows are made in array order, which is also their Tab order.
    Build(window, kDialogControls);
    const ComboBox versions(Item(kVersionList));
    // Items go in kPlatformTexts order, and OnCommand indexes kPlatforms with the selected item's
    // position, so the two lists must stay in the same order.
    for (const auto text : kPlatformTexts) versions.Add(std::string(text));

    // The tab strip fills the space right of the photograph and below the
    // banner; the panels cover its display area.
    HWND tabWindow = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP |
                                                                 WS_GROUP | TCS_TOOLTIPS,
                                     TwipsToPixelsX(kTabLeft), TwipsToPixelsY(kTabTop),
                                     TwipsToPixelsX(kClientWidth - kMargin - kTabLeft),
                                     TwipsToPixelsY(kClientHeight - kMargin - kTabTop), window,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTabStrip)),
                                     GetModuleHandleA(nullptr), nullptr);
    SendMessageA(tabWindow, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont()), FALSE);
    const TabStrip tabs(tabWindow);
    // Two tabs, matching the two entries of kTabCaptions and kTabToolTips.
    for (int i = 0; i < 2; ++i) {
        tabs.Add(i, kTabCaptions[i]);
        tabs.SetToolTip(i, kTabToolTips[i]);
    }

    // The display area comes back in the strip's own client coordinates; it is used that way for
    // the region and only afterwards mapped to the dialog's.
    RECT display = tabs.DisplayArea();
    // The panels come after the tab strip in Tab order, which puts them
    // beneath it: the strip leaves its display area to them.
    RECT whole;
    GetClientRect(tabWindow, &whole);
    RegionHandle outline(CreateRectRgnIndirect(&whole));
    const RegionHandle inside(CreateRectRgnIndirect(&display));
    // The strip keeps only its tabs and border: its whole client area less the display area, so
    // the panels show and take clicks there.
    CombineRgn(outline.Get(), outline.Get(), inside.Get(), RGN_DIFF);
    GiveWindowRegion(tabWindow, std::move(outline), false);

    // Two points, the RECT's two corners, now in the dialog's client coordinates where the panels
    // are placed.
    MapWindowPoints(tabWindow, window, reinterpret_cast<POINT*>(&display), 2);
    HWND after = Item(kVersionList);
    // Each SetWindowPos puts the window just after `after` in z-order, which the dialog manager
    // also walks for Tab, giving version list, tab strip, Advanced panel, then Express panel.
    SetWindowPos(tabWindow, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = tabWindow;
    // Panel 2 lies above panel 1.
    for (int id : {kAdvancedPanel, kExpressPanel}) {
        HWND panel = CreatePanel(window, id, display);
        TakeTabBackground(panel);
        SetWindowPos(panel, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = panel;
    }
    Build(Panel(OptimizerPanel::Express), kExpressControls);
    Build(Panel(OptimizerPanel::Advanced), AdvancedControls());
    // Layouts().back() is the layout of the latest Build, the Advanced panel's, so the two Build
    // calls must stay in this order.
    advanced_.emplace(Layouts().back());
    // The list still shows its placeholder here, so no version is passed and the Advanced panel
    // starts with empty adapter lists.
    OnVersionChanged(ChosenPlatform());

    AddProgramCommandsToSystemMenu();

    // Selecting the tab in code is followed by the same panel and default-button steps that
    // OnTabChanged takes, called directly here.
    const OptimizerPanel opening = host_.OpeningPanel();
    ShowOnlyPanel(opening);
    tabs.Select(static_cast<int>(opening));
    ShowPanelDefaultButton();
}

// After a line, the program's commands (Alt+Space, then the letter).
void OptimizerDialog::AddProgramCommandsToSystemMenu()
{
    HMENU menu = GetSystemMenu(Handle(), FALSE);
    const auto commands = host_.ProgramCommands();
    // With no menu or no commands nothing is added, not even the separator.
    if (!menu || commands.empty()) return;
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    for (std::size_t i = 0; i < commands.size(); ++i)
        AppendMenuA(menu, MF_STRING, SystemMenuId(i), commands[i].caption.c_str());
}

// Greys what cannot be done now, as the tray menu does; the system asks just
// before the menu opens.
void OptimizerDialog::UpdateProgramCommands(HMENU systemMenu)
{
    // The list is asked for again, and its items are matched to menu ids by position, as when they
    // were appended.
    const auto commands = host_.ProgramCommands();
    for (std::size_t i = 0; i < commands.size(); ++i)
        EnableMenuItem(systemMenu, SystemMenuId(i), MF_BYCOMMAND | (commands[i].enabled ? MF_ENABLED : MF_GRAYED));
}

void OptimizerDialog::OnProgramCommandChosen(int id)
{
    // A command runs only if the host still lists it as enabled at this moment, whatever the menu
    // showed.
    for (const auto& command : host_.ProgramCommands())
        if (command.id == id && command.enabled) host_.RunProgramCommand(id);
}

bool OptimizerDialog::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& /*result*/)
{
    if (window != Handle()) return false;
    // A nonzero HIWORD marks the popup as the window menu, not one of the dialog's own.
    if (message == WM_INITMENUPOPUP && HIWORD(lParam)) {
        UpdateProgramCommands(reinterpret_cast<HMENU>(wParam));
        return false;  // the system greys its own items as usual
    }
    // The system's own commands are 0xF000 and up; anything below may be one of the program's.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) < 0xF000) {
        // For 0x1020 this gives (0x1020 - 0x1000) / 16 = 2; values under kFirstProgramCommand are
        // turned away on the next line before index is used.
        const std::size_t index = ((wParam & 0xFFF0) - kFirstProgramCommand) / kProgramCommandStep;
        const auto commands = host_.ProgramCommands();
        // Unknown ids return false and get the default handling.
        if ((wParam & 0xFFF0) < kFirstProgramCommand || index >= commands.size()) return false;
        OnProgramCommandChosen(commands[index].id);
        return true;
    }
    return false;
}

void OptimizerDialog::OnDestroy()
{
    // Closing order: the measuring window first, then the Advanced panel it feeds (the MeasureHost
    // calls check advanced_ and do nothing once it is empty), and only then is the host told.
    measure_.Close();  // stops a measurement
    advanced_.reset();
    host_.OptimizerClosed();
}

void OptimizerDialog::ShowPanelDefaultButton()
{
    // Express always uses its Save button; the Advanced tab asks the panel, or sets 0 when the
    // panel does not exist.
    const bool advanced = TabStrip(Item(kTabStrip)).Selected() == 1;
    SetDefaultButton(advanced ? (advanced_ ? advanced_->DefaultButton() : 0) : kSaveButton);
}

void OptimizerDialog::OnTabChanged()
{
    const int selected = TabStrip(Item(kTabStrip)).Selected();
    // Selected() outside 0..1, such as -1 for no tab, changes nothing.
    if (selected < 0 || selected > 1) return;
    const auto chosen = static_cast<OptimizerPanel>(selected);
    ShowOnlyPanel(chosen);
    // Paints the shown panel and its children at once instead of waiting for the next WM_PAINT.
    RedrawWindow(Panel(chosen), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ShowPanelDefaultButton();
}

// Every other panel is hidden, whatever an earlier opening left shown: the
// dialog manager's Tab and mnemonics then pass over all of its controls.
void OptimizerDialog::ShowOnlyPanel(OptimizerPanel shown)
{
    for (auto panel : {OptimizerPanel::Express, OptimizerPanel::Advanced})
        ShowWindow(Panel(panel), panel == shown ? SW_SHOW : SW_HIDE);
}

void OptimizerDialog::SelectTab(int step)
{
    const TabStrip tabs(Item(kTabStrip));
    const int count = tabs.Count();
    if (count == 0) return;
    // Adding count keeps the sum nonnegative: from tab 0 with step -1, (0 - 1 + 2) % 2 = 1; from
    // tab 1 with step +1, (1 + 1 + 2) % 2 = 0.
    tabs.Select((tabs.Selected() + step + count) % count);
    OnTabChanged();
    // A focus left in a panel that is now hidden would take the keys nowhere.
    HWND focus = GetFocus();
    // WM_NEXTDLGCTL with TRUE moves the focus to the window handle given, here the tab strip.
    if (!focus || !IsWindowVisible(focus))
        SendMessageA(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tabs.Handle()), TRUE);
}

bool OptimizerDialog::PreTranslate(const MSG& message)
{
    // Only Ctrl+key presses aimed at windows inside this dialog are taken; returning true keeps
    // them from the dialog manager.
    if (message.message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 && IsChild(Handle(), message.hwnd)) {
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        switch (message.wParam) {
        case VK_TAB: SelectTab(shift ? -1 : 1); return true;
        case VK_NEXT: SelectTab(1); return true;
        case VK_PRIOR: SelectTab(-1); return true;
        }
    }
    return DialogWindow::PreTranslate(message);
}

// The list is editable: a typed text that equals an item chooses it too.
VersionChoice OptimizerDialog::ChosenVersion() const
{
    const std::string text = Control(Item(kVersionList)).Text();
    if (text == kVersionPlaceholder) return NoVersionChosen{};
    // A typed text matching no platform's text is kept as an unlisted version, not dropped.
    if (const auto platform = PlatformFromText(text)) return *platform;
    return UnlistedVersion{text};
}

std::optional<WindowsPlatform> OptimizerDialog::ChosenPlatform()
{
    // While the dialog is closed no version counts as chosen.
    if (!Open()) return std::nullopt;
    const VersionChoice version = ChosenVersion();
    if (const auto* platform = std::get_if<WindowsPlatform>(&version)) return *platform;
    return std::nullopt;
}

std::optional<ConnectionType> OptimizerDialog::ChosenConnection() const
{
    auto checked = [this](int id) { return Button(Item(id)).Checked(); };
    // The four option states go in a fixed order: high-speed, dedicated, dial-in, restore.
    return FirstSelectedConnection(
        {checked(kHighSpeedOption), checked(kDedicatedOption), checked(kDialInOption), checked(kRestoreOption)});
}

// The file of the plan for other machines: "quorvane-xp-cable.reg", its first
// comment line naming the program, the version and the choice.
PlanExport OptimizerDialog::ExportOf(bool advanced) const
{
    const VersionChoice version = ChosenVersion();
    const auto* platform = std::get_if<WindowsPlatform>(&version);
    const auto connection = ChosenConnection();
    // An empty PlanExport when no listed version is chosen, or when the Express tab has no
    // connection chosen; the Advanced tab needs no connection.
    if (!platform || (!advanced && !connection)) return {};
    const std::string choice =
        advanced ? std::string("the Advanced tab's values") : Quoted(ConnectionText(*connection));
    const std::string_view windows = PlatformText(*platform);
    // The Advanced tab's file is named with "advanced" where the Express tab's uses the
    // connection's word.
    return {ExportFileName(*platform, advanced ? "advanced" : ConnectionWord(*connection)),
            Joined({"Quorvane ", QUORVANE_VERSION_TEXT, ": ", windows, ", ", choice, ". Merge on a computer running ",
                    windows, ", then restart it."})};
}

SaveDecision OptimizerDialog::DecideSave(bool advanced) const
{
    if (!advanced) return DecideExpressSave(ChosenVersion(), ChosenConnection());
    // With no Advanced panel the Advanced save does nothing.
    return advanced_ ? DecideAdvancedSave(advanced_->Settings(), ChosenVersion(), advanced_->Adapters()) : NoChange({});
}

// The plan in the preview window, or the message the save would show (or
// why it would do nothing) in a message box; a refused box gets the focus,
// as after the save.
void OptimizerDialog::OnPreviewClicked(bool advanced)
{
    SaveDecision decision = DecideSave(advanced);
    // refused is copied out before the decision is moved into PreviewOf.
    const std::optional<RefusedBox> refused = decision.refused;
    const SavePreview preview = PreviewOf(std::move(decision));
    // A nonempty plan goes to the host's preview; only an empty one falls through to a message
    // box.
    if (!preview.plan.empty()) {
        host_.PreviewPlan(Handle(), preview.plan, ExportOf(advanced));
        return;
    }
    messages_.Show(Handle(), preview.text, preview.title, refused ? MB_OK | MB_ICONEXCLAMATION : MB_OK);
    if (refused) FocusRefusedBox(refused->box);
}

void OptimizerDialog::OnSaveClicked(bool advanced)
{
    SaveResult result;
    {
        // The wait cursor lasts just for the save; the braces end it before any message box opens.
        const WaitCursor wait;
        // The undo history is passed in so the save can record what it is about to change.
        result = CarryOutDecision(store_, DecideSave(advanced), &host_.SaveHistory());
    }
    switch (result.outcome) {
    case SaveOutcome::PlatformNote:
        messages_.Show(Handle(), std::string(kPlatformNoteText), std::string(kPlatformNoteTitle), MB_OK);
        break;
    case SaveOutcome::NoChange: break;
    case SaveOutcome::BoxRefused:
        messages_.Show(Handle(), RefusedBoxMessage(*result.refused), std::string(kBoxRefusedTitle),
                       MB_OK | MB_ICONEXCLAMATION);
        FocusRefusedBox(result.refused->box);
        break;
    case SaveOutcome::NotRecorded:
    // NotRecorded also goes through CarriedOutInFull, which shows its message and returns false,
    // so the dialog stays open.
    case SaveOutcome::PlanCarriedOut:
        // Else it stays open with the user's choices, so they can retry or restore.
        if (!CarriedOutInFull(messages_, Handle(), result)) break;
        // The dialog closes before the host shows its completion.
        Close();
        host_.ShowCompletion();
        break;
    }
}

void OptimizerDialog::FocusRefusedBox(AdvancedBox box)
{
    if (!advanced_) return;
    HWND window = advanced_->BoxWindow(box);
    // A result box typed in before "Calculated Values" was ticked again is greyed.
    if (!IsWindowEnabled(window) || !IsWindowVisible(window)) return;
    FocusAfterMessage(window);
    // The version list's edit part takes CB_SETEDITSEL; start 0 and end -1 select all of its text,
    // as EM_SETSEL 0, -1 does for an edit box.
    if (box == AdvancedBox::TtlList) SendMessageA(window, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    else SendMessageA(window, EM_SETSEL, 0, -1);
}

void ShowSaveFailure(MessageBoxes& messages, HWND owner, const SaveReport& report)
{
    messages.Show(owner, SaveFailureMessage(report, ErrorText(report.firstError)), std::string(kSaveFailedTitle),
                  MB_OK | MB_ICONEXCLAMATION);
}

void ShowRecordFailure(MessageBoxes& messages, HWND owner, const RecordFailure& failure)
{
    messages.Show(owner, RecordFailureMessage(failure, ErrorText(failure.error)), std::string(kNotRecordedTitle),
                  MB_OK | MB_ICONEXCLAMATION);
}

// True only for a carried-out plan whose report succeeded; a failed record or a failed save shows
// its one box and returns false, and any other outcome returns false without a box.
bool CarriedOutInFull(MessageBoxes& messages, HWND owner, const SaveResult& result)
{
    if (result.outcome == SaveOutcome::NotRecorded) ShowRecordFailure(messages, owner, *result.notRecorded);
    if (result.outcome != SaveOutcome::PlanCarriedOut) return false;
    if (!result.report.Succeeded()) ShowSaveFailure(messages, owner, result.report);
    return result.report.Succeeded();
}

void OptimizerDialog::OnBackClicked() { Close(); }

void OptimizerDialog::OnSystemPropertiesClicked()
{
    // Nonzero is a Windows error code, put into the message through ErrorText.
    const long error = host_.StartSystemProgram(kSystemPropertiesProgram, kSystemPropertiesArguments, SW_SHOW);
    if (error != 0)
        messages_.Show(Handle(), "System Properties could not be opened.\r\n\r\n" + ErrorText(error), kProgramTitle,
                       MB_OK | MB_ICONEXCLAMATION);
}

void OptimizerDialog::OnSystemInfoClicked() { host_.StartSysInfo(Handle()); }

// The dialog passes itself as the MeasureHost, so the measuring window reads and writes through
// the Advanced panel.
void OptimizerDialog::OnMeasureClicked() { measure_.Show(Handle(), *this, host_.Echo()); }

std::string OptimizerDialog::MtuTarget()
{
    // Empty text until the Advanced panel exists.
    if (!advanced_) return {};
    return MtuTargetText(ChosenPlatform(), advanced_->Adapters(), advanced_->Interfaces());
}

std::string OptimizerDialog::AdvancedMss() { return advanced_ ? advanced_->Settings().MssText() : std::string(); }

void OptimizerDialog::UseMeasuredValues(std::optional<int> mtu, std::uint32_t receiveWindow, const MeasuredLine& line)
{
    if (!advanced_) return;
    advanced_->UseMeasuredValues(mtu, receiveWindow, line);
    // Taking the measured values may change which button Enter presses on the Advanced tab.
    ShowPanelDefaultButton();
}

// The adapters are read again at each choice: the registry is what counts.
void OptimizerDialog::OnVersionChanged(std::optional<WindowsPlatform> platform)
{
    if (!advanced_) return;
    std::vector<NetworkAdapter> adapters;
    std::vector<InterfaceInUse> interfaces;
    // Only versions that keep the MTU per adapter read the adapters from the store and the
    // interfaces in use; every other case passes empty lists.
    if (platform && KeepsMtuPerAdapter(*platform)) {
        adapters = ListNetworkAdapters(store_, *platform);
        interfaces = InterfacesInUse();
    }
    // The adapters are shown before the panel follows the new version.
    advanced_->ShowAdapters(platform, std::move(adapters), std::move(interfaces));
    advanced_->FollowChosenVersion(platform);
}

void OptimizerDialog::OnCommand(int id, int code)
{
    // The Advanced panel sees every command first; when it takes one, nothing below runs.
    if (advanced_ && advanced_->OnCommand(id, code)) {
        ShowPanelDefaultButton();
        return;
    }
    // While a version is chosen from the list its box still shows the old
    // text: the item chosen says which.
    if (id == kVersionList && code == CBN_SELCHANGE) {
        const int chosen = ComboBox(Item(kVersionList)).Selected();
        // An index outside kPlatforms, such as -1 for no item, changes nothing.
        if (chosen >= 0 && chosen < static_cast<int>(kPlatforms.size()))
            OnVersionChanged(kPlatforms[static_cast<std::size_t>(chosen)]);
        return;
    }
    // Typing in the list's edit part reads the typed text back through ChosenPlatform.
    if (id == kVersionList && code == CBN_EDITCHANGE) {
        OnVersionChanged(ChosenPlatform());
        return;
    }
    // Everything below is a button click.
    if (code != BN_CLICKED) return;
    switch (id) {
    case kBackButton:
    case IDCANCEL: OnBackClicked(); break;  // Esc and the close box go back, like the button
    case kSystemPropertiesButton: OnSystemPropertiesClicked(); break;
    case kSystemInfoButton: OnSystemInfoClicked(); break;
    case kPreviewButton:
    case kAdvancedPreviewButton: OnPreviewClicked(id == kAdvancedPreviewButton); break;
    case kSaveButton:
    case kAdvancedSaveButton: OnSaveClicked(id == kAdvancedSaveButton); break;
    case kMeasureButton: OnMeasureClicked(); break;
    }
}

LRESULT OptimizerDialog::OnNotify(const NMHDR& header)
{
    // A tab change is handled here, yet the notification still goes on to the Advanced panel, and
    // its result, 0 by default, is returned.
    if (header.idFrom == kTabStrip && header.code == TCN_SELCHANGE) OnTabChanged();
    LRESULT result = 0;
    if (advanced_ && advanced_->OnNotify(header, result)) ShowPanelDefaultButton();
    return result;
}

void OptimizerDialog::OnScroll(HWND control, int code)
{
    if (!advanced_) return;
    advanced_->OnScroll(control, code);
    ShowPanelDefaultButton();
}

void OptimizerDialog::OnMouseMove(HWND window, POINT point)
{
    if (!advanced_) return;
    // Only moves over a panel's own surface are handled: the Advanced panel gets the point, and
    // over the Express panel the Advanced panel is told to ShowPanelHelp.
    if (window == Panel(OptimizerPanel::Advanced)) advanced_->OnMouseMove(point);
    else if (window == Panel(OptimizerPanel::Express)) advanced_->ShowPanelHelp();
}

void OptimizerDialog::OnFocusMoved(HWND control)
{
    // Only focus moving to controls inside the Advanced panel is passed on.
    if (advanced_ && IsChild(Panel(OptimizerPanel::Advanced), control)) advanced_->OnFocusEntered(control);
}

}  // namespace quorvane
