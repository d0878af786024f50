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

constexpr auto kNoPlatform = std::nullopt;

TEST(ReceiveWindowForLine, GivesWholeSegmentsWithinThePlatformsLimit)
{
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
        EXPECT_EQ(window->bytes % c.mss, 0u);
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
        const auto window = ReceiveWindowForLine(kFastestLine, kLongestRoundTrip, 1, platform);
        ASSERT_TRUE(window);
        EXPECT_NE(window->limit, WindowLimit::None) << PlatformText(platform);
        AdvancedSettings settings;
        settings.SetCalculated(false);
        settings.SetRwinResult(std::to_string(window->bytes));
        EXPECT_EQ(DecideAdvancedSave(settings, platform).outcome, SaveOutcome::PlanCarriedOut)
            << PlatformText(platform);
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
    for (const auto& c : cases)
        EXPECT_FALSE(ReceiveWindowForLine(c.speed, c.roundTrip, c.mss, WindowsPlatform::WindowsXP))
            << c.speed << ", " << c.roundTrip << ", " << c.mss;
}

TEST(WindowLimitText, NamesTheLimitAndWhy)
{
    EXPECT_EQ(WindowLimitText({100740, WindowLimit::None, 0}), "");
    EXPECT_EQ(WindowLimitText({2147483340, WindowLimit::NoScaling, 2147483340}),
              "Limited to 2147483340 bytes, the largest receive window that Windows 95 and NT4 keep in the registry.");
    EXPECT_NE(WindowLimitText({1073724880, WindowLimit::NoPlatformYet, 1073724880}).find("no Windows version is chosen"),
              std::string::npos);
    EXPECT_EQ(WindowLimitText({1073724880, WindowLimit::Scaled, 1073724880}),
              "Limited to 1073724880 bytes, the largest window that window scaling reaches.");
}

// The measuring window's boxes take what the Advanced tab's take: digits
// alone, so " 42 " is refused in both.
TEST(LineBoxNumber, TakesDigitsWithinTheBoxsRangeOnly)
{
    const struct {
        LineBox box;
        const char* text;
        std::optional<std::uint32_t> number;
    } cases[] = {
        {LineBox::Speed, "8000", 8000},
        {LineBox::Speed, " 42 ", std::nullopt},
        {LineBox::Speed, "42 ", std::nullopt},
        {LineBox::RoundTrip, "0", 0},
        {LineBox::Speed, "0", std::nullopt},
        {LineBox::Speed, "10000000", 10'000'000},
        {LineBox::Speed, "10000001", std::nullopt},
        {LineBox::RoundTrip, "10000", 10'000},
        {LineBox::RoundTrip, "10001", std::nullopt},
        {LineBox::Speed, "99999999999999999999999", std::nullopt},
        {LineBox::RoundTrip, "", std::nullopt},
        {LineBox::RoundTrip, "   ", std::nullopt},
        {LineBox::RoundTrip, "-5", std::nullopt},
        {LineBox::RoundTrip, "1.5", std::nullopt},
        {LineBox::RoundTrip, "1e3", std::nullopt},
        {LineBox::Speed, "12a", std::nullopt},
        {LineBox::Speed, "1 2", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(LineBoxNumber(c.box, c.text), c.number) << '"' << c.text << '"';
    EXPECT_EQ(LineBoxRefusal(LineBox::Speed), "The \"Line speed (kbit/s)\" box needs a whole number from 1 to 10000000.");
    EXPECT_EQ(LineBoxRefusal(LineBox::RoundTrip), "The \"Round trip (ms)\" box needs a whole number from 0 to 10000.");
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
             s.SetCalculated(false);
             s.SetMtuResult("9");
             s.SetMssResult("9");
         }},
    };
    for (const auto& start : starts) {
        AdvancedSettings settings;
        start.before(settings);
        UseMeasuredValues(settings, 1400, 100740);
        EXPECT_EQ(settings.MtuChoice(), MtuPreset::Other) << start.name;
        EXPECT_EQ(settings.MtuText(), "1400") << start.name;
        EXPECT_EQ(settings.MssText(), "1360") << start.name;
        EXPECT_FALSE(settings.Calculated()) << start.name;
        EXPECT_TRUE(settings.Enabled(AdvancedPart::ResultFrame)) << start.name;
        EXPECT_EQ(settings.MtuResult(), "1400") << start.name;
        EXPECT_EQ(settings.MssResult(), "1360") << start.name;
        EXPECT_EQ(settings.RwinResult(), "100740") << start.name;

        // The save then writes those values.
        const auto plan = AdvancedPlan(settings, WindowsPlatform::WindowsXP);
        const auto written = [&plan](std::string_view name) {
            for (const auto& operation : plan)
                if (operation.valueName == name)
                    if (const auto* text = std::get_if<std::string>(&operation.data)) return *text;
            return std::string("(not written)");
        };
        EXPECT_EQ(written("GlobalMaxTcpWindowSize"), "100740") << start.name;
        EXPECT_EQ(written("TcpWindowSize"), "100740") << start.name;
        EXPECT_EQ(written("DefaultMSS"), "1360") << start.name;
    }
}

