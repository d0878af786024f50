// How the Advanced tab reads numbers from texts and writes them back: the
// same on every system, whatever the locale, in IEEE double precision.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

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

// A text of digits only (leading zeros allowed) read as a whole number from
// `low` to `high`; nothing for any other text.
std::optional<std::uint32_t> DigitsInRange(std::string_view text, std::uint32_t low, std::uint32_t high);

}  // namespace quorvane
