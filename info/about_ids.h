// Control ids and texts of the About dialog, also used by tests that drive it.
#pragma once

namespace quorvane::about {

inline constexpr char kCaption[] = "About Quorvane";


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
