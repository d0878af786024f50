#include "optimizer/tab_strip.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(SwitchTabs, FollowsTheRememberedPanelAcrossReopenings)
{
    // Each step: remembered panel before, tab clicked, panel hidden, panel shown, remembered after.
    const struct {
        int before, clicked, hidden, shown, after;
    } steps[] = {
        {0, 2, 1, 2, 2},  // first click ever, on Advanced
        {2, 2, 2, 2, 2},  // reopened dialog shows panel 1, click Advanced: panel 2 hidden and shown again
        {2, 1, 2, 1, 1},  // then Express
        {1, 1, 1, 1, 1},
        {0, 1, 1, 1, 1},
    };
    for (const auto& s : steps) {
        int current = s.before;
        const TabSwitch change = SwitchTabs(current, s.clicked);
        EXPECT_EQ(change.hide, s.hidden);
        EXPECT_EQ(change.show, s.shown);
        EXPECT_EQ(current, s.after);
    }
}

}  // namespace
}  // namespace quorvane
