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
    using R = CloseReason;
    const struct {
        CloseReason reason;
        bool cancels;
    } closes[] = {{R::ByUser, true}, {R::ByProgram, false}, {R::WindowsEnding, false}, {R::ByTaskManager, false}};
    for (const auto& c : closes) EXPECT_EQ(CancelsClose(c.reason), c.cancels) << static_cast<int>(c.reason);

    using S = WindowState;
    const struct {
        WindowState state;
        ResizeAction action;
    } resizes[] = {{S::Normal, ResizeAction::RememberState}, {S::Minimised, ResizeAction::HideOwner},
                   {S::Maximised, ResizeAction::RememberState}};
    for (const auto& r : resizes) EXPECT_EQ(OnOwnerResized(r.state), r.action) << static_cast<int>(r.state);
}

TEST(TrayMenu, UnderAModalWindowOnlyOpenAndExitAndUndoOnlyWithASaveToUndo)
{
    using namespace shell;
    const struct {
        int item;
        bool modal, canUndo, enabled;
    } cases[] = {
        {kOpenItem, false, false, true},           {kOpenItem, true, false, true},
        {kExitItem, true, true, true},             {kMinimizeItem, false, false, true},
        {kMinimizeItem, true, true, false},        {kCurrentSettingsItem, false, false, true},
        {kCurrentSettingsItem, true, false, false}, {kUndoItem, false, false, false},
        {kUndoItem, false, true, true},            {kUndoItem, true, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrayItemEnabled(c.item, c.modal, c.canUndo), c.enabled)
            << c.item << " modal " << c.modal << " undo " << c.canUndo;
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
