// Control ids of the optimizer dialog, also used by tests that drive it.
#pragma once

namespace quorvane::form2 {

inline constexpr char kCaption[] = "Connection Optimizer";
inline constexpr char kClassName[] = "QuorvaneForm2";

enum ControlId : int {
    Image1 = 101,
    Image2,
    TabStrip1,
    ListOS,
    Command1,
    Picture1Express = 111,
    Picture1Advanced,
    // Express panel
    Label11 = 201,
    Label12,
    UpperFrame,
    Command2,
    Command4,
    UpperLine,
    Label1,
    LowerFrame,
    OptionCable,
    Label3,
    OptionDedicated,
    Label2,
    OptionDialIn,
    Label4,
    LowerLine,
    OptionRestore,
    btnNext,
};

}  // namespace quorvane::form2
