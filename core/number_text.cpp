#include "core/number_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace quorvane {

namespace {

// A whole number of any size, least significant 32 bits first. The C
// library's own conversions would do, but cost the program 44 KB.
class BigNumber {
public:
    explicit BigNumber(std::uint64_t value = 0)
    {
        for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
    }

    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (auto& limb : limbs_) {
            carry += std::uint64_t{limb} * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void MultiplyByPowerOfFive(int exponent)
    {
        constexpr std::uint32_t kFiveToThe13 = 1220703125;
        for (; exponent >= 13; exponent -= 13) MultiplyAdd(kFiveToThe13, 0);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent) rest *= 5;
        MultiplyAdd(rest, 0);
    }

    void ShiftLeft(int bits)
    {
        if (limbs_.empty()) return;
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0);
        const int shift = bits % 32;
        if (shift == 0) return;
        std::uint32_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint32_t next = limb >> (32 - shift);
            limb = (limb << shift) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }

    // The decimal digits, without leading zeros ("0" for zero).
    std::string Decimal() const
    {
        BigNumber rest = *this;
        std::string digits;
        do {
            std::uint32_t chunk = rest.DivideBy(1000000000);
            for (int i = 0; i < 9; ++i, chunk /= 10) digits.push_back(static_cast<char>('0' + chunk % 10));
        } while (!rest.limbs_.empty());
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        std::reverse(digits.begin(), digits.end());
        return digits;
    }

