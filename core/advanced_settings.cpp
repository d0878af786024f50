#include "core/advanced_settings.h"

#include "core/number_text.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

namespace {

using Field = AdvancedField;
using Part = AdvancedPart;

constexpr double kWindowLimit = 65535;
constexpr double kSmallestMtu = MtuOfMss(1);
constexpr int kSmallestRwinStep = 1;

// The parts a choice other than "Use Windows' Default" brings back, in the
// order that choice takes them away.
constexpr Part kUnlockedByMtuChoice[] = {Part::MssFrame,     Part::RwinFrame,       Part::TtlFrame,
                                         Part::DiscoveryFrame, Part::ResultFrame, Part::CalculatedCheck,
                                         Part::SynchronizeButton};
constexpr Part kInputFrames[] = {Part::MtuFrame, Part::MssFrame, Part::RwinFrame, Part::TtlFrame};

const char* PresetText(MtuPreset choice)
{
    switch (choice) {
    case MtuPreset::Mtu552: return "552";
    case MtuPreset::Mtu576: return "576";
    case MtuPreset::Mtu1002: return "1002";
    case MtuPreset::Mtu1492: return "1492";
    case MtuPreset::Mtu1500: return "1500";
    case MtuPreset::WindowsDefault:
    case MtuPreset::Other: break;
    }
    return nullptr;
}

// base x 2^exponent; exact for whole exponents, as far as a double reaches.
double TimesPowerOfTwo(double base, double exponent)
{
    if (base == 0) return 0;
    if (exponent == WholeNumber(exponent))
        return std::ldexp(base, static_cast<int>(std::clamp(exponent, -4000.0, 4000.0)));
    return base * std::pow(2.0, exponent);
}

}  // namespace

double ExponentialRwin(double mss, double exponent)
{
    if (!(mss >= 1)) return std::nan("");
    if (mss >= kWindowLimit) return 0;
    // The first multiple that reaches the limit, found from the quotient and
    // settled against the products themselves, as the stepping would meet them.
    double k = std::ceil(kWindowLimit / mss);
    while (k > 1 && mss * (k - 1) >= kWindowLimit) --k;
    while (mss * k < kWindowLimit) ++k;
    const double reached = mss * k;
    return TimesPowerOfTwo(reached - mss, exponent);
}

AdvancedSettings::AdvancedSettings()
{
    enabled_.fill(true);
    enabled_[static_cast<std::size_t>(Part::ResultFrame)] = false;
    enabled_[static_cast<std::size_t>(Part::FactorBox)] = false;
}

template <typename T>
bool AdvancedSettings::Change(T& value, T wanted, AdvancedField field)
{
    if (value == wanted) return false;
    value = std::move(wanted);
    Told(field);
    return true;
}

// --- What the user does -----------------------------------------------------

void AdvancedSettings::SelectMtuChoice(MtuPreset choice) { WriteMtuChoice(choice); }
void AdvancedSettings::SetMtuText(std::string text) { WriteMtuText(std::move(text)); }

void AdvancedSettings::LeaveMtuBox()
{
    if (NumberOfText(mtuText_) < kSmallestMtu) WriteMtuText(*TextOfNumber(kSmallestMtu));
}

void AdvancedSettings::MoveMtuSlider(int position) { WriteMtuSlider(position); }

void AdvancedSettings::StepMss(int steps)
{
    const double stepped = WholeNumber(NumberOfText(mssText_)) + steps;
    WriteMssText(std::clamp(stepped, double{kMssArrowsRange.low}, double{kMssArrowsRange.high}));
}

void AdvancedSettings::SelectRwinMode(RwinMode mode) { WriteRwinMode(mode); }
void AdvancedSettings::SetExponentText(std::string text) { WriteExponentText(std::move(text)); }
void AdvancedSettings::SetFactorText(std::string text) { WriteFactorText(std::move(text)); }
void AdvancedSettings::MoveRwinSlider(int position) { WriteRwinSlider(position); }

