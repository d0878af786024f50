// Control ids of the optimizer dialog, also used by tests that drive it.
#pragma once

namespace quorvane::optimizer {

inline constexpr char kCaption[] = "Connection Optimizer";

enum ControlId : int {
    kPhoto = 101,
    kBanner,
    kTabStrip,
    kVersionList,
    kBackButton,
    kExpressPanel = 111,
    kAdvancedPanel,
    // Express panel
    kIntroLabel = 201,
    kNextStepLabel,
    kLookupFrame,
    kSystemPropertiesButton,
    kSystemInfoButton,
    kLookupSeparator,
    kLookupHint,
    kConnectionFrame,
    kHighSpeedOption,
    kHighSpeedExamples,
    kDedicatedOption,
    kDedicatedExamples,
    kDialInOption,
    kDialInExamples,
    kRestoreSeparator,
    kRestoreOption,
    kSaveButton,
};

}  // namespace quorvane::optimizer
