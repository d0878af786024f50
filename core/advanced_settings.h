// The values of the Advanced tab and the rules that keep them consistent,
// without any window: each user action is one call, and every value a rule
// writes is announced so that a window can show it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace quorvane {

// One per MTU option button, in their order on the tab.
enum class MtuPreset { WindowsDefault, Mtu552, Mtu576, Mtu1002, Mtu1492, Mtu1500, Other };

enum class RwinMode { Exponential, Multiplicative };

// The controls whose enabled state the rules switch.
enum class AdvancedPart {
    MtuFrame,
    MssFrame,
    RwinFrame,
    TtlFrame,
    DiscoveryFrame,
    ResultFrame,
    CalculatedCheck,
    SynchronizeButton,
    ExponentBox,
    FactorBox,
};
inline constexpr std::size_t kAdvancedPartCount = 10;

// What a write changed; Enabled covers every AdvancedPart.
enum class AdvancedField {
    MtuChoice,
    MtuText,
    MtuSlider,
    MssText,
    RwinMode,
    ExponentText,
    FactorText,
    RwinSlider,
    TtlChoice,
    AutoDiscovery,
    BlackHoleDetection,
    Calculated,
    CalculatedCaption,
    MtuResult,
    MssResult,
    RwinResult,
    TtlResult,
    SyncIsDefault,
    Enabled,
};

// The boxes a refused save can name: where the user typed what cannot be saved.
enum class AdvancedBox {
    MtuBox,       // beside "Other:"
    MssBox,       // stepped by its arrows
    ExponentBox,
    FactorBox,
    TtlList,
    MtuResult,
    MssResult,
    RwinResult,
    TtlResult,
};

// The caption beside each box, by AdvancedBox: what the tab shows and what a
// refusal names.
inline constexpr const char* kAdvancedBoxCaptions[] = {
    "Other:", "MSS Value:", "RWIN = MSS  x 2^", "RWIN = MSS   x", "TTL Value:", "MTU =", "MSS =", "RWIN =", "TTL =",
};
constexpr const char* AdvancedBoxCaption(AdvancedBox box) { return kAdvancedBoxCaptions[static_cast<int>(box)]; }

// The MSS is the MTU less the IP and TCP headers, 20 bytes each.
inline constexpr double kHeaderBytes = 40;
constexpr double MssOfMtu(double mtu) { return mtu - kHeaderBytes; }
constexpr double MtuOfMss(double mss) { return mss + kHeaderBytes; }

struct SliderRange {
    int low, high;
};
inline constexpr SliderRange kMtuSliderRange{0, 3000};
inline constexpr SliderRange kRwinSliderRange{0, 30};
inline constexpr SliderRange kMssArrowsRange{0, 99999};

inline constexpr std::string_view kCalculatedCaption = "Calculated Values";
inline constexpr std::string_view kCustomizedCaption = "Customized Values";

// The largest multiple of mss strictly below 65535 (0 from 65535 on), times
// 2^exponent; the same, for every mss, as stepping through the multiples of
// mss until one reaches 65535 and taking the one before. NaN for an mss
// below 1, for which that stepping takes too long or never ends.
double ExponentialRwin(double mss, double exponent);

// Points the rules leave open are decided here, each in one place:
// - A slider written with a position outside its range stays where it is,
//   and the box that asked keeps its text (WriteMtuSlider, WriteRwinSlider).
// - Selecting the MTU choice or RWIN mode already selected runs nothing, as
//   for every other value: moving the MTU slider with "Other:" and
//   Multiplicative selected keeps Multiplicative (Change).
// - A result that is no finite number (an exponent of 2000, a box of 400
//   digits) leaves its box unchanged (WriteMssText, WriteRwinResult); so
//   does an MSS outside -32768..32767 in the Multiplicative rules that round
//   it to 16 bits (FollowFactorText, FollowRwinMode).
// - "&Synchronize Sliders" is not the default button at first; it becomes
//   it with the first change that sets it (syncIsDefault_).
// - The MSS arrows step from the number in the MSS box (StepMss).
class AdvancedSettings {
public:
    AdvancedSettings();

    // Told of each value as it is written, before the rules it sets off run.
    void OnWrite(std::function<void(AdvancedField)> listener) { listener_ = std::move(listener); }

