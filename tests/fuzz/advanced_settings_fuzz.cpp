// libFuzzer: arbitrary texts and moves fed to every Advanced rule and to the
// save. Nothing may crash (the sanitizers watch memory and arithmetic), and
// after every step the record must be consistent.
#include "core/advanced_save.h"
#include "core/memory_registry_store.h"
#include "core/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace quorvane;
using Part = AdvancedPart;

// The fuzzer's bytes, read as a list of actions.
class Input {
public:
    // The Input reads from the fuzzer's buffer without copying it, so the buffer must outlive the
    // Input.
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // Returns true once every byte is consumed, which ends the main loop.
    bool Empty() const { return at_ >= size_; }
    // Past the end it yields 0 instead of reading, so an action may ask for more bytes than
    // remain.
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Also beyond the slider ranges, on both sides.
    int Position() { return static_cast<std::int16_t>(Byte() | Byte() << 8); }
    // Reads a length byte, then up to that many characters, cut short when the input ends. A
    // length of 0 gives an empty text.
    std::string Text()
    {
        std::string text;
        for (std::size_t length = Byte(); length > 0 && !Empty(); --length) text += static_cast<char>(Byte());
        return text;
    }
    // Up to 51000 characters: a box full of digits.
    std::string LongText() { return std::string(Byte() * 200u, static_cast<char>(Byte())); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Aborting makes libFuzzer treat the input as a crash and keep it for replay.
void Require(bool holds, const char* what)
{
    if (holds) return;
    std::fprintf(stderr, "inconsistent record: %s\n", what);
    std::abort();
}

// Round-trips a text through the number conversions. The number must not be NaN, must have a text
// exactly when it is finite, must read back within a relative error of 1e-14, and writing it again
// must give the same text.
void CheckNumberTexts(const std::string& text)
{
    const double number = NumberOfText(text);
    Require(!std::isnan(number), "a text reads as NaN");
    const auto written = TextOfNumber(number);
    Require(written.has_value() == std::isfinite(number), "only finite numbers have a text");
    if (!written) return;
    const double again = NumberOfText(*written);
    Require(std::fabs(again - number) <= std::fabs(number) * 1e-14, "a number's text reads back as it");
    Require(TextOfNumber(again) == written, "a number's text is stable");
}

void CheckConsistent(const AdvancedSettings& s)
{
    // The slider ranges must hold even after Position fed values far outside them.
    Require(s.MtuSlider() >= 41 && s.MtuSlider() <= 3000, "MTU slider within 41..3000");
    Require(s.RwinSlider() >= 1 && s.RwinSlider() <= 30, "RWIN slider within 1..30");
    // Writing the read number must give back the box's text, so the MSS box may only hold a
    // number's own text.
    Require(TextOfNumber(NumberOfText(s.MssText())) == s.MssText(), "the MSS box holds a number's text");
    const bool exponential = s.Mode() == RwinMode::Exponential;
    Require(s.Enabled(Part::ExponentBox) == exponential, "exponent box usable in Exponential mode only");
    Require(s.Enabled(Part::FactorBox) == !exponential, "factor box usable in Multiplicative mode only");
    Require(s.Enabled(Part::MtuFrame) == s.Calculated(), "MTU frame usable in Calculated mode only");
    Require(s.CalculatedCaption() == (s.Calculated() ? kCalculatedCaption : kCustomizedCaption), "mode caption");
    // With Windows' default chosen, the rest of the tab is locked, so the mode rules below do not
    // apply and the check ends here.
    if (s.MtuChoice() == MtuPreset::WindowsDefault) {
        for (Part part : {Part::MssFrame, Part::RwinFrame, Part::TtlFrame, Part::DiscoveryFrame, Part::ResultFrame,
                          Part::CalculatedCheck, Part::SynchronizeButton})
            Require(!s.Enabled(part), "Windows' default locks all but the MTU frame");
        return;
    }
    for (Part part : {Part::MssFrame, Part::RwinFrame, Part::TtlFrame, Part::SynchronizeButton})
        Require(s.Enabled(part) == s.Calculated(), "inputs usable in Calculated mode only");
    // Outside Windows' default, both switches are usable in either mode.
    Require(s.Enabled(Part::DiscoveryFrame) && s.Enabled(Part::CalculatedCheck), "switches usable");
    Require(s.Calculated() || s.Enabled(Part::ResultFrame), "results editable in Customized mode");
}

// Eight choices: none chosen, each listed platform, and one unlisted version. The save action
// picks one with a byte modulo 8.
const VersionChoice kVersions[] = {NoVersionChosen{},          WindowsPlatform::Windows95,   WindowsPlatform::Windows98,
                                   WindowsPlatform::WindowsMe, WindowsPlatform::WindowsNT4,  WindowsPlatform::Windows2000,
                                   WindowsPlatform::WindowsXP, UnlistedVersion{"Windows 7"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input input(data, size);
    AdvancedSettings s;
    // As on the tab: a control in a frame that is off cannot be used.
    const auto usable = [&s](Part frame, Part control) { return s.Enabled(frame) && s.Enabled(control); };
    // An empty input skips the loop and returns at once.
    while (!input.Empty()) {
        const std::uint8_t action = input.Byte();
        // The action byte modulo 20 picks one of twenty moves. Each move first checks that its
        // control is usable, as on the tab, so only states a user could reach are explored.
        switch (action % 20) {
        case 0:
            // The next byte modulo 7 picks the preset.
            if (s.Enabled(Part::MtuFrame)) s.SelectMtuChoice(static_cast<MtuPreset>(input.Byte() % 7));
            break;
        case 1: {
            const std::string text = input.Text();
            // Every text drawn here also feeds the number round-trip check, whether or not the MTU
            // frame takes it.
            CheckNumberTexts(text);
            if (s.Enabled(Part::MtuFrame)) s.SetMtuText(text);
            break;
        }
        case 2:
            // LongText makes up to 255 × 200 = 51000 copies of one character.
            if (s.Enabled(Part::MtuFrame)) s.SetMtuText(input.LongText());
            break;
        case 3:
            if (s.Enabled(Part::MtuFrame)) s.LeaveMtuBox();
            break;
        case 4:
            // The position is a signed 16-bit value, so it can be far below 41 or above 3000 and
            // tests the slider's clamp.
            if (s.Enabled(Part::MtuFrame)) s.MoveMtuSlider(input.Position());
            break;
        case 5:
            // The next byte's low bit chooses a step of one up or one down.
            if (s.Enabled(Part::MssFrame)) s.StepMss(input.Byte() % 2 ? 1 : -1);
            break;
        case 6:
            if (s.Enabled(Part::RwinFrame))
                s.SelectRwinMode(input.Byte() % 2 ? RwinMode::Exponential : RwinMode::Multiplicative);
            break;
        case 7:
            if (usable(Part::RwinFrame, Part::ExponentBox)) s.SetExponentText(input.Text());
            break;
        case 8:
            if (usable(Part::RwinFrame, Part::FactorBox)) s.SetFactorText(input.Text());
            break;
        case 9:
            if (s.Enabled(Part::RwinFrame)) s.MoveRwinSlider(input.Position());
            break;
        case 10:
            if (s.Enabled(Part::SynchronizeButton)) s.SynchronizeSliders();
            break;
        case 11:
            if (s.Enabled(Part::TtlFrame)) s.ChooseTtl(input.Text());
            break;
        case 12:
            if (s.Enabled(Part::DiscoveryFrame)) s.SetAutoDiscovery(input.Byte() % 2);
            break;
        case 13:
            if (s.Enabled(Part::DiscoveryFrame)) s.SetBlackHoleDetection(input.Byte() % 2);
            break;
        case 14:
            // Flips between Calculated and Customized modes.
            if (s.Enabled(Part::CalculatedCheck)) s.SetCalculated(!s.Calculated());
            break;
        case 15:
            if (s.Enabled(Part::ResultFrame)) s.SetMtuResult(input.Text());
            break;
        case 16:
            if (s.Enabled(Part::ResultFrame)) s.SetMssResult(input.Text());
            break;
        case 17:
            if (s.Enabled(Part::ResultFrame)) s.SetRwinResult(input.Text());
            break;
        case 18:
            if (s.Enabled(Part::ResultFrame)) s.SetTtlResult(input.Text());
            break;
        case 19: {
            // A fresh in-memory store each time, so only this save's writes are seen.
            MemoryRegistryStore store;
            // Decides a save for the current settings and a chosen version, then carries the
            // decision out on the store.
            const auto result = CarryOutDecision(store, DecideAdvancedSave(s, kVersions[input.Byte() % 8]));
            Require(result.report.Succeeded(), "the memory store refuses nothing");
            // BoxRefused means a box held a number that cannot be saved. In that case nothing may
            // be planned or stored.
            if (result.outcome == SaveOutcome::BoxRefused)
                Require(result.report.planned == 0 && store.Contents().empty(), "a refused save writes nothing");
            break;
        }
        }
        // Runs after every action, including those skipped because their control was not usable.
        CheckConsistent(s);
    }
    // Returning 0 tells libFuzzer the input was handled.
    return 0;
}
