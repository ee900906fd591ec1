#pragma once
// Floating-point numbers to text and back, always with '.' and never depending on the C
// locale. Content files, the save file and labels all go through here, so every build writes
// and reads numbers alike (some standard libraries the game is built with have no
// floating-point std::to_chars / std::from_chars).

#include <string>
#include <string_view>

namespace engine {

// The shortest text that reads back as exactly `v`, in the form std::to_chars(v) gives it:
// plain or exponent notation, whichever is shorter (plain on a tie), e.g. "0.1", "1e+20",
// "-2.5e-07", "inf", "nan".
std::string ShortestFloatText(float v);
std::string ShortestFloatText(double v);

// `v` with `digits` significant digits in the form of printf's "%.*g".
std::string FloatTextWithDigits(double v, int digits);

// The number the whole of `text` spells, in the syntax std::from_chars accepts: an optional
// '-', digits with an optional '.', an optional exponent, or "inf", "infinity", "nan" in any
// case. No spaces or '+' in front. False, leaving `out` as it was, for anything else or a
// number out of the type's range.
bool ParseFloatText(std::string_view text, float& out);
bool ParseFloatText(std::string_view text, double& out);

}  // namespace engine
