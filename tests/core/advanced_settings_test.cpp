/*
 * Tests AdvancedSettings, the state behind the Advanced tab. Each case applies user actions to a
 * fresh object and compares the whole visible state as one Record, with numbered enum fields and
 * an enabled string. Writes hooks OnWrite to log every field write together with the value it
 * leaves. One test uses that log to fix the order in which nested rules fire, and another to show
 * that rewriting a held value fires nothing. The exponential RWIN rule is checked against a
 * brute-force stepping through multiples of the MSS for every MSS up to 70000.
 */
#include "core/advanced_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using P = MtuPreset;
using M = RwinMode;
using Action = std::function<void(AdvancedSettings&)>;

// What the tab shows: choice, MTU box and slider, MSS box, mode, exponent,
// factor, RWIN slider, the four results, the mode box, whether Enter
// synchronizes, and the enabled parts as ten digits in AdvancedPart order
// (MTU, MSS, RWIN, TTL, discovery and result frames, mode box, synchronize
// button, exponent box, factor box).
struct Record {
    P choice;
    std::string mtu;
    int mtuSlider;
    std::string mss;
    M mode;
    std::string exponent, factor;
    int rwinSlider;
    std::string mtuResult, mssResult, rwinResult, ttlResult;
    bool calculated;
    bool syncIsDefault;
    // Built by RecordOf in AdvancedPart order, so reordering the parts shifts every expected
    // string.
    std::string enabled;

    // The defaulted comparison covers every field, so one EXPECT_EQ checks the whole tab.
    bool operator==(const Record&) const = default;
};

// Lets gtest print both records on a mismatch; enums are shown as their numbers.
std::ostream& operator<<(std::ostream& out, const Record& r)
{
    return out << "{choice " << static_cast<int>(r.choice) << ", mtu " << r.mtu << ", mtuSlider " << r.mtuSlider
               << ", mss " << r.mss << ", mode " << static_cast<int>(r.mode) << ", exponent " << r.exponent
               << ", factor " << r.factor << ", rwinSlider " << r.rwinSlider << ", results " << r.mtuResult << " "
               << r.mssResult << " " << r.rwinResult << " " << r.ttlResult << ", calculated " << r.calculated
               << ", syncIsDefault " << r.syncIsDefault << ", enabled " << r.enabled << "}";
}

Record RecordOf(const AdvancedSettings& s)
{
    std::string enabled;
    // Walks the part indices 0 to kAdvancedPartCount − 1, casting each back to AdvancedPart.
    for (std::size_t part = 0; part < kAdvancedPartCount; ++part)
        enabled += s.Enabled(static_cast<AdvancedPart>(part)) ? '1' : '0';
    return {s.MtuChoice(),   s.MtuText(),   s.MtuSlider(), s.MssText(),    s.Mode(),       s.ExponentText(),
            s.FactorText(),  s.RwinSlider(), s.MtuResult(), s.MssResult(), s.RwinResult(), s.TtlResult(),
            s.Calculated(),  s.SyncIsDefault(), enabled};
}

// RWIN 256960 is the exponential rule for MSS 1460 and exponent 2: the largest multiple below
// 65535 is 1460 × 44 = 64240, and 64240 × 4 = 256960.
const Record kInitial = {P::Other, "1500", 1500, "1460", M::Exponential, "2", "8", 2,
                         "1500",   "1460", "256960", "128", true, false, "1111101110"};

// The initial record with some fields changed.
Record Initial(const std::function<void(Record&)>& change)
{
    // Copies kInitial so each case changes only the fields its action affects.
    Record record = kInitial;
    change(record);
    return record;
}

TEST(AdvancedSettings, StartsWithTheInitialRecord)
{
    const AdvancedSettings settings;
    EXPECT_EQ(RecordOf(settings), kInitial);
    EXPECT_EQ(settings.TtlChoice(), "128");
    EXPECT_TRUE(settings.AutoDiscovery());
    EXPECT_FALSE(settings.BlackHoleDetection());
    EXPECT_EQ(settings.CalculatedCaption(), "Calculated Values");
}

