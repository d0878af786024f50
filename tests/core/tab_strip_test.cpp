#include "optimizer/tab_strip.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(SwitchTabs, FollowsTheRememberedPanelAcrossReopenings)
{
    constexpr auto E = OptimizerPanel::Express, A = OptimizerPanel::Advanced;
    constexpr std::optional<OptimizerPanel> none;
    // Each step: remembered panel before, tab clicked, panel hidden, panel shown, remembered after.
    const struct {
        std::optional<OptimizerPanel> before;
        OptimizerPanel clicked, hidden, shown, after;
    } steps[] = {
        {none, A, E, A, A},  // first click ever, on Advanced
        {A, A, A, A, A},     // reopened dialog shows Express, click Advanced: Advanced hidden and shown again
        {A, E, A, E, E},     // then Express
        {E, E, E, E, E},
        {none, E, E, E, E},
    };
    for (const auto& s : steps) {
        auto current = s.before;
        const TabSwitch change = SwitchTabs(current, s.clicked);
        EXPECT_EQ(change.hide, s.hidden);
        EXPECT_EQ(change.show, s.shown);
        EXPECT_EQ(current, s.after);
    }
}

}  // namespace
}  // namespace quorvane
