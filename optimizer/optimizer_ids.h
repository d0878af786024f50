// Control ids of the optimizer dialog, also used by tests that drive it.
#pragma once

namespace quorvane {

// The optimizer's panels, in the order of their tabs.
enum class OptimizerPanel { Express, Advanced };

}  // namespace quorvane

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
    kPreviewButton,
    // Advanced panel
    kHelpLine = 301,
    kMtuFrame,
    kMssFrame,
    kRwinFrame,
    kTtlFrame,
    kDiscoveryFrame,
    kResultFrame,
    kWindowsDefaultOption,
    kMtu552Option,
    kMtu576Option,
    kMtu1002Option,
    kMtu1492Option,
    kMtu1500Option,
    kOtherMtuOption,
    kMtuBox,
    kMtuSlider,
    kMtuScaleLow,
    kMtuScaleMiddle,
    kMtuScaleHigh,
    kMssLabel,
    kMssBox,
    kMssArrows,
    kExponentialOption,
    kExponentFormula,
    kExponentBox,
    kRwinSlider,
    kRwinScaleLow,
    kRwinScaleHigh,
    kMultiplicativeOption,
    kFactorFormula,
    kFactorBox,
    kSynchronizeButton,
    kTtlLabel,
    kTtlList,
    kAutoDiscoveryCheck,
    kBlackHoleCheck,
    kCalculatedCheck,
    kMtuResultLabel,
    kMtuResultBox,
    kMssResultLabel,
    kMssResultBox,
    kRwinResultLabel,
    kRwinResultBox,
    kTtlResultLabel,
    kTtlResultBox,
    kAdvancedPreviewButton,
    kAdvancedSaveButton,
    kMeasureButton,
    kAdapterLabel,
    kAdapterList,
    kAdapterMtuLine,
};

}  // namespace quorvane::optimizer

// The preview window: what a save would change, or the current values.
namespace quorvane::preview {

enum ControlId : int {
    kSummaryLabel = 601,
    kVersionLabel,
    kVersionChoice,
    kValueList,
    kBackUpButton,
    kCloseButton,
    kExportButton,
};

// Columns of the list when it shows a save's plan; the current values have
// only the key, name and "Now" columns.
enum PlanColumn : int { kChangesColumn, kKeyColumn, kNameColumn, kNowColumn, kAfterSaveColumn };

}  // namespace quorvane::preview

// "Measure Connection", opened from the Advanced tab.
namespace quorvane::measure {

inline constexpr char kCaption[] = "Measure Connection";

enum ControlId : int {
    kHostLabel = 701,
    kHostBox,
    kStartButton,
    kProgress,
    kStatusLine,
    kMtuLabel,
    kMtuBox,
    kRoundTripLabel,
    kRoundTripBox,
    kSpeedLabel,
    kSpeedBox,
    kWindowLabel,
    kWindowBox,
    kLimitLine,
    kUseButton,
    kCloseButton,
    kTargetLine,
};

}  // namespace quorvane::measure
