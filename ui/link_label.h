// A one-line link: text in the highlight colour, underlined, that opens an
// address through the shell when pressed with the left mouse button, or with
// Enter or Space while it has the focus. Placed from a layout table as a
// Kind::Link row, whose text becomes the link's text.
#pragma once

#include "platform/os.h"
#include "ui/messages.h"

#include <windows.h>

#include <string>
#include <vector>

namespace quorvane {

inline constexpr char kLinkDefaultText[] = "Brightmoor Home Page";
inline constexpr char kLinkDefaultUrl[] = "http://www.brightmoor.example/";

// Told before a link opens its address.
class LinkLabelEvents {
public:
    virtual ~LinkLabelEvents() = default;
    // `url` starts as the link's address; a change opens another one this
    // time only. Setting `cancel` opens nothing.
    virtual void OnGoToUrl(std::string& url, bool& cancel) = 0;
};

// A view of one link window; the window keeps the state.
class LinkLabel {
public:
    explicit LinkLabel(HWND window) : window_(window) {}
    // Registers the window class; call before building a table with links.
    static void RegisterWindowClass();

    HWND Handle() const { return window_; }

    std::string Text() const;
    // Also sizes the text's area to the text, in the link's font.
    void SetText(const std::string& text) const;
    std::string Url() const;
    void SetUrl(const std::string& url) const;
    // Whether the address shows as a tool tip over the text.
    bool ShowToolTip() const;
    void SetShowToolTip(bool shown) const;

    // Where the text is drawn and takes presses, in client pixels from (0, 0).
    RECT TextArea() const;
    // The link's tool tip window, or nullptr while it never had a tip.
    HWND ToolTips() const;

    // By default links open pages with the shell and report through message
    // boxes, and nobody is told before.
    void Connect(PageOpener& pages, MessageBoxes& messages, LinkLabelEvents* events = nullptr) const;

    // What a left press on the text does.
    void GoToUrl() const;

private:
    HWND window_;
};

}  // namespace quorvane
