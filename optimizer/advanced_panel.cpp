#include "optimizer/advanced_panel.h"

#include "core/receive_window.h"
#include "optimizer/optimizer_ids.h"
#include "ui/controls.h"

#include <iterator>
#include <utility>

namespace quorvane {

namespace {

using namespace optimizer;
using Field = AdvancedField;

constexpr char kPanelHelp[] =
    "This dialog is recommended for advanced users only!  You can customize your internet settings to suit your "
    "exact needs.";
constexpr char kMtuHelp[] = "Choose a preset or customized MTU value, or simply restore your system's defaults.";
constexpr char kMssHelp[] =
    "To prevent packet loss or fragmentation, MSS should be set to MTU-40.  This is automatically calculated by "
    "Quorvane default.";
constexpr char kRwinHelp[] =
    "The Recommended Receive Window value is a factor of MSS x 2^2, but we encourage you to experiment with RWIN as "
    "its optimum value depends on a multitude of factors.";
constexpr char kTtlHelp[] =
    "Choose a Value for your system's Time To Live.  The recommended setting is 64, but you can customize it through "
    "its 8-bit range.";
constexpr char kDiscoveryHelp[] = "Enable these options for faster browsing.";
constexpr const char* kHelpTexts[] = {kPanelHelp, kMtuHelp, kMssHelp, kRwinHelp, kTtlHelp, kDiscoveryHelp};

// The result frame has no help: over it the line stays as it is.
constexpr std::pair<int, const char*> kFrameHelp[] = {
    {kMtuFrame, kMtuHelp}, {kMssFrame, kMssHelp},           {kRwinFrame, kRwinHelp},
    {kTtlFrame, kTtlHelp}, {kDiscoveryFrame, kDiscoveryHelp}, {kResultFrame, nullptr},
};

constexpr std::pair<int, MtuPreset> kMtuOptions[] = {
    {kWindowsDefaultOption, MtuPreset::WindowsDefault},
    {kMtu552Option, MtuPreset::Mtu552},
    {kMtu576Option, MtuPreset::Mtu576},
    {kMtu1002Option, MtuPreset::Mtu1002},
    {kMtu1492Option, MtuPreset::Mtu1492},
    {kMtu1500Option, MtuPreset::Mtu1500},
    {kOtherMtuOption, MtuPreset::Other},
};

constexpr std::pair<int, AdvancedPart> kSwitchedControls[] = {
    {kMtuFrame, AdvancedPart::MtuFrame},
    {kMssFrame, AdvancedPart::MssFrame},
    {kRwinFrame, AdvancedPart::RwinFrame},
    {kTtlFrame, AdvancedPart::TtlFrame},
    {kDiscoveryFrame, AdvancedPart::DiscoveryFrame},
    {kResultFrame, AdvancedPart::ResultFrame},
    {kCalculatedCheck, AdvancedPart::CalculatedCheck},
    {kSynchronizeButton, AdvancedPart::SynchronizeButton},
    {kExponentBox, AdvancedPart::ExponentBox},
    {kFactorBox, AdvancedPart::FactorBox},
};

// The boxes whose every change calls a rule with their new text.
constexpr std::pair<int, void (AdvancedSettings::*)(std::string)> kBoxRules[] = {
    {kMtuBox, &AdvancedSettings::SetMtuText},
    {kExponentBox, &AdvancedSettings::SetExponentText},
    {kFactorBox, &AdvancedSettings::SetFactorText},
    {kMtuResultBox, &AdvancedSettings::SetMtuResult},
    {kMssResultBox, &AdvancedSettings::SetMssResult},
    {kRwinResultBox, &AdvancedSettings::SetRwinResult},
    {kTtlResultBox, &AdvancedSettings::SetTtlResult},
};

// By AdvancedBox.
constexpr int kBoxControls[] = {kMtuBox,          kMssBox,       kExponentBox,   kFactorBox,   kTtlList,
                                kMtuResultBox,    kMssResultBox, kRwinResultBox, kTtlResultBox};

constexpr const char* kTtlItems[] = {"0", "32", "64", "128", "255"};
constexpr const char* kRestoreTip = "Restore Windows Defaults";

// Rows are in Tab order, which is also the stacking order: a row lies beneath
// the ones before it (and frames beneath all). Labels that overlap the
// control beside them follow it and never draw over it.
constexpr ControlRow kAdvancedControls[] = {
    {kHelpLine, Kind::Label, kPanelHelp, 240, 120, 6375, 615, 0, kDarkBlue},
    {kMtuFrame, Kind::Frame, "Max Transmission Units (MTU/IPMTU)", 120, 720, 3255, 2775},
    {kMssFrame, Kind::Frame, "Maximum Segment Size (MSS)", 3480, 720, 3255, 735},
    {kRwinFrame, Kind::Frame, "Receive Window (RWIN)", 3480, 1560, 3255, 1935},
    {kTtlFrame, Kind::Frame, "Time To Live (TTL)", 120, 3960, 3255, 735},
    {kDiscoveryFrame, Kind::Frame, "Discovery/Detection", 3480, 3960, 3255, 735},
    // One option group, with the MTU box inside it before "Other:".
    {kWindowsDefaultOption, Kind::Option, "Use Windows' Default", 120, 240, 1935, 255, kMtuFrame, kDarkBlue,
     kGroupStart, kRestoreTip},
    {kMtu552Option, Kind::Option, "552 - Lowest Value Needed", 120, 480, 2295, 255, kMtuFrame, kDarkBlue, kNone,
     "Average setting for 14.4k modems or less"},
    {kMtu576Option, Kind::Option, "576 - Optimum for Dial-up", 120, 720, 2175, 255, kMtuFrame, kDarkBlue, kNone,
     "Best Setting for Dial-up connections"},
    {kMtu1002Option, Kind::Option, "1002 - Terminal Servers", 120, 960, 2055, 255, kMtuFrame, kDarkBlue, kNone,
     "Best Setting for Terminal Servers"},
    {kMtu1492Option, Kind::Option, "1492 - DSL (PPP only)", 120, 1200, 1935, 255, kMtuFrame, kDarkBlue, kNone,
     "Best setting for DSL"},
    {kMtu1500Option, Kind::Option, "1500 - Cable and Ethernet", 120, 1440, 2295, 255, kMtuFrame, kDarkBlue, kNone,
     "Best setting for Cable or other Broadband internet"},
    {kMtuBox, Kind::TextBox, "1500", 960, 1800, 615, 285, kMtuFrame, kNavy, kDigitsOnly},
    {kOtherMtuOption, Kind::Option, AdvancedBoxCaption(AdvancedBox::MtuBox), 120, 1800, 735, 255, kMtuFrame, kDarkBlue, kChecked,
     "Be Careful!"},
    {kMtuSlider, Kind::Trackbar, "", 120, 2160, 3015, 255, kMtuFrame, kSystemText, kGroupStart},
    {kRwinSlider, Kind::Trackbar, "", 120, 720, 3015, 270, kRwinFrame, kSystemText, kGroupStart},
    {kRwinScaleLow, Kind::Label, "0", 200, 1000, 180, 240, kRwinFrame, kSystemText, kClipSiblings},
    {kRwinScaleHigh, Kind::Label, "30", 2880, 1005, 300, 255, kRwinFrame, kSystemText, kClipSiblings},
    // The arrows lie over the right end of the MSS box, so they come first.
    {kMssArrows, Kind::UpDown, "", 2160, 330, 240, 285, kMssFrame},
    {kMssBox, Kind::TextBox, "1460", 1560, 330, 855, 285, kMssFrame, kNavy, kGroupStart | kReadOnly | kClipSiblings},
    {kMssLabel, Kind::Label, AdvancedBoxCaption(AdvancedBox::MssBox), 720, 360, 1215, 255, kMssFrame, kDarkBlue, kClipSiblings},
    {kSynchronizeButton, Kind::Button, "&Synchronize Sliders", 2535, 3360, 1815, 255, 0, kSystemText, kGroupStart},
    // Where the MTU goes on NT4, 2000 and XP, which keep it per adapter.
    {kAdapterLabel, Kind::Label, "A&dapter:", 240, 3690, 735, 255, 0, kDarkBlue, kMnemonic},
    {kAdapterList, Kind::Combo, "", 1080, 3630, 2400, 315, 0, kNavy, kGroupStart | kListOnly | kDisabled},
    {kAdapterMtuLine, Kind::Label, "", 3600, 3615, 3135, 330, 0, kDarkBlue},
    // Under the MTU slider, and touching the button below it.
    {kMtuScaleLow, Kind::Label, "0", 170, 2400, 135, 255, kMtuFrame, kSystemText, kClipSiblings},
    {kMtuScaleMiddle, Kind::Label, "1500", 1440, 2400, 375, 255, kMtuFrame, kSystemText, kClipSiblings},
    {kMtuScaleHigh, Kind::Label, "3000", 2830, 2400, 375, 255, kMtuFrame, kSystemText, kClipSiblings},
    {kTtlList, Kind::Combo, "128", 1560, 300, 855, 315, kTtlFrame, kNavy, kGroupStart},
    {kTtlLabel, Kind::Label, AdvancedBoxCaption(AdvancedBox::TtlList), 720, 330, 855, 255, kTtlFrame, kDarkBlue, kClipSiblings},
    {kAutoDiscoveryCheck, Kind::CheckBox, "Enable Auto Discovery", 240, 210, 1935, 255, kDiscoveryFrame, kDarkBlue,
     kGroupStart | kChecked},
    {kBlackHoleCheck, Kind::CheckBox, "Enable BlackHole Detection", 240, 440, 2415, 255, kDiscoveryFrame, kDarkBlue},
    // The mode box is the result frame's title, on its top edge.
    {kCalculatedCheck, Kind::CheckBox, "Calculated Values", 240, 4800, 1695, 195, 0, kSystemText, kChecked},
    {kResultFrame, Kind::Frame, "", 120, 4800, 6615, 615, 0, kSystemText, kDisabled},
    {kMtuResultBox, Kind::TextBox, "1500", 795, 240, 615, 285, kResultFrame, kNavy, kDigitsOnly | kDisabled},
    {kRwinResultBox, Kind::TextBox, "256960", 3840, 240, 1335, 285, kResultFrame, kNavy, kDigitsOnly | kDisabled},
    {kMssResultBox, Kind::TextBox, "1460", 2280, 240, 615, 285, kResultFrame, kNavy, kDigitsOnly | kDisabled},
    {kTtlResultBox, Kind::TextBox, "128", 5865, 240, 495, 285, kResultFrame, kNavy, kDigitsOnly | kDisabled},
    {kMtuResultLabel, Kind::Label, AdvancedBoxCaption(AdvancedBox::MtuResult), 270, 285, 615, 240, kResultFrame, kDarkBlue, kDisabled | kClipSiblings},
    {kMssResultLabel, Kind::Label, AdvancedBoxCaption(AdvancedBox::MssResult), 1770, 285, 615, 240, kResultFrame, kDarkBlue, kDisabled | kClipSiblings},
    {kRwinResultLabel, Kind::Label, AdvancedBoxCaption(AdvancedBox::RwinResult), 3225, 285, 615, 240, kResultFrame, kDarkBlue,
     kDisabled | kClipSiblings},
    {kTtlResultLabel, Kind::Label, AdvancedBoxCaption(AdvancedBox::TtlResult), 5400, 285, 615, 240, kResultFrame, kDarkBlue, kDisabled | kClipSiblings},
    {kFactorBox, Kind::TextBox, "8", 2295, 1460, 495, 285, kRwinFrame, kNavy, kGroupStart | kDigitsOnly | kDisabled},
    {kExponentialOption, Kind::Option, "Exponential", 120, 240, 1215, 255, kRwinFrame, kDarkBlue,
     kGroupStart | kChecked, kRestoreTip},
    {kMultiplicativeOption, Kind::Option, "Multiplicative", 120, 1245, 1215, 255, kRwinFrame, kDarkBlue, kNone,
     kRestoreTip},
    {kExponentBox, Kind::TextBox, "2", 2280, 440, 495, 285, kRwinFrame, kNavy, kGroupStart | kDigitsOnly},
    {kExponentFormula, Kind::Label, AdvancedBoxCaption(AdvancedBox::ExponentBox), 915, 480, 1455, 240, kRwinFrame, kDarkBlue, kClipSiblings},
    {kFactorFormula, Kind::Label, AdvancedBoxCaption(AdvancedBox::FactorBox), 960, 1500, 1335, 240, kRwinFrame, kDarkBlue, kClipSiblings},
    {kMeasureButton, Kind::Button, "&Measure...", 1770, 5460, 1575, 375, 0, kSystemText, kGroupStart},
    {kAdvancedPreviewButton, Kind::Button, "Pre&view Changes...", 3465, 5460, 1575, 375, 0, kSystemText,
     kGroupStart},
    {kAdvancedSaveButton, Kind::Button, "&Save Settings", 5160, 5460, 1575, 375, 0, kSystemText, kGroupStart},
};

// Tick marks and the step of PageUp, PageDown and a click beside the thumb.
constexpr int kMtuSliderSpacing = 100;
constexpr int kRwinSliderSpacing = 1;
constexpr int kRwinSliderPage = 5;

}  // namespace

std::span<const ControlRow> AdvancedControls() { return kAdvancedControls; }
std::span<const char* const> AdvancedHelpTexts() { return kHelpTexts; }

AdvancedPanel::AdvancedPanel(const BuiltLayout& layout) : layout_(layout)
{
    MirrorAll();
    settings_.OnWrite([this](AdvancedField field) { Mirror(field); });
}

int AdvancedPanel::DefaultButton() const { return settings_.SyncIsDefault() ? kSynchronizeButton : 0; }

HWND AdvancedPanel::BoxWindow(AdvancedBox box) const { return Item(kBoxControls[static_cast<std::size_t>(box)]); }

bool AdvancedPanel::OwnState(int id) const
{
    if (id == kAdapterList) return adapterChoice_ && !adapters_.empty();
    for (const auto& [control, part] : kSwitchedControls)
        if (control == id) return settings_.Enabled(part);
    return true;
}

void AdvancedPanel::SetText(int id, std::string_view text) const
{
    // Only a real change: a box that is written raises its change event.
    const Control control(Item(id));
    if (control.Text() != text) control.SetText(std::string(text));
}

void AdvancedPanel::SetChecked(int id, bool checked) const
{
    const Button button(Item(id));
    if (button.Checked() != checked) button.SetChecked(checked);
}

void AdvancedPanel::SetPosition(int id, int position) const
{
    const Trackbar slider(Item(id));
    if (slider.Position() != position) slider.SetPosition(position);
}

void AdvancedPanel::Mirror(AdvancedField field)
{
    const AdvancedSettings& s = settings_;
    switch (field) {
    case Field::MtuChoice:
        for (const auto& [id, choice] : kMtuOptions) SetChecked(id, choice == s.MtuChoice());
        break;
    case Field::MtuText: SetText(kMtuBox, s.MtuText()); break;
    case Field::MtuSlider: SetPosition(kMtuSlider, s.MtuSlider()); break;
    case Field::MssText: SetText(kMssBox, s.MssText()); break;
    case Field::RwinMode:
        SetChecked(kExponentialOption, s.Mode() == RwinMode::Exponential);
        SetChecked(kMultiplicativeOption, s.Mode() == RwinMode::Multiplicative);
        break;
    case Field::ExponentText: SetText(kExponentBox, s.ExponentText()); break;
    case Field::FactorText: SetText(kFactorBox, s.FactorText()); break;
    case Field::RwinSlider: SetPosition(kRwinSlider, s.RwinSlider()); break;
    case Field::TtlChoice: break;  // chosen in the list, which shows it
    case Field::AutoDiscovery: SetChecked(kAutoDiscoveryCheck, s.AutoDiscovery()); break;
    case Field::BlackHoleDetection: SetChecked(kBlackHoleCheck, s.BlackHoleDetection()); break;
    case Field::Calculated: SetChecked(kCalculatedCheck, s.Calculated()); break;
    case Field::CalculatedCaption: SetText(kCalculatedCheck, s.CalculatedCaption()); break;
    case Field::MtuResult: SetText(kMtuResultBox, s.MtuResult()); break;
    case Field::MssResult: SetText(kMssResultBox, s.MssResult()); break;
    case Field::RwinResult: SetText(kRwinResultBox, s.RwinResult()); break;
    case Field::TtlResult: SetText(kTtlResultBox, s.TtlResult()); break;
    case Field::SyncIsDefault: break;  // the dialog asks DefaultButton()
    case Field::Enabled: EnableControls(layout_, [this](int id) { return OwnState(id); }); break;
    }
}

void AdvancedPanel::MirrorAll()
{
    const Trackbar mtuSlider(Item(kMtuSlider)), rwinSlider(Item(kRwinSlider));
    mtuSlider.SetRange(kMtuSliderRange.low, kMtuSliderRange.high);
    mtuSlider.SetTickSpacing(kMtuSliderSpacing);
    mtuSlider.SetPageStep(kMtuSliderSpacing);
    rwinSlider.SetRange(kRwinSliderRange.low, kRwinSliderRange.high);
    rwinSlider.SetTickSpacing(kRwinSliderSpacing);
    rwinSlider.SetPageStep(kRwinSliderPage);

    // The arrows step from the MSS box's number (AdvancedSettings::StepMss)
    // and keep no value of their own; theirs stays in the middle of a range,
    // so that both arrows always work.
    const UpDown arrows(Item(kMssArrows));
    arrows.SetBuddy(Item(kMssBox));
    arrows.SetRange(0, 32767);
    arrows.SetPosition(1460);
    arrows.SetSingleSteps();

    const ComboBox ttl(Item(kTtlList));
    for (int i = 0; i < static_cast<int>(std::size(kTtlItems)); ++i) {
        ttl.Add(kTtlItems[i]);
        if (settings_.TtlChoice() == kTtlItems[i]) ttl.Select(i);  // the arrow keys go on from it
    }

    for (int field = 0; field <= static_cast<int>(Field::Enabled); ++field) Mirror(static_cast<Field>(field));
}

bool AdvancedPanel::OnCommand(int id, int code)
{
    const auto text = [this, id] { return Control(Item(id)).Text(); };
    const auto checked = [this, id] { return Button(Item(id)).Checked(); };
    for (const auto& [option, choice] : kMtuOptions) {
        if (id != option) continue;
        if (code == BN_CLICKED) settings_.SelectMtuChoice(choice);
        return true;
    }
    for (const auto& [box, rule] : kBoxRules) {
        if (id != box) continue;
        if (code == EN_CHANGE) (settings_.*rule)(text());
        if (code == EN_KILLFOCUS && id == kMtuBox) settings_.LeaveMtuBox();
        return true;
    }
    switch (id) {
    case kExponentialOption:
        if (code == BN_CLICKED) settings_.SelectRwinMode(RwinMode::Exponential);
        return true;
    case kMultiplicativeOption:
        if (code == BN_CLICKED) settings_.SelectRwinMode(RwinMode::Multiplicative);
        return true;
    case kSynchronizeButton:
        if (code == BN_CLICKED) settings_.SynchronizeSliders();
        return true;
    case kCalculatedCheck:
        if (code == BN_CLICKED) settings_.SetCalculated(checked());
        return true;
    case kAutoDiscoveryCheck:
        if (code == BN_CLICKED) settings_.SetAutoDiscovery(checked());
        return true;
    case kBlackHoleCheck:
        if (code == BN_CLICKED) settings_.SetBlackHoleDetection(checked());
        return true;
    case kTtlList:
        // A chosen item is not in the box's text yet when the list tells of it.
        if (code == CBN_SELCHANGE) {
            const ComboBox list(Item(id));
            settings_.ChooseTtl(list.Item(list.Selected()));
        }
        // A typed number counts as a chosen one.
        if (code == CBN_EDITCHANGE || code == CBN_KILLFOCUS) settings_.ChooseTtl(text());
        return true;
    case kMssBox:  // written only by the rules and the arrows
        return true;
    case kAdapterList:
        if (code == CBN_SELCHANGE) ShowAdapterMtu();
        return true;
    }
    return false;
}

bool AdvancedPanel::OnNotify(const NMHDR& header, LRESULT& result)
{
    if (header.idFrom != kMssArrows || header.code != UDN_DELTAPOS) return false;
    const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
    settings_.StepMss(change.iDelta > 0 ? 1 : -1);
    result = TRUE;  // the arrows' own value stays as it is
    return true;
}

void AdvancedPanel::OnScroll(HWND control, int code)
{
    // As a slider's change event: once the thumb is let go, not while it is dragged.
    if (code == TB_THUMBTRACK) return;
    if (control == Item(kMtuSlider)) settings_.MoveMtuSlider(Trackbar(control).Position());
    else if (control == Item(kRwinSlider)) settings_.MoveRwinSlider(Trackbar(control).Position());
}

void AdvancedPanel::OnMouseMove(POINT point)
{
    // A disabled frame reports no mouse moves; the panel beneath it does.
    for (const auto& [frame, help] : kFrameHelp) {
        HWND window = Item(frame);
        RECT area;
        GetWindowRect(window, &area);
        MapWindowPoints(nullptr, layout_.parent, reinterpret_cast<POINT*>(&area), 2);
        if (!PtInRect(&area, point) || !IsWindowEnabled(window)) continue;
        if (help) ShowHelp(help);
        return;
    }
    ShowPanelHelp();
}

void AdvancedPanel::OnFocusEntered(HWND control)
{
    const ControlRow* row = RowOf({&layout_, 1}, control);
    if (!row) return;
    for (int container = row->container; container != 0;) {
        const ControlRow* frame = nullptr;
        for (const auto& candidate : layout_.table)
            if (candidate.id == container) frame = &candidate;
        if (!frame) break;
        for (const auto& [id, help] : kFrameHelp)
            if (id == frame->id) {
                if (help) ShowHelp(help);
                return;
            }
        container = frame->container;
    }
    ShowPanelHelp();
}

void AdvancedPanel::UseMeasuredValues(std::optional<int> mtu, std::uint32_t receiveWindow, const MeasuredLine& line)
{
    quorvane::UseMeasuredValues(settings_, mtu, receiveWindow);
    measuredRwin_ = MeasuredRwin{line, settings_.RwinResult()};
}

void AdvancedPanel::FollowChosenVersion(std::optional<WindowsPlatform> platform)
{
    quorvane::FollowChosenVersion(settings_, measuredRwin_, platform);
}

void AdvancedPanel::ShowPanelHelp() { ShowHelp(kPanelHelp); }

void AdvancedPanel::ShowAdapters(std::optional<WindowsPlatform> platform, std::vector<NetworkAdapter> adapters,
                                 std::vector<InterfaceInUse> interfaces)
{
    adapterChoice_ = platform && KeepsMtuPerAdapter(*platform);
    adapters_ = adapterChoice_ ? std::move(adapters) : std::vector<NetworkAdapter>();
    interfaces_ = std::move(interfaces);
    const ComboBox list(Item(kAdapterList));
    list.Clear();
    list.Add(std::string(kAllAdaptersText));
    for (const NetworkAdapter& adapter : adapters_) list.Add(AdapterName(adapter));
    list.Select(0);
    // The names are longer than the box: the open list shows them whole.
    RECT box;
    GetWindowRect(list.Handle(), &box);
    SendMessageA(list.Handle(), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(2 * (box.right - box.left)), 0);
    Control(Item(kAdapterList)).Enable(OwnState(kAdapterList));
    ShowAdapterMtu();
}

AdapterChoice AdvancedPanel::Adapters() const
{
    const int selected = ComboBox(Item(kAdapterList)).Selected();
    if (selected <= 0) return {adapters_, std::nullopt};
    return {adapters_, static_cast<std::size_t>(selected - 1)};
}

void AdvancedPanel::ShowAdapterMtu() const
{
    SetText(kAdapterMtuLine, adapterChoice_ ? AdapterMtuNowText(Adapters(), interfaces_) : std::string());
}

// Written only when it differs, so that moving within one area does not
// repaint the line at every move.
void AdvancedPanel::ShowHelp(const char* text) const
{
    const Control line(Item(kHelpLine));
    if (line.Text() != text) line.SetText(text);
}

}  // namespace quorvane
