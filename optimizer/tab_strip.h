// Which panel a tab click hides and shows. No window code, so it runs in tests.
#pragma once

#include "optimizer/optimizer_ids.h"

#include <optional>

namespace quorvane {

struct TabSwitch {
    OptimizerPanel hide;
    OptimizerPanel show;
};

// `current` is the remembered panel: none before the first click. It
// outlives the dialog, so a reopened dialog may hide a panel that is already
// hidden; that is harmless and keeps the rule simple.
inline TabSwitch SwitchTabs(std::optional<OptimizerPanel>& current, OptimizerPanel selected)
{
    const TabSwitch change{current.value_or(OptimizerPanel::Express), selected};
    current = selected;
    return change;
}

}  // namespace quorvane