// After the MSS arrows, this makes the MTU follow the MSS; the MTU slider
// catches up with that new MTU only at the next synchronization.
void AdvancedSettings::SynchronizeSliders()
{
    const double mtu = NumberOfText(mtuText_);
    if (mtu != mtuSlider_) WriteMtuSlider(WholeNumber(mtu));
    // The mode as step one may have changed it.
    const double box = NumberOfText(rwinMode_ == RwinMode::Exponential ? exponentText_ : factorText_);
    if (box != rwinSlider_) WriteRwinSlider(WholeNumber(box));
    if (const auto mtuText = TextOfNumber(MtuOfMss(NumberOfText(mssText_)))) WriteMtuText(*mtuText);
}

void AdvancedSettings::ChooseTtl(std::string text)
{
    Change(ttlChoice_, std::move(text), Field::TtlChoice);
    if (calculated_) WriteResult(ttlResult_, Field::TtlResult, ttlChoice_);
}

void AdvancedSettings::SetAutoDiscovery(bool on) { Change(autoDiscovery_, on, Field::AutoDiscovery); }
void AdvancedSettings::SetBlackHoleDetection(bool on) { Change(blackHoleDetection_, on, Field::BlackHoleDetection); }

void AdvancedSettings::SetCalculated(bool on)
{
    if (Change(calculated_, on, Field::Calculated)) FollowCalculated();
}

void AdvancedSettings::SetMtuResult(std::string text) { TypeResult(mtuResult_, Field::MtuResult, std::move(text)); }
void AdvancedSettings::SetMssResult(std::string text) { TypeResult(mssResult_, Field::MssResult, std::move(text)); }
void AdvancedSettings::SetRwinResult(std::string text) { TypeResult(rwinResult_, Field::RwinResult, std::move(text)); }
void AdvancedSettings::SetTtlResult(std::string text) { TypeResult(ttlResult_, Field::TtlResult, std::move(text)); }

// --- Writes ----------------------------------------------------------------

void AdvancedSettings::WriteMtuChoice(MtuPreset choice)
{
    if (Change(mtuChoice_, choice, Field::MtuChoice)) FollowMtuChoice();
}

void AdvancedSettings::WriteMtuText(std::string text)
{
    if (Change(mtuText_, std::move(text), Field::MtuText)) FollowMtuText();
}

void AdvancedSettings::WriteMtuSlider(double position)
{
    if (!(position >= kMtuSliderRange.low && position <= kMtuSliderRange.high)) return;
    if (Change(mtuSlider_, static_cast<int>(position), Field::MtuSlider)) FollowMtuSlider();
}

void AdvancedSettings::WriteMssText(double mss)
{
    if (const auto text = TextOfNumber(mss); text && Change(mssText_, *text, Field::MssText)) FollowMssText();
}

void AdvancedSettings::WriteRwinMode(RwinMode mode)
{
    if (Change(rwinMode_, mode, Field::RwinMode)) FollowRwinMode();
}

void AdvancedSettings::WriteExponentText(std::string text)
{
    if (Change(exponentText_, std::move(text), Field::ExponentText)) FollowExponentText();
}

void AdvancedSettings::WriteFactorText(std::string text)
{
    if (Change(factorText_, std::move(text), Field::FactorText)) FollowFactorText();
}

void AdvancedSettings::WriteRwinSlider(double position)
{
    if (!(position >= kRwinSliderRange.low && position <= kRwinSliderRange.high)) return;
    if (Change(rwinSlider_, static_cast<int>(position), Field::RwinSlider)) FollowRwinSlider();
}

void AdvancedSettings::WriteResult(std::string& result, AdvancedField field, std::string text)
{
    typed_[ResultIndex(field)] = false;
    Change(result, std::move(text), field);
}

// A box that shows what a rule wrote tells of it as a change too; only a
// text that differs was typed.
void AdvancedSettings::TypeResult(std::string& result, AdvancedField field, std::string text)
{
    if (Change(result, std::move(text), field)) typed_[ResultIndex(field)] = true;
}

void AdvancedSettings::WriteRwinResult(double rwin)
{
    if (const auto text = TextOfNumber(rwin)) WriteResult(rwinResult_, Field::RwinResult, *text);
}

void AdvancedSettings::MakeSyncDefault() { Change(syncIsDefault_, true, Field::SyncIsDefault); }

void AdvancedSettings::Enable(AdvancedPart part, bool enabled)
{
    bool& flag = enabled_[static_cast<std::size_t>(part)];
    if (flag == enabled) return;
    flag = enabled;
    Told(Field::Enabled);
}

