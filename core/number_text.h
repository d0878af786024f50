// How the program reads numbers from texts and writes them back: the same on
// every system, whatever the locale. One reader finds a number in a text;
// the forms the program's texts use differ only in what it may take.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// What the reader takes besides digits. The readers differ on purpose: a
// registry number may carry a sign and a fraction, the Advanced tab's rules
// read a number at the start of any text, a box of whole numbers takes
// digits only, and the .reg notation writes hexadecimal.
struct NumberForm {
    int base = 10;           // 10, or 16 (digits of either case)
    bool blanks = false;     // blanks (space, tab) before it, and after it as the whole text
    bool sign = false;       // '+' or '-' before the digits
    bool fraction = false;   // '.' and digits after it
    bool exponent = false;   // 'e' or 'E', an optional sign and digits
    bool wholeText = true;   // false: the number at the start, whatever follows
};

// A number as written, at least one digit before or after the point.
struct WrittenNumber {
    bool negative = false;
    std::string_view digits;    // before the point
    std::string_view fraction;  // after it
    long long exponent = 0;     // as written, held within +-100000
};

// The one reader: the number of that form in the text, or nothing.
std::optional<WrittenNumber> ReadNumber(std::string_view text, NumberForm form);

// The value of digits in `base`, or `cap` if that is less.
std::uint64_t DigitsValue(std::string_view digits, int base, std::uint64_t cap);

// The decimal number at the start of the text: optional blanks, optional
// sign, digits, optional fraction and exponent. Correctly rounded. A text
// that does not start with a number reads as 0; one beyond the range of a
// double reads as an infinity.
double NumberOfText(std::string_view text);

// The general decimal form: no blanks, no grouping, a minus sign when
// negative, up to 15 significant digits (rounded half to even), no fraction
// part for whole numbers, a '.' before any fraction, and exponent form from
// 1E+15 upwards and below 1E-04 ("1.5E+17", "1E-05"). Nothing for an
// infinity or NaN, which no text stands for.
std::optional<std::string> TextOfNumber(double number);

// The nearest whole number, ties going to the even neighbour.
double WholeNumber(double number);

// The whole number when it lies in -32768..32767.
std::optional<std::int16_t> SixteenBitWholeNumber(double number);

// A text of digits only (leading zeros allowed; blanks around them too, when
// `blanksAround`) read as a whole number from `low` to `high`; nothing for
// any other text.
std::optional<std::uint32_t> DigitsInRange(std::string_view text, std::uint32_t low, std::uint32_t high,
                                           bool blanksAround = false);

}  // namespace quorvane
