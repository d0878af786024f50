// The Advanced tab: MTU, MSS, RWIN and TTL controls kept a mirror of
// AdvancedSettings both ways, and the help line that follows the mouse.
#pragma once

#include "core/advanced_settings.h"
#include "core/receive_window.h"
#include "core/network_adapters.h"
#include "ui/layout.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorvane {

// The panel's controls, in Tab order.
std::span<const ControlRow> AdvancedControls();
// Every text the help line can show, the panel's own first.
std::span<const char* const> AdvancedHelpTexts();

class AdvancedPanel {
public:
    // `layout` is AdvancedControls() as built into the panel.
    explicit AdvancedPanel(const BuiltLayout& layout);
    AdvancedPanel(const AdvancedPanel&) = delete;
    AdvancedPanel& operator=(const AdvancedPanel&) = delete;

    const AdvancedSettings& Settings() const { return settings_; }
    // The button Enter presses while the panel is shown; 0 for none.
    int DefaultButton() const;
    // The control of a box a refused save names.
    HWND BoxWindow(AdvancedBox box) const;

    // Events of the panel's controls; false when the control is not the panel's.
    bool OnCommand(int id, int code);
    bool OnNotify(const NMHDR& header, LRESULT& result);
    void OnScroll(HWND control, int code);
    // The mouse over the panel's own surface (a frame's free area included).
    void OnMouseMove(POINT point);
    // The focus entered one of the panel's controls: the help line follows it
    // as it follows the mouse.
    void OnFocusEntered(HWND control);
    // "Use These Values" of the measure window.
    void UseMeasuredValues(std::optional<int> mtu, std::uint32_t receiveWindow, const MeasuredLine& line);
    void FollowChosenVersion(std::optional<WindowsPlatform> platform);
    // The mouse over the Express panel.
    void ShowPanelHelp();
    // The version chosen, with its adapters as the registry lists them and
    // the interfaces Windows uses now: the list is enabled only for a version
    // that keeps the MTU per adapter, and starts at "All adapters".
    void ShowAdapters(std::optional<WindowsPlatform> platform, std::vector<NetworkAdapter> adapters,
                      std::vector<InterfaceInUse> interfaces);
    AdapterChoice Adapters() const;
    const std::vector<InterfaceInUse>& Interfaces() const { return interfaces_; }

private:
    HWND Item(int id) const { return GetDlgItem(layout_.parent, id); }
    bool OwnState(int id) const;
    void Mirror(AdvancedField field);
    void MirrorAll();
    void SetText(int id, std::string_view text) const;
    void SetChecked(int id, bool checked) const;
    void SetPosition(int id, int position) const;
    void ShowHelp(const char* text) const;
    void ShowAdapterMtu() const;

    BuiltLayout layout_;
    AdvancedSettings settings_;
    std::optional<MeasuredRwin> measuredRwin_;  // the RWIN "Use These Values" put in
    std::vector<NetworkAdapter> adapters_;
    std::vector<InterfaceInUse> interfaces_;
    bool adapterChoice_ = false;  // whether the version keeps its MTU per adapter
};

}  // namespace quorvane