// The user's actions, by what they do.
Action Choose(P choice) { return [choice](AdvancedSettings& s) { s.SelectMtuChoice(choice); }; }
// Each helper captures its argument by value, so an action built from a temporary string or number
// stays valid inside the case tables.
Action TypeMtu(std::string text) { return [text](AdvancedSettings& s) { s.SetMtuText(text); }; }
Action LeaveMtu() { return [](AdvancedSettings& s) { s.LeaveMtuBox(); }; }
Action SlideMtu(int position) { return [position](AdvancedSettings& s) { s.MoveMtuSlider(position); }; }
Action StepMss(int steps) { return [steps](AdvancedSettings& s) { s.StepMss(steps); }; }
Action Mode(M mode) { return [mode](AdvancedSettings& s) { s.SelectRwinMode(mode); }; }
Action TypeExponent(std::string text) { return [text](AdvancedSettings& s) { s.SetExponentText(text); }; }
Action TypeFactor(std::string text) { return [text](AdvancedSettings& s) { s.SetFactorText(text); }; }
Action SlideRwin(int position) { return [position](AdvancedSettings& s) { s.MoveRwinSlider(position); }; }
Action Synchronize() { return [](AdvancedSettings& s) { s.SynchronizeSliders(); }; }
Action Calculated(bool on) { return [on](AdvancedSettings& s) { s.SetCalculated(on); }; }
Action ChooseTtl(std::string text) { return [text](AdvancedSettings& s) { s.ChooseTtl(text); }; }
Action TypeRwinResult(std::string text) { return [text](AdvancedSettings& s) { s.SetRwinResult(text); }; }

// The MTU and MSS boxes with their result copies.
void Mtu(Record& r, const std::string& mtu, const std::string& mss)
{
    // An MTU change updates the box, the MSS box as MTU − 40, both result copies, and makes Enter
    // synchronize; callers set RWIN themselves when it changes.
    r.mtu = mtu;
    r.mtuResult = mtu;
    r.mss = mss;
    r.mssResult = mss;
    r.syncIsDefault = true;
}

