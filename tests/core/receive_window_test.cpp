/*
 * Tests the receive-window calculation: line speed times round trip, rounded up to whole segments,
 * floored at four segments and capped by the chosen platform's largest window, with the kind of
 * cap reported. It checks that this cap matches exactly what the Advanced save accepts for each
 * version, and that inputs out of range are refused. It also covers the text explaining each cap
 * and the digit parser behind the entry boxes. The last tests check how a measured MTU and window
 * enter the Advanced tab's settings and from there the saved plan.
 */
#include "core/receive_window.h"

#include "core/advanced_save.h"
#include "core/number_text.h"

#include "tests/core/saves.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quorvane {
namespace {

using P = WindowsPlatform;

// Stands for a platform not yet chosen in the optional platform argument.
constexpr auto kNoPlatform = std::nullopt;

TEST(ReceiveWindowForLine, GivesWholeSegmentsWithinThePlatformsLimit)
{
    // More worked rows: 56 kbit/s × 150 ms is 1050 bytes, only two segments of 536, so the floor
    // lifts the window to 2144. 640 kbit/s × 100 ms is 8000 bytes, 5.5 segments rounded up to six,
    // giving 8760. With MSS 1 the capped window equals the cap itself, so the scaled cap is
    // 1073725440 bytes, and with MSS 1460 the window is the largest multiple of 1460 below that
    // cap.
    const struct {
        std::uint32_t speed, roundTrip, mss;
        std::optional<WindowsPlatform> platform;
        std::uint32_t bytes;
        WindowLimit limit;
    } cases[] = {
        // 8000 kbit/s × 100 ms = 100000 bytes: 69 segments of 1460 (68.5 rounded up).
        {8000, 100, 1460, WindowsPlatform::WindowsXP, 100740, WindowLimit::None},
        {8000, 100, 1460, WindowsPlatform::Windows98, 100740, WindowLimit::None},
        {8000, 100, 1460, WindowsPlatform::WindowsMe, 100740, WindowLimit::None},
        {8000, 100, 1460, WindowsPlatform::Windows2000, 100740, WindowLimit::None},
        {8000, 100, 1460, WindowsPlatform::Windows95, 100740, WindowLimit::None},
        {8000, 100, 1460, WindowsPlatform::WindowsNT4, 100740, WindowLimit::None},
        {8000, 100, 1460, kNoPlatform, 100740, WindowLimit::None},
        // Exactly whole segments stay as they are: 1168 kbit/s × 100 ms = 14600 bytes.
        {1168, 100, 1460, kNoPlatform, 14600, WindowLimit::None},
        {1169, 100, 1460, kNoPlatform, 16060, WindowLimit::None},
        // A part of a byte is still a byte: 1 kbit/s × 1 ms = 1/8 byte, one segment of 1;
        // 41 ms give 5 1/8 bytes, so six segments of 1; 201 ms give 25 1/8 bytes, six of 5.
        {1, 1, 1, kNoPlatform, 4, WindowLimit::None},
        {1, 41, 1, kNoPlatform, 6, WindowLimit::None},
        {1, 40, 1, kNoPlatform, 5, WindowLimit::None},
        {1, 201, 5, kNoPlatform, 30, WindowLimit::None},
        // The floor of four segments.
        {56, 150, 536, WindowsPlatform::Windows95, 2144, WindowLimit::None},
        {1, 0, 1460, WindowsPlatform::WindowsXP, 5840, WindowLimit::None},
        {640, 100, 1460, WindowsPlatform::WindowsXP, 8760, WindowLimit::None},
        {5000, 100, 1460, WindowsPlatform::Windows95, 62780, WindowLimit::None},
        {5000, 100, 1460, kNoPlatform, 62780, WindowLimit::None},
        // An MSS of 65535: four segments fit every version.
        {1, 0, 65535, WindowsPlatform::WindowsNT4, 262140, WindowLimit::None},
        {1, 0, 65535, WindowsPlatform::WindowsXP, 262140, WindowLimit::None},
        // The largest speed and round trip: 1.25e10 bytes, far above any limit.
        {10'000'000, 10'000, 1460, WindowsPlatform::WindowsXP, 1'073'724'880, WindowLimit::Scaled},
        {10'000'000, 10'000, 1, WindowsPlatform::Windows98, 1'073'725'440, WindowLimit::Scaled},
        {10'000'000, 10'000, 1460, WindowsPlatform::Windows95, 2'147'483'340, WindowLimit::NoScaling},
        {10'000'000, 10'000, 1460, kNoPlatform, 1'073'724'880, WindowLimit::NoPlatformYet},
        {10'000'000, 10'000, 65535, WindowsPlatform::Windows2000, 1'073'725'440, WindowLimit::Scaled},
        // Just under the scaled limit: 858980 kbit/s × 10000 ms = 1073725000 bytes, 735428.1 segments.
        {858'980, 10'000, 1460, WindowsPlatform::WindowsXP, 1'073'724'880, WindowLimit::Scaled},
        // Exactly at it, 735428 segments (1073723750 bytes, 735427.2 segments rounded up), is not limited.
        {858'979, 10'000, 1460, WindowsPlatform::WindowsXP, 1'073'724'880, WindowLimit::None},
        {858'970, 10'000, 1460, WindowsPlatform::WindowsXP, 1'073'713'200, WindowLimit::None},
    };
    for (const auto& c : cases) {
        const auto window = ReceiveWindowForLine(c.speed, c.roundTrip, c.mss, c.platform);
        ASSERT_TRUE(window) << c.speed << " kbit/s, " << c.roundTrip << " ms, MSS " << c.mss;
        EXPECT_EQ(window->bytes, c.bytes) << c.speed << " kbit/s, " << c.roundTrip << " ms, MSS " << c.mss;
        EXPECT_EQ(window->limit, c.limit) << c.speed << " kbit/s, " << c.roundTrip << " ms, MSS " << c.mss;
        // Every window is a whole number of segments, including the capped ones.
        EXPECT_EQ(window->bytes % c.mss, 0u);
        // Only for capped windows does limitBytes have to equal the window; it is not checked when
        // there is no cap.
        if (c.limit != WindowLimit::None) {
            EXPECT_EQ(window->limitBytes, window->bytes);
        }
    }
}

// One rule for both: the measuring window goes up to exactly the largest
// window the Advanced save takes for the version, and the save takes no more.
TEST(ReceiveWindowForLine, ReachesExactlyTheLargestWindowTheSaveTakes)
{
    for (const auto platform : kPlatforms) {
        // The fastest line and longest round trip with an MSS of 1 make the window land exactly on
        // each platform's byte cap, since every number of bytes is a whole number of one-byte
        // segments.
        const auto window = ReceiveWindowForLine(kFastestLine, kLongestRoundTrip, 1, platform);
        ASSERT_TRUE(window);
        EXPECT_NE(window->limit, WindowLimit::None) << PlatformText(platform);
        AdvancedSettings settings;
        // With Calculated off, the RWIN result box takes the window given to it as text.
        settings.SetCalculated(false);
        settings.SetRwinResult(std::to_string(window->bytes));
        EXPECT_EQ(DecideAdvancedSave(settings, platform).outcome, SaveOutcome::PlanCarriedOut)
            << PlatformText(platform);
        // One byte above the cap must be refused by the box check rather than saved.
        settings.SetRwinResult(std::to_string(window->bytes + 1));
        const auto refused = DecideAdvancedSave(settings, platform);
        EXPECT_EQ(refused.outcome, SaveOutcome::BoxRefused) << PlatformText(platform);
    }
}

TEST(ReceiveWindowForLine, RefusesNumbersOutOfRange)
{
    const struct {
        std::uint32_t speed, roundTrip, mss;
    } cases[] = {
        {0, 100, 1460},          {10'000'001, 100, 1460}, {4294967295u, 100, 1460}, {1000, 10'001, 1460},
        {1000, 4294967295u, 1460}, {1000, 100, 0},         {1000, 100, 65536},
    };
    // Taken with the earlier table, the accepted ranges are a speed of 1 to 10,000,000, a round
    // trip of 0 to 10,000 and an MSS of 1 to 65535.
    for (const auto& c : cases)
        EXPECT_FALSE(ReceiveWindowForLine(c.speed, c.roundTrip, c.mss, WindowsPlatform::WindowsXP))
            << c.speed << ", " << c.roundTrip << ", " << c.mss;
}

TEST(WindowLimitText, NamesTheLimitAndWhy)
{
    // No cap gives an empty text.
    EXPECT_EQ(WindowLimitText({100740, WindowLimit::None, 0}), "");
    EXPECT_EQ(WindowLimitText({2147483340, WindowLimit::NoScaling, 2147483340}),
              "Limited to 2147483340 bytes, the largest receive window that Windows 95 and NT4 keep in the registry.");
    // Only a phrase is checked here, not the full sentence.
    EXPECT_NE(WindowLimitText({1073724880, WindowLimit::NoPlatformYet, 1073724880}).find("no Windows version is chosen"),
              std::string::npos);
    EXPECT_EQ(WindowLimitText({1073724880, WindowLimit::Scaled, 1073724880}),
              "Limited to 1073724880 bytes, the largest window that window scaling reaches.");
}

TEST(DigitsInRange, WithBlanksAroundTakesDigitsWithinTheRangeOnly)
{
    const struct {
        const char* text;
        std::uint32_t low, high;
        std::optional<std::uint32_t> number;
    } cases[] = {
        {"8000", 1, 10'000'000, 8000},
        {" 42 ", 1, 100, 42},
        {"0", 0, 10'000, 0},
        {"0", 1, 10'000, std::nullopt},
        {"10000000", 1, 10'000'000, 10'000'000},
        {"10000001", 1, 10'000'000, std::nullopt},
        {"99999999999999999999999", 1, 10'000'000, std::nullopt},
        {"4294967295", 0, 4294967295u, 4294967295u},
        {"4294967296", 0, 4294967295u, std::nullopt},
        {"", 0, 100, std::nullopt},
        {"   ", 0, 100, std::nullopt},
        {"-5", 0, 100, std::nullopt},
        {"1.5", 0, 100, std::nullopt},
        {"12a", 0, 100, std::nullopt},
        {"1 2", 0, 100, std::nullopt},
    };
    // The last argument true lets blanks surround the digits, as " 42 " shows. Signs, points,
    // inner blanks and letters are refused, and a number too big for 32 bits, such as 4294967296,
    // is refused instead of wrapping around.
    for (const auto& c : cases) EXPECT_EQ(DigitsInRange(c.text, c.low, c.high, true), c.number) << '"' << c.text << '"';
}

TEST(UseMeasuredValues, PutsTheMtuInAsOtherAndTheWindowAsACustomizedRwin)
{
    const struct {
        const char* name;
        std::function<void(AdvancedSettings&)> before;
    } starts[] = {
        {"as the tab opens", [](AdvancedSettings&) {}},
        {"after Windows' default", [](AdvancedSettings& s) { s.SelectMtuChoice(MtuPreset::WindowsDefault); }},
        {"after a preset", [](AdvancedSettings& s) { s.SelectMtuChoice(MtuPreset::Mtu576); }},
        {"while customized", [](AdvancedSettings& s) {
             // A customized tab holding odd results, which the measured values must overwrite.
             s.SetCalculated(false);
             s.SetMtuResult("9");
             s.SetMssResult("9");
         }},
    };
    for (const auto& start : starts) {
        AdvancedSettings settings;
        start.before(settings);
        // A measured MTU of 1400 gives an MSS of 1360, forty less, and the window of 100740 goes
        // into the RWIN result unchanged.
        UseMeasuredValues(settings, 1400, 100740);
        EXPECT_EQ(settings.MtuChoice(), MtuPreset::Other) << start.name;
        EXPECT_EQ(settings.MtuText(), "1400") << start.name;
        EXPECT_EQ(settings.MssText(), "1360") << start.name;
        // Calculated ends off so that the measured results stand as typed results.
        EXPECT_FALSE(settings.Calculated()) << start.name;
        EXPECT_TRUE(settings.Enabled(AdvancedPart::ResultFrame)) << start.name;
        EXPECT_EQ(settings.MtuResult(), "1400") << start.name;
        EXPECT_EQ(settings.MssResult(), "1360") << start.name;
        EXPECT_EQ(settings.RwinResult(), "100740") << start.name;

        // The save then writes those values.
        const auto plan = AdvancedPlan(settings, WindowsPlatform::WindowsXP);
        // Returns the text data of the first operation with the given name, or a marker when the
        // plan writes no such text value.
        const auto written = [&plan](std::string_view name) {
            for (const auto& operation : plan)
                if (operation.valueName == name)
                    if (const auto* text = std::get_if<std::string>(&operation.data)) return *text;
            return std::string("(not written)");
        };
        // Both window value names must carry the same measured number.
        EXPECT_EQ(written("GlobalMaxTcpWindowSize"), "100740") << start.name;
        EXPECT_EQ(written("TcpWindowSize"), "100740") << start.name;
        EXPECT_EQ(written("DefaultMSS"), "1360") << start.name;
    }
}

TEST(UseMeasuredValues, KeepsTheTabsMtuWhenNoneWasMeasured)
{
    AdvancedSettings settings;
    settings.SelectMtuChoice(MtuPreset::Mtu1492);
    // With no measured MTU, the preset stays selected and its 1492 stays in the result, while the
    // window is still put in.
    UseMeasuredValues(settings, std::nullopt, 64240);
    EXPECT_EQ(settings.MtuChoice(), MtuPreset::Mtu1492);
    EXPECT_EQ(settings.MtuResult(), "1492");
    EXPECT_FALSE(settings.Calculated());
    EXPECT_EQ(settings.RwinResult(), "64240");
}

}  // namespace
}  // namespace quorvane
