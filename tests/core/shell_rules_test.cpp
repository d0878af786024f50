#include "shell/tray_rules.h"
#include "ui/image_button_rules.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(DecodeTrayMessage, NamesEveryMouseMessageAndActsOnDoubleClickAndRightRelease)
{
    const struct {
        int number;
        const char* text;
        TrayAction action;
    } cases[] = {
        {512, "MOUSEMOVE", TrayAction::None},         {513, "LBUTTONDOWN", TrayAction::None},
        {514, "LBUTTONUP", TrayAction::None},         {515, "LBUTTONDBLCLK", TrayAction::RestoreOwner},
        {516, "RBUTTONDOWN", TrayAction::None},       {517, "RBUTTONUP", TrayAction::OpenMenu},
        {518, "RBUTTONDBLCLK", TrayAction::None},     {519, "MBUTTONDOWN", TrayAction::None},
        {520, "MBUTTONUP", TrayAction::None},         {521, "MBUTTONDBLCLK", TrayAction::None},
        {522, "OTHER....: 522", TrayAction::None},    {-7, "OTHER....: -7", TrayAction::None},
    };
    for (const auto& c : cases) {
        const TrayReport report = DecodeTrayMessage(c.number);
        EXPECT_EQ(report.text, c.text) << c.number;
        EXPECT_EQ(report.action, c.action) << c.number;
    }
}

TEST(TrayTip, KeepsAtMostSixtyThreeCharacters)
{
    EXPECT_EQ(TrayTip("quorvane"), "quorvane");
    EXPECT_EQ(TrayTip(std::string(63, 'x')), std::string(63, 'x'));
    EXPECT_EQ(TrayTip(std::string(64, 'x')), std::string(63, 'x'));
    EXPECT_EQ(TrayTip(""), "");
}

TEST(TrayOwner, OnlyTheUsersCloseIsCancelledAndOnlyMinimisingHides)
{
    const struct {
        int reason;
        bool cancels;
    } closes[] = {{0, true}, {1, false}, {2, false}, {3, false}, {4, false}};
    for (const auto& c : closes) EXPECT_EQ(CancelsClose(c.reason), c.cancels) << c.reason;

    const struct {
        int state;
        ResizeAction action;
    } resizes[] = {{0, ResizeAction::RememberState}, {1, ResizeAction::HideOwner},
                   {2, ResizeAction::RememberState}, {3, ResizeAction::Nothing}};
    for (const auto& r : resizes) EXPECT_EQ(OnOwnerResized(r.state), r.action) << r.state;
}

TEST(NextFace, PressableButtonsShowPressedWhileDownAndLitButtonsLightUnderTheMouse)
{
    using E = ButtonEvent;
    const auto N = ButtonFace::Normal, S = ButtonFace::Second;
    const struct {
        ButtonStyle style;
        ButtonFace before;
        ButtonEvent event;
        ButtonFace after;
    } steps[] = {
        {ButtonStyle::Pressable, N, E::MouseDown, S},
        {ButtonStyle::Pressable, S, E::MouseMoveOverThis, S},
        {ButtonStyle::Pressable, S, E::MouseUp, N},
        {ButtonStyle::Pressable, N, E::MouseMoveOverBackground, N},
        {ButtonStyle::Lit, N, E::MouseMoveOverThis, S},
        {ButtonStyle::Lit, S, E::MouseMoveOverOther, N},
        {ButtonStyle::Lit, S, E::MouseMoveOverBackground, N},
        {ButtonStyle::Lit, S, E::MouseDown, N},
        {ButtonStyle::Lit, N, E::MouseMoveOverThis, S},  // moving while held lights it again
        {ButtonStyle::Lit, N, E::MouseUp, S},
    };
    for (const auto& s : steps)
        EXPECT_EQ(NextFace(s.style, s.before, s.event), s.after)
            << static_cast<int>(s.style) << " " << static_cast<int>(s.event);
}

}  // namespace
}  // namespace quorvane
