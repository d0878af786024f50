/*
 * Pins the exact list texts that PlatformFromText accepts and, for each platform, how many values
 * its profile names and that none of them repeats.
 */
#include "core/express_plan.h"

#include <gtest/gtest.h>

#include <set>

namespace quorvane {
namespace {

using P = WindowsPlatform;

TEST(PlatformFromText, MatchesListTextsExactly)
{
    // Matching is exact: a change of case, a leading or trailing blank, a partial name, an empty
    // text or the list's placeholder entry all give no platform.
    const struct {
        const char* text;
        std::optional<WindowsPlatform> expected;
    } cases[] = {
        {"Windows 95", P::Windows95},    {"Windows 98", P::Windows98},     {"Windows Me", P::WindowsMe},
        {"Windows NT4", P::WindowsNT4},  {"Windows 2000", P::Windows2000}, {"Windows XP", P::WindowsXP},
        {"windows xp", std::nullopt},    {"Windows ME", std::nullopt},     {" Windows 98", std::nullopt},
        {"Windows 98 ", std::nullopt},   {"Windows", std::nullopt},        {"", std::nullopt},
        {"-- Version of Windows --", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PlatformFromText(c.text), c.expected) << '"' << c.text << '"';
}

TEST(PlatformProfile, NamesEachValueOnceWithTheListedCounts)
{
    const struct {
        WindowsPlatform platform;
        std::size_t count;
    } cases[] = {{P::Windows95, 17},  {P::Windows98, 21},   {P::WindowsMe, 21},
                 {P::WindowsNT4, 7},  {P::Windows2000, 12}, {P::WindowsXP, 12}};
    // Key path and value name are joined with a backslash, so the same name under two keys counts
    // as two values. A repeat makes insert return false and fails the test.
    for (const auto& c : cases) {
        const auto profile = PlatformProfile(c.platform);
        EXPECT_EQ(profile.size(), c.count);
        std::set<std::string> seen;
        for (const auto& value : profile)
            EXPECT_TRUE(seen.insert(std::string(value.key.subKey) + '\\' + std::string(value.valueName)).second)
                << value.valueName;
    }
}

}  // namespace
}  // namespace quorvane