    friend int Compare(const BigNumber& a, const BigNumber& b)
    {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

private:
    std::uint32_t DivideBy(std::uint32_t divisor)
    {
        std::uint64_t remainder = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint64_t current = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
        return static_cast<std::uint32_t>(remainder);
    }

    std::vector<std::uint32_t> limbs_;
};

// A positive finite double as significand x 2^exponent, the significand
// below 2^53 and the exponent at least -1074.
struct BinaryParts {
    std::uint64_t significand;
    int exponent;
};

BinaryParts PartsOf(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>(bits >> 52) & 0x7FF;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) return {fraction, -1074};
    return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

double NextUp(double value) { return std::bit_cast<double>(std::bit_cast<std::uint64_t>(value) + 1); }
double NextDown(double value) { return std::bit_cast<double>(std::bit_cast<std::uint64_t>(value) - 1); }

// Enough digits for every rounding decision a double needs (767 at most);
// what lies beyond counts only as "something more".
constexpr std::size_t kKeptDigits = 800;

// Sign of digits x 10^exponent minus odd x 2^twos.
int CompareExactly(const BigNumber& digits, int exponent, std::uint64_t odd, int twos)
{
    BigNumber left = digits;
    BigNumber right(odd);
    if (exponent >= 0) left.MultiplyByPowerOfFive(exponent);
    else right.MultiplyByPowerOfFive(-exponent);
    if (exponent > twos) left.ShiftLeft(exponent - twos);
    else right.ShiftLeft(twos - exponent);
    return Compare(left, right);
}

double ScaleByPowerOfTen(double value, int exponent)
{
    constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    for (; exponent >= 22; exponent -= 22) value *= 1e22;
    for (; exponent <= -22; exponent += 22) value /= 1e22;
    return exponent >= 0 ? value * kPowers[exponent] : value / kPowers[-exponent];
}

// digits x 10^exponent, rounded to the nearest double, ties to even. A close
// guess is moved one step at a time until exact comparisons with the
// half-way points on both sides agree.
double RoundToDouble(const std::string& digits, int exponent)
{
    BigNumber exact;
    std::uint64_t leading = 0;
    std::size_t counted = 0;
    for (char digit : digits) {
        exact.MultiplyAdd(10, static_cast<std::uint32_t>(digit - '0'));
        if (counted < 19) {
            leading = leading * 10 + static_cast<std::uint64_t>(digit - '0');
            ++counted;
        }
    }
    constexpr double kLargest = std::numeric_limits<double>::max();
    double guess = ScaleByPowerOfTen(static_cast<double>(leading),
                                     exponent + static_cast<int>(digits.size() - counted));
    guess = std::min(guess, kLargest);
    for (;;) {
        const BinaryParts parts = PartsOf(guess);
        const bool odd = parts.significand % 2 == 1;
        // Half-way to the next double up; past the largest, to where rounding gives infinity.
        const int above = CompareExactly(exact, exponent, 2 * parts.significand + 1, parts.exponent - 1);
        if (above > 0 || (above == 0 && odd)) {
            if (guess == kLargest) return std::numeric_limits<double>::infinity();
            guess = NextUp(guess);
            continue;
        }
        if (guess > 0) {
            const bool binadeStart = parts.significand == (std::uint64_t{1} << 52) && parts.exponent > -1074;
            const int below = binadeStart ? CompareExactly(exact, exponent, (std::uint64_t{1} << 54) - 1,
                                                           parts.exponent - 2)
                                          : CompareExactly(exact, exponent, 2 * parts.significand - 1,
                                                           parts.exponent - 1);
            if (below < 0 || (below == 0 && odd)) {
                guess = NextDown(guess);
                continue;
            }
        }
        return guess;
    }
}

int DigitOf(char c, int base)
{
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    return digit < base ? digit : -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<WrittenNumber> ReadNumber(std::string_view text, NumberForm form)
{
    std::size_t i = 0;
    auto run = [&](auto accepts) {
        const std::size_t start = i;
        while (i < text.size() && accepts(text[i])) ++i;
        return text.substr(start, i - start);
    };
    auto isDigit = [&](char c) { return DigitOf(c, form.base) >= 0; };
    if (form.blanks) run(IsBlank);
    WrittenNumber number;
    if (form.sign && i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
    number.digits = run(isDigit);
    if (form.fraction && i < text.size() && text[i] == '.') {
        ++i;
        number.fraction = run(isDigit);
    }
    if (number.digits.empty() && number.fraction.empty()) return std::nullopt;
    if (form.exponent && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        long long written = 0;
        for (const char c : run(isDigit)) written = std::min(written * 10 + (c - '0'), 100000LL);
        number.exponent = negative ? -written : written;
    }
    if (form.wholeText) {
        if (form.blanks) run(IsBlank);
        if (i != text.size()) return std::nullopt;
    }
    return number;
}

std::uint64_t DigitsValue(std::string_view digits, int base, std::uint64_t cap)
{
    std::uint64_t value = 0;
    for (const char c : digits) {
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(DigitOf(c, base));
        if (value >= cap) return cap;  // also keeps it far from overflowing
    }
    return value;
}

double NumberOfText(std::string_view text)
{
    const auto written = ReadNumber(text, {.blanks = true, .sign = true, .fraction = true, .exponent = true,
                                           .wholeText = false});
    if (!written) return 0;
    const bool negative = written->negative;

    // The value is digits x 10^exponent; leading zeros are not kept.
    std::string digits;
    long long exponent = 0;
    bool droppedNonZero = false;
    auto take = [&](char c, bool inFraction) {
        if (digits.empty() && c == '0') {
            if (inFraction) --exponent;
        } else if (digits.size() < kKeptDigits) {
            digits.push_back(c);
            if (inFraction) --exponent;
        } else {
            if (!inFraction) ++exponent;
            droppedNonZero = droppedNonZero || c != '0';
        }
    };
    for (const char c : written->digits) take(c, false);
    for (const char c : written->fraction) take(c, true);
    exponent += written->exponent;
    if (droppedNonZero) {
        digits.push_back('1');
        --exponent;
    }
    if (digits.empty()) return 0;

    double magnitude;
    const long long decimalPlaces = static_cast<long long>(digits.size()) + exponent;
    if (decimalPlaces > 310) {
        magnitude = std::numeric_limits<double>::infinity();
    } else if (decimalPlaces < -324) {
        magnitude = 0;
    } else if (exponent >= 0 && decimalPlaces <= 15) {
        // Whole numbers below 10^15 are exact; the usual case.
        std::uint64_t whole = 0;
        for (char digit : digits) whole = whole * 10 + static_cast<std::uint64_t>(digit - '0');
        for (long long k = 0; k < exponent; ++k) whole *= 10;
        magnitude = static_cast<double>(whole);
    } else {
        magnitude = RoundToDouble(digits, static_cast<int>(exponent));
    }
    return negative ? -magnitude : magnitude;
}

std::optional<std::string> TextOfNumber(double number)
{
    if (!std::isfinite(number)) return std::nullopt;
    if (number == 0) return "0";  // no "-0"
    std::string text = number < 0 ? "-" : "";
    const double magnitude = std::fabs(number);

    std::string digits;
    int scale = 0;  // magnitude = digits x 10^scale
    if (magnitude < 1e15 && static_cast<double>(static_cast<std::uint64_t>(magnitude)) == magnitude) {
        digits = std::to_string(static_cast<std::uint64_t>(magnitude));
    } else {
        const BinaryParts parts = PartsOf(magnitude);
        BigNumber exact(parts.significand);
        if (parts.exponent >= 0) {
            exact.ShiftLeft(parts.exponent);
        } else {
            exact.MultiplyByPowerOfFive(-parts.exponent);  // m / 2^k = m x 5^k / 10^k
            scale = parts.exponent;
        }
        digits = exact.Decimal();
    }

    int leadingExponent = static_cast<int>(digits.size()) - 1 + scale;
    if (digits.size() > 15) {
        const char next = digits[15];
        const bool more = digits.find_first_not_of('0', 16) != std::string::npos;
        const bool up = next > '5' || (next == '5' && (more || (digits[14] - '0') % 2 == 1));
        digits.resize(15);
        if (up) {
            std::size_t k = digits.size();
            while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
            if (k == 0) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++leadingExponent;
            } else {
                ++digits[k - 1];
            }
        }
    }
    const std::size_t last = digits.find_last_not_of('0');
    digits.resize(last + 1);

    if (leadingExponent < -4 || leadingExponent >= 15) {
        text += digits[0];
        if (digits.size() > 1) text += '.' + digits.substr(1);
        text += leadingExponent < 0 ? "E-" : "E+";
        const int shown = std::abs(leadingExponent);
        if (shown < 10) text += '0';
        text += std::to_string(shown);
    } else if (leadingExponent >= 0) {
        const auto wholeDigits = static_cast<std::size_t>(leadingExponent) + 1;
        if (digits.size() <= wholeDigits) {
            text += digits + std::string(wholeDigits - digits.size(), '0');
        } else {
            text += digits.substr(0, wholeDigits) + '.' + digits.substr(wholeDigits);
        }
    } else {
        text += "0." + std::string(static_cast<std::size_t>(-leadingExponent - 1), '0') + digits;
    }
    return text;
}

double WholeNumber(double number)
{
    // From 2^52 on every double is whole; infinities and NaN stay as they are.
    if (!(std::fabs(number) < 4503599627370496.0)) return number;
    const auto truncated = static_cast<long long>(number);
    const double difference = number - static_cast<double>(truncated);
    const bool odd = truncated % 2 != 0;
    long long whole = truncated;
    if (difference > 0.5 || (difference == 0.5 && odd)) ++whole;
    else if (difference < -0.5 || (difference == -0.5 && odd)) --whole;
    return static_cast<double>(whole);
}

std::optional<std::int16_t> SixteenBitWholeNumber(double number)
{
    const double whole = WholeNumber(number);
    if (!(whole >= -32768 && whole <= 32767)) return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

std::optional<std::uint32_t> DigitsInRange(std::string_view text, std::uint32_t low, std::uint32_t high,
                                           bool blanksAround)
{
    const auto written = ReadNumber(text, {.blanks = blanksAround});
    if (!written) return std::nullopt;
    const std::uint64_t number = DigitsValue(written->digits, 10, std::uint64_t{high} + 1);
    if (number < low || number > high) return std::nullopt;
    return static_cast<std::uint32_t>(number);
}

}  // namespace quorvane