// --- The rules -------------------------------------------------------------

void AdvancedSettings::FollowMtuChoice()
{
    const bool windowsDefault = mtuChoice_ == MtuPreset::WindowsDefault;
    // The MTU frame stays usable, so that another choice can be made.
    for (Part part : kUnlockedByMtuChoice) Enable(part, !windowsDefault);
    if (windowsDefault) return;
    const bool small = mtuChoice_ == MtuPreset::Mtu552 || mtuChoice_ == MtuPreset::Mtu576;
    WriteRwinMode(small ? RwinMode::Multiplicative : RwinMode::Exponential);
    if (const char* text = PresetText(mtuChoice_)) WriteMtuText(text);
}

void AdvancedSettings::FollowMtuText()
{
    WriteMssText(MssOfMtu(NumberOfText(mtuText_)));
    MakeSyncDefault();
    WriteResult(mtuResult_, Field::MtuResult, mtuText_);
}

void AdvancedSettings::FollowMtuSlider()
{
    if (mtuSlider_ < kSmallestMtu) {
        WriteMtuSlider(kSmallestMtu);
    } else if (NumberOfText(mtuText_) != mtuSlider_) {
        WriteMtuText(*TextOfNumber(mtuSlider_));
    }
    WriteMtuChoice(MtuPreset::Other);
}

void AdvancedSettings::FollowMssText()
{
    WriteResult(mssResult_, Field::MssResult, mssText_);
    const double mss = NumberOfText(mssText_);
    if (mss < 1 || !calculated_) return;
    // The MSS is taken as it is here, not rounded as in the factor rules.
    WriteRwinResult(rwinMode_ == RwinMode::Exponential ? ExponentialRwin(mss, NumberOfText(exponentText_))
                                                       : mss * NumberOfText(factorText_));
    MakeSyncDefault();
}

void AdvancedSettings::FollowRwinMode()
{
    const bool exponential = rwinMode_ == RwinMode::Exponential;
    Enable(Part::ExponentBox, exponential);
    Enable(Part::FactorBox, !exponential);
    WriteRwinSlider(WholeNumber(NumberOfText(exponential ? exponentText_ : factorText_)));
    if (!calculated_) return;
    if (exponential) {
        const double mss = NumberOfText(mssText_);
        if (mss < 1) return;
        WriteRwinResult(ExponentialRwin(mss, NumberOfText(exponentText_)));
    } else {
        const auto mss = SixteenBitWholeNumber(NumberOfText(mssText_));
        if (!mss) return;
        WriteRwinResult(*mss * NumberOfText(factorText_));
    }
    MakeSyncDefault();
}

// Runs only while the exponent box is usable, that is in Exponential mode.
void AdvancedSettings::FollowExponentText()
{
    if (!calculated_) return;
    const double mss = NumberOfText(mssText_);
    if (mss < 1) return;
    WriteRwinResult(ExponentialRwin(mss, NumberOfText(exponentText_)));
    MakeSyncDefault();
}

void AdvancedSettings::FollowFactorText()
{
    if (!calculated_) return;
    const auto mss = SixteenBitWholeNumber(NumberOfText(mssText_));
    if (!mss) return;
    WriteRwinResult(*mss * NumberOfText(factorText_));
    MakeSyncDefault();
}

void AdvancedSettings::FollowRwinSlider()
{
    if (rwinSlider_ < kSmallestRwinStep) WriteRwinSlider(kSmallestRwinStep);
    const double position = rwinSlider_;
    if (rwinMode_ == RwinMode::Exponential) {
        if (NumberOfText(exponentText_) != position) WriteExponentText(*TextOfNumber(position));
    } else {
        if (NumberOfText(factorText_) != position) WriteFactorText(*TextOfNumber(position));
    }
}

// Nothing is recomputed: the results keep their texts until an input changes.
void AdvancedSettings::FollowCalculated()
{
    Told(Field::CalculatedCaption);
    Enable(Part::ResultFrame, !calculated_);
    Enable(Part::SynchronizeButton, calculated_);
    for (Part part : kInputFrames) Enable(part, calculated_);
}

}  // namespace quorvane