    // What the user does.
    void SelectMtuChoice(MtuPreset choice);
    void SetMtuText(std::string text);
    void LeaveMtuBox();  // the MTU box lost the focus
    void MoveMtuSlider(int position);
    void StepMss(int steps);  // the MSS arrows: +1 up, -1 down
    void SelectRwinMode(RwinMode mode);
    void SetExponentText(std::string text);
    void SetFactorText(std::string text);
    void MoveRwinSlider(int position);
    void SynchronizeSliders();
    void ChooseTtl(std::string text);
    void SetAutoDiscovery(bool on);
    void SetBlackHoleDetection(bool on);
    void SetCalculated(bool on);
    // Typed into the result boxes, which are editable in Customized mode.
    void SetMtuResult(std::string text);
    void SetMssResult(std::string text);
    void SetRwinResult(std::string text);
    void SetTtlResult(std::string text);

    MtuPreset MtuChoice() const { return mtuChoice_; }
    const std::string& MtuText() const { return mtuText_; }
    int MtuSlider() const { return mtuSlider_; }
    const std::string& MssText() const { return mssText_; }
    RwinMode Mode() const { return rwinMode_; }
    const std::string& ExponentText() const { return exponentText_; }
    const std::string& FactorText() const { return factorText_; }
    int RwinSlider() const { return rwinSlider_; }
    const std::string& TtlChoice() const { return ttlChoice_; }
    bool AutoDiscovery() const { return autoDiscovery_; }
    bool BlackHoleDetection() const { return blackHoleDetection_; }
    bool Calculated() const { return calculated_; }
    std::string_view CalculatedCaption() const { return calculated_ ? kCalculatedCaption : kCustomizedCaption; }
    const std::string& MtuResult() const { return mtuResult_; }
    const std::string& MssResult() const { return mssResult_; }
    const std::string& RwinResult() const { return rwinResult_; }
    const std::string& TtlResult() const { return ttlResult_; }
    bool SyncIsDefault() const { return syncIsDefault_; }
    // Whether a result box (MtuResult .. TtlResult) holds what the user typed
    // there rather than what a rule last wrote.
    bool Typed(AdvancedField result) const { return typed_[ResultIndex(result)]; }
    bool Enabled(AdvancedPart part) const { return enabled_[static_cast<std::size_t>(part)]; }

private:
    // Writes that set off the rule bound to the value when it changes.
    void WriteMtuChoice(MtuPreset choice);
    void WriteMtuText(std::string text);
    void WriteMtuSlider(double position);
    void WriteMssText(double mss);
    void WriteRwinMode(RwinMode mode);
    void WriteExponentText(std::string text);
    void WriteFactorText(std::string text);
    void WriteRwinSlider(double position);
    // Writes that set off nothing.
    void WriteResult(std::string& result, AdvancedField field, std::string text);
    void TypeResult(std::string& result, AdvancedField field, std::string text);
    static std::size_t ResultIndex(AdvancedField result)
    {
        return static_cast<std::size_t>(result) - static_cast<std::size_t>(AdvancedField::MtuResult);
    }
    void WriteRwinResult(double rwin);
    void MakeSyncDefault();
    void Enable(AdvancedPart part, bool enabled);

    // The rules, each bound to the value named.
    void FollowMtuChoice();
    void FollowMtuText();
    void FollowMtuSlider();
    void FollowMssText();
    void FollowRwinMode();
    void FollowExponentText();
    void FollowFactorText();
    void FollowRwinSlider();
    void FollowCalculated();

    template <typename T>
    bool Change(T& value, T wanted, AdvancedField field);
    void Told(AdvancedField field) const
    {
        if (listener_) listener_(field);
    }

    MtuPreset mtuChoice_ = MtuPreset::Other;
    std::string mtuText_ = "1500";
    int mtuSlider_ = 1500;
    std::string mssText_ = "1460";
    RwinMode rwinMode_ = RwinMode::Exponential;
    std::string exponentText_ = "2";
    std::string factorText_ = "8";
    int rwinSlider_ = 2;
    std::string ttlChoice_ = "128";
    bool autoDiscovery_ = true;
    bool blackHoleDetection_ = false;
    bool calculated_ = true;
    std::string mtuResult_ = "1500";
    std::string mssResult_ = "1460";
    std::string rwinResult_ = "256960";
    std::string ttlResult_ = "128";
    bool syncIsDefault_ = false;
    std::array<bool, 4> typed_{};
    std::array<bool, kAdvancedPartCount> enabled_;
    std::function<void(AdvancedField)> listener_;
};

}  // namespace quorvane