TEST(UseMeasuredValues, KeepsTheTabsMtuWhenNoneWasMeasured)
{
    AdvancedSettings settings;
    settings.SelectMtuChoice(MtuPreset::Mtu1492);
    UseMeasuredValues(settings, std::nullopt, 64240);
    EXPECT_EQ(settings.MtuChoice(), MtuPreset::Mtu1492);
    EXPECT_EQ(settings.MtuResult(), "1492");
    EXPECT_FALSE(settings.Calculated());
    EXPECT_EQ(settings.RwinResult(), "64240");
}

// A window put in before a version was chosen, on the longest, fastest line:
// cut at the limit every version takes, then worked out again for each
// version chosen, until the RWIN box holds something else.
TEST(FollowChosenVersion, WorksTheMeasuredWindowOutAgainWhileTheBoxHoldsIt)
{
    using Step = std::function<void(AdvancedSettings&)>;
    const Step nothing = [](AdvancedSettings&) {};
    const struct {
        const char* name;
        Step before;
        std::optional<WindowsPlatform> version;
        const char* rwin;
        bool kept;
    } steps[] = {
        {"Windows 95, which cannot scale", nothing, P::Windows95, "2147483340", true},
        {"then Windows XP", nothing, P::WindowsXP, "1073724880", true},
        {"then NT4", nothing, P::WindowsNT4, "2147483340", true},
        {"then none", nothing, kNoPlatform, "1073724880", true},
        {"a typed RWIN stays", [](AdvancedSettings& s) { s.SetRwinResult("64240"); }, P::Windows95, "64240", false},
        {"and is let go", nothing, P::WindowsNT4, "64240", false},
    };
    AdvancedSettings settings;
    const auto window = ReceiveWindowForLine(kFastestLine, kLongestRoundTrip, 1460, kNoPlatform);
    ASSERT_TRUE(window);
    UseMeasuredValues(settings, 1500, window->bytes);
    std::optional<MeasuredRwin> measured = MeasuredRwin{{kFastestLine, kLongestRoundTrip, 1460}, settings.RwinResult()};
    for (const auto& step : steps) {
        step.before(settings);
        FollowChosenVersion(settings, measured, step.version);
        EXPECT_EQ(settings.RwinResult(), step.rwin) << step.name;
        EXPECT_EQ(measured.has_value(), step.kept) << step.name;
    }

    // Calculated Values ticked again: the rules' RWIN stays.
    UseMeasuredValues(settings, 1500, window->bytes);
    measured = MeasuredRwin{{kFastestLine, kLongestRoundTrip, 1460}, settings.RwinResult()};
    settings.SetCalculated(true);
    const std::string calculated = settings.RwinResult();
    FollowChosenVersion(settings, measured, P::Windows95);
    EXPECT_EQ(settings.RwinResult(), calculated);
    EXPECT_FALSE(measured);
}

TEST(HostRefusal, RefusesAnEmptyHostAndAnyIpv6Text)
{
    const struct {
        const char* host;
        const char* starts;  // nullptr: tried
    } cases[] = {
        {"", "Enter a host name"},
        {"   ", "Enter a host name"},
        {"::1", "Only IPv4 hosts can be measured"},
        {"2001:db8::1", "Only IPv4 hosts can be measured"},
        {"[fe80::1%3]", "Only IPv4 hosts can be measured"},
        {"::ffff:192.168.0.1", "Only IPv4 hosts can be measured"},
        {"192.168.0.1", nullptr},
        {"www.example.com", nullptr},
        {" gateway ", nullptr},
    };
    for (const auto& c : cases) {
        const auto refusal = HostRefusal(c.host);
        ASSERT_EQ(refusal.has_value(), c.starts != nullptr) << c.host;
        if (refusal) EXPECT_EQ(refusal->rfind(c.starts, 0), 0u) << c.host << ": " << *refusal;
    }
}

}  // namespace
}  // namespace quorvane
