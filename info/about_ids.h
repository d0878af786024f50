// Control ids and texts of the About dialog, also used by tests that drive it.
#pragma once

namespace quorvane::about {

inline constexpr char kCaption[] = "About Quorvane";

// The product's web site: the links show its host name and open these pages.
inline constexpr char kHomeLinkText[] = "www.quorvane.example";
inline constexpr char kHomePage[] = "http://www.quorvane.example/";
inline constexpr char kHelpLinkText[] = "www.quorvane.example/help";
inline constexpr char kHelpPage[] = "http://www.quorvane.example/help";

enum ControlId : int {
    kOkButton = 101,
    kSystemInfoButton,
    kIcon,
    kProductLabel,
    kCopyrightLabel,
    kHomeLink,
    kTextFrame,
    kDescriptionLabel,
    kHelpLabel,
    kHelpLink,
    kNoticeLabel,
};

}  // namespace quorvane::about
