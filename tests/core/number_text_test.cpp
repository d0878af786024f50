#include "core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace quorvane {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(NumberOfText, ReadsTheDecimalNumberAtTheStart)
{
    const struct {
        std::string text;
        double number;
    } cases[] = {
        {"", 0},
        {"1500", 1500},
        {"00000020", 20},
        {"  42abc", 42},
        {"\t-7", -7},
        {"+3", 3},
        {"1 500", 1},
        {"abc", 0},
        {"-", 0},
        {".", 0},
        {"e5", 0},
        {"0x10", 0},
        {".5", 0.5},
        {"-0.25", -0.25},
        {"1.5e3", 1500},
        {"1E+15", 1e15},
        {"2E-3", 0.002},
        {"2e", 2},
        {"2e+", 2},
        {"0.1", 0.1},
        {"1460.5", 1460.5},
        {"9007199254740993", 9007199254740992.0},  // a tie: to the even neighbour
        {"9007199254740995", 9007199254740996.0},
        {"9007199254740993." + std::string(900, '0') + "1", 9007199254740994.0},  // past the tie, far out
        {"1" + std::string(400, '0'), kInfinity},
        {"-1e400", -kInfinity},
        {"1e99999999999999999999", kInfinity},
        {"1e-400", 0},
        {"1.7976931348623158e308", std::numeric_limits<double>::max()},
        {"1.7976931348623159e308", kInfinity},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},
        {"2.4703282292062327e-324", 0},
        {"2.2250738585072011e-308", 2.2250738585072009e-308},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberOfText(c.text), c.number) << '"' << c.text.substr(0, 40) << '"';
}

TEST(TextOfNumber, WritesTheGeneralDecimalForm)
{
    const struct {
        double number;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1460, "1460"},
        {-40, "-40"},
        {256960, "256960"},
        {68977174773760, "68977174773760"},
        {999999999999999, "999999999999999"},
        {1e15, "1E+15"},
        {1234567890123456789.0, "1.23456789012346E+18"},
        {1000000000000005, "1E+15"},  // a tie: to the even digit
        {1000000000000015, "1.00000000000002E+15"},
        {999999999999999.5, "1E+15"},
        {64240 * std::ldexp(1.0, 1000), "6.88337129256458E+305"},
        {0.5, "0.5"},
        {1460.5, "1460.5"},
        {-0.25, "-0.25"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextOfNumber(c.number), c.text) << c.number;
    EXPECT_EQ(TextOfNumber(kInfinity), std::nullopt);
    EXPECT_EQ(TextOfNumber(std::nan("")), std::nullopt);
}

TEST(WholeNumber, RoundsTiesToEven)
{
    const struct {
        double number;
        double whole;
        std::optional<std::int16_t> sixteenBit;
    } cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-2.5, -2, -2},
        {-3.5, -4, -4},
        {0.5, 0, 0},
        {2.4999, 2, 2},
        {1460, 1460, 1460},
        {32767, 32767, 32767},
        {32767.5, 32768, std::nullopt},
        {-32768.5, -32768, -32768},
        {-32769, -32769, std::nullopt},
        {40000, 40000, std::nullopt},
        {1e300, 1e300, std::nullopt},
        {kInfinity, kInfinity, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WholeNumber(c.number), c.whole) << c.number;
        EXPECT_EQ(SixteenBitWholeNumber(c.number), c.sixteenBit) << c.number;
    }
}

// The C library's conversions are correctly rounded on both systems the
// tests run on; ours must agree with them everywhere, not only on the table.
TEST(NumberText, AgreesWithTheCLibraryOnRandomNumbers)
{
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> digitCount(1, 25), exponent(-340, 320);
    for (int i = 0; i < 20000; ++i) {
        double number;
        do number = std::bit_cast<double>(random());
        while (!std::isfinite(number));
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.15G", number);
        ASSERT_EQ(TextOfNumber(number), std::string(expected)) << "%.17g: " << number;
        std::snprintf(expected, sizeof expected, "%.17g", number);
        ASSERT_EQ(NumberOfText(expected), number) << expected;

        std::string text = std::to_string(random() % 1000000000);
        for (int d = digitCount(random); d > 0; --d) text += static_cast<char>('0' + random() % 10);
        text += (random() % 2 ? "." : "") + std::to_string(random() % 100) + "e" + std::to_string(exponent(random));
        ASSERT_EQ(NumberOfText(text), std::strtod(text.c_str(), nullptr)) << text;
    }
}

// What a save accepts in a box: digits alone, leading zeros as the registry
// reads them, nothing around them.
TEST(DigitsInRange, TakesOnlyDigitsWithinTheRange)
{
    const struct {
        const char* text;
        std::uint32_t low, high;
        std::optional<std::uint32_t> number;
    } cases[] = {
        {"64", 1, 255, 64},
        {"00000020", 1, 255, 20},
        {"1", 1, 255, 1},
        {"255", 1, 255, 255},
        {"0", 1, 255, std::nullopt},
        {"256", 1, 255, std::nullopt},
        {"2147483647", 1, 2147483647, 2147483647},
        {"99999999999999999999999", 1, 2147483647, std::nullopt},
        {"4294967295", 0, 4294967295u, 4294967295u},
        {"4294967296", 0, 4294967295u, std::nullopt},
        {" 64", 1, 255, std::nullopt},
        {"64 ", 1, 255, std::nullopt},
        {"", 0, 255, std::nullopt},
        {"+64", 1, 255, std::nullopt},
        {"6e1", 1, 255, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DigitsInRange(c.text, c.low, c.high), c.number) << '"' << c.text << '"';
}

}  // namespace
}  // namespace quorvane