TEST(AdvancedSettings, EachActionGivesItsRecord)
{
    const std::string nines(400, '9');
    // Worked values: the 1492 preset gives MSS 1452, and 1452 × 45 = 65340 × 4 = 261360. The 576
    // preset uses the factor rule, 536 × 8 = 4288, and swaps the last two enabled digits. MSS 1285
    // gives 1285 × 51 = 65535, which is excluded, so 64250 × 4 = 257000. An MTU that reads as 0
    // gives MSS −40 and leaves RWIN at 256960.
    const struct {
        const char* name;
        std::vector<Action> actions;
        Record expected;
    } cases[] = {
        {"1492 preset", {Choose(P::Mtu1492)},
         {P::Mtu1492, "1492", 1500, "1452", M::Exponential, "2", "8", 2, "1492", "1452", "261360", "128", true, true,
          "1111111110"}},
        {"1002 preset", {Choose(P::Mtu1002)},
         {P::Mtu1002, "1002", 1500, "962", M::Exponential, "2", "8", 2, "1002", "962", "261664", "128", true, true,
          "1111111110"}},
        {"576 preset switches to Multiplicative", {Choose(P::Mtu576)},
         {P::Mtu576, "576", 1500, "536", M::Multiplicative, "2", "8", 8, "576", "536", "4288", "128", true, true,
          "1111111101"}},
        {"552 preset", {Choose(P::Mtu552)},
         {P::Mtu552, "552", 1500, "512", M::Multiplicative, "2", "8", 8, "552", "512", "4096", "128", true, true,
          "1111111101"}},
        {"1500 preset changes no value", {Choose(P::Mtu1500)},
         Initial([](Record& r) { r.choice = P::Mtu1500, r.enabled = "1111111110"; })},
        {"Windows' default locks all but the MTU frame", {Choose(P::WindowsDefault)},
         Initial([](Record& r) { r.choice = P::WindowsDefault, r.enabled = "1000000010"; })},
        {"another choice after Windows' default unlocks the results too", {Choose(P::WindowsDefault), Choose(P::Other)},
         Initial([](Record& r) { r.enabled = "1111111110"; })},
        {"an MSS that divides 65535", {TypeMtu("1325")},
         Initial([](Record& r) { Mtu(r, "1325", "1285"), r.rwinResult = "257000"; })},
        {"cleared MTU box", {TypeMtu("")}, Initial([](Record& r) { Mtu(r, "", "-40"); })},
        {"leaving the cleared MTU box", {TypeMtu(""), LeaveMtu()},
         Initial([](Record& r) { Mtu(r, "41", "1"), r.rwinResult = "262136"; })},
        {"leaving the MTU box at 41 or more", {LeaveMtu()}, kInitial},
        {"letters in the MTU box read as 0", {TypeMtu("abc")}, Initial([](Record& r) { Mtu(r, "abc", "-40"); })},
        {"MTU slider below 41 comes back to 41", {SlideMtu(30)},
         Initial([](Record& r) { Mtu(r, "41", "1"), r.mtuSlider = 41, r.rwinResult = "262136"; })},
        {"MTU slider selects Other: and Exponential", {Choose(P::Mtu576), SlideMtu(1000)},
         {P::Other, "1000", 1000, "960", M::Exponential, "2", "8", 2, "1000", "960", "261120", "128", true, true,
          "1111111110"}},
        {"RWIN slider at 0 comes back to 1", {SlideRwin(0)},
         Initial([](Record& r) {
             // Exponent 1: 64240 × 2 = 128480.
             r.exponent = "1", r.rwinSlider = 1, r.rwinResult = "128480", r.syncIsDefault = true;
         })},
        {"RWIN slider at 0 in Multiplicative mode", {Mode(M::Multiplicative), SlideRwin(0)},
         Initial([](Record& r) {
             // Factor 1 makes RWIN equal to the MSS, 1460.
             r.mode = M::Multiplicative, r.factor = "1", r.rwinSlider = 1, r.rwinResult = "1460";
             r.syncIsDefault = true, r.enabled = "1111101101";
         })},
        {"RWIN slider at its end", {SlideRwin(30)},
         Initial([](Record& r) {
             // 64240 × 2^30 = 68977174773760, still printed as a whole number.
             r.exponent = "30", r.rwinSlider = 30, r.rwinResult = "68977174773760", r.syncIsDefault = true;
         })},
        {"synchronizing after the 576 preset", {Choose(P::Mtu576), Synchronize()},
         {P::Other, "576", 576, "536", M::Exponential, "2", "8", 2, "576", "536", "261568", "128", true, true,
          "1111111110"}},
        {"synchronizing in Multiplicative mode changes nothing", {Mode(M::Multiplicative), Synchronize()},
         Initial([](Record& r) {
             // Only the mode switch changes anything: RWIN becomes 1460 × 8 = 11680 and the slider
             // moves to the factor.
             r.mode = M::Multiplicative, r.rwinSlider = 8, r.rwinResult = "11680";
             r.syncIsDefault = true, r.enabled = "1111101101";
         })},
        {"synchronizing after the MSS arrows moves the MTU to follow", {StepMss(1), StepMss(1), Synchronize()},
         Initial([](Record& r) { Mtu(r, "1502", "1462"), r.rwinResult = "257312"; })},
        {"MSS arrows stop at 0", {TypeMtu("40"), StepMss(-1)}, Initial([](Record& r) { Mtu(r, "40", "0"); })},
        {"MSS arrows stop at 99999", {TypeMtu("100039"), StepMss(1)},
         Initial([](Record& r) { Mtu(r, "100039", "99999"), r.rwinResult = "0"; })},
        {"Customized mode", {Calculated(false)},
         Initial([](Record& r) { r.calculated = false, r.enabled = "0000111010"; })},
        {"Customized and back recomputes nothing", {Calculated(false), TypeRwinResult("500000"), Calculated(true)},
         Initial([](Record& r) { r.rwinResult = "500000"; })},
        {"TTL chosen in Calculated mode", {ChooseTtl("64")}, Initial([](Record& r) { r.ttlResult = "64"; })},
        {"TTL chosen in Customized mode", {Calculated(false), ChooseTtl("64")},
         Initial([](Record& r) { r.calculated = false, r.enabled = "0000111010"; })},
        // Decisions on what the rules leave open.
        {"a slider asked for a place beyond its end stays, the box keeps its text",
         {TypeMtu("5000"), TypeExponent("45"), Synchronize()},
         Initial([](Record& r) { Mtu(r, "5000", "4960"), r.exponent = "45", r.rwinResult = "2.26868831228789E+18"; })},
        {"moving the MTU slider keeps Multiplicative once Other: is selected",
         {Choose(P::Mtu576), SlideMtu(1000), Mode(M::Multiplicative), SlideMtu(1200)},
         {P::Other, "1200", 1200, "1160", M::Multiplicative, "2", "8", 8, "1200", "1160", "9280", "128", true, true,
          "1111111101"}},
        {"an exponent beyond a double's range leaves RWIN", {TypeExponent("2000")},
         Initial([](Record& r) { r.exponent = "2000", r.syncIsDefault = true; })},
        {"a huge exponent still within range", {TypeExponent("1000")},
         Initial([](Record& r) {
             // 64240 × 2^1000 still fits a double and is printed with 15 significant digits in E
             // notation, unlike 2^2000, which leaves RWIN unchanged.
             r.exponent = "1000", r.rwinResult = "6.88337129256458E+305", r.syncIsDefault = true;
         })},
        {"an MTU box of 400 digits leaves the MSS", {TypeMtu(nines)},
         Initial([&](Record& r) { r.mtu = nines, r.mtuResult = nines, r.syncIsDefault = true; })},
        {"an MSS beyond 16 bits leaves RWIN in the factor rule", {Choose(P::Mtu576), TypeMtu("40040"), TypeFactor("9")},
         {P::Mtu576, "40040", 1500, "40000", M::Multiplicative, "2", "9", 8, "40040", "40000", "320000", "128", true,
          true, "1111111101"}},
    };
    for (const auto& c : cases) {
        AdvancedSettings settings;
        // A fresh object per case, so no case depends on another's state.
        for (const auto& action : c.actions) action(settings);
        EXPECT_EQ(RecordOf(settings), c.expected) << c.name;
    }
}

