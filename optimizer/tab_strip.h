// Which panel a tab click hides and shows. No window code, so it runs in tests.
#pragma once

namespace quorvane {

struct TabSwitch {
    int hide;
    int show;
};

// `current` is the remembered panel: 0 before the first click, then 1 or 2.
// It outlives the dialog, so a reopened dialog may hide a panel that is
// already hidden; that is harmless and keeps the rule simple.
inline TabSwitch SwitchTabs(int& current, int selectedTab)
{
    if (current == 0) current = 1;
    const TabSwitch change{current, selectedTab};
    current = selectedTab;
    return change;
}

}  // namespace quorvane