TEST(AdvancedSettings, ModeBoxCaptionFollowsTheMode)
{
    AdvancedSettings settings;
    settings.SetCalculated(false);
    // The caption follows the Calculated flag in both directions.
    EXPECT_EQ(settings.CalculatedCaption(), "Customized Values");
    settings.SetCalculated(true);
    EXPECT_EQ(settings.CalculatedCaption(), "Calculated Values");
}

// Each write as it happens, with the value written; the order is the rule.
std::vector<std::string> Writes(AdvancedSettings& settings, const Action& action)
{
    std::vector<std::string> writes;
    // The callback reads the settings at the moment of the write, so each entry shows the value
    // that write left.
    settings.OnWrite([&](AdvancedField field) {
        switch (field) {
        case AdvancedField::MtuChoice:
            writes.push_back("MtuChoice=" + std::to_string(static_cast<int>(settings.MtuChoice())));
            break;
        case AdvancedField::MtuText: writes.push_back("MtuText=" + settings.MtuText()); break;
        case AdvancedField::MtuSlider: writes.push_back("MtuSlider=" + std::to_string(settings.MtuSlider())); break;
        case AdvancedField::MssText: writes.push_back("MssText=" + settings.MssText()); break;
        case AdvancedField::RwinMode:
            writes.push_back(settings.Mode() == M::Exponential ? "Exponential" : "Multiplicative");
            break;
        case AdvancedField::RwinSlider: writes.push_back("RwinSlider=" + std::to_string(settings.RwinSlider())); break;
        case AdvancedField::MtuResult: writes.push_back("MtuResult=" + settings.MtuResult()); break;
        case AdvancedField::MssResult: writes.push_back("MssResult=" + settings.MssResult()); break;
        case AdvancedField::RwinResult: writes.push_back("RwinResult=" + settings.RwinResult()); break;
        case AdvancedField::SyncIsDefault: writes.push_back("SyncIsDefault"); break;
        case AdvancedField::Enabled: writes.push_back("Enabled"); break;
        // Fields without their own case are logged by number, so an unexpected write still breaks
        // the comparison.
        default: writes.push_back("other " + std::to_string(static_cast<int>(field))); break;
        }
    });
    action(settings);
    // Cleared because the callback holds a reference to the local vector, which goes out of scope
    // on return.
    settings.OnWrite(nullptr);
    return writes;
}

TEST(AdvancedSettings, NestedRulesRunInOrder)
{
    AdvancedSettings settings;
    // The mode switches first, with RWIN from the old MSS; then the MTU.
    EXPECT_EQ(Writes(settings, Choose(P::Mtu576)),
              (std::vector<std::string>{"MtuChoice=2", "Enabled", "Multiplicative", "Enabled", "Enabled",
                                        "RwinSlider=8", "RwinResult=11680", "SyncIsDefault", "MtuText=576",
                                        "MssText=536", "MssResult=536", "RwinResult=4288", "MtuResult=576"}));

    // The longest chain: the slider clamp inside a synchronization, which
    // selects "Other:" and with it Exponential.
    TypeMtu("30")(settings);
    // TypeMtu runs outside Writes, so its writes are not logged. The slider then goes to 30 and is
    // clamped to 41, and the MTU box follows, giving MSS 1. RWIN is first 1 × 8 = 8 under the
    // factor rule still active from the 576 preset. The switch to Exponential then recomputes it
    // as 65534 × 4 = 262136.
    EXPECT_EQ(Writes(settings, Synchronize()),
              (std::vector<std::string>{"MtuSlider=30", "MtuSlider=41", "MtuText=41", "MssText=1", "MssResult=1",
                                        "RwinResult=8", "MtuResult=41", "MtuChoice=6", "Exponential", "Enabled",
                                        "Enabled", "RwinSlider=2", "RwinResult=262136"}));
}

TEST(AdvancedSettings, WritingWhatAFieldHoldsRunsNothing)
{
    AdvancedSettings settings;
    const Action same[] = {TypeMtu("1500"),  SlideMtu(1500), Choose(P::Other), Mode(M::Exponential),
                           TypeExponent("2"), SlideRwin(2),   Calculated(true), Synchronize()};
    // Each action repeats a value the initial state already holds, so no write may be logged at
    // all.
    for (const auto& action : same) EXPECT_TRUE(Writes(settings, action).empty());
    // Repeating held values also leaves the whole record at its initial state.
    EXPECT_EQ(RecordOf(settings), kInitial);
}

// The stepping the rule is defined by.
double RwinBySteppingThroughMultiples(double mss, int exponent)
{
    // k counts multiples until one reaches 65535, so the one before is the largest multiple
    // strictly below it; an MSS of 65535 or more stops at k = 1 and gives 0.
    double base = 0;
    for (int k = 0; base < 65535;) base = mss * ++k;
    return (base - mss) * std::pow(2.0, exponent);
}

TEST(ExponentialRwin, MatchesSteppingThroughTheMultiplesForEveryMss)
{
    // Runs past 65535 so the range where only the first multiple counts is covered as well.
    for (int mss = 1; mss <= 70000; ++mss) {
        ASSERT_EQ(ExponentialRwin(mss, 0), RwinBySteppingThroughMultiples(mss, 0)) << mss;
        ASSERT_EQ(ExponentialRwin(mss, 2), RwinBySteppingThroughMultiples(mss, 2)) << mss;
    }
    EXPECT_EQ(ExponentialRwin(1460, 2), 256960);
    // 1285 × 51 = 65535 exactly, so the rule takes 1285 × 50 = 64250.
    EXPECT_EQ(ExponentialRwin(1285, 0), 64250) << "a multiple equal to 65535 does not count";
    EXPECT_EQ(ExponentialRwin(1460.5, 0), RwinBySteppingThroughMultiples(1460.5, 0));
    // For an MSS of 0.5, ExponentialRwin is expected to give NaN.
    EXPECT_TRUE(std::isnan(ExponentialRwin(0.5, 2)));
}

}  // namespace
}  // namespace quorvane
