#pragma once
// The text a counter shows for a whole number.

#include <string>

namespace engine {

// "-1,234,567" with separators, "-1234567" without.
std::string CounterText(long long value, bool thousandsSeparators);

}  // namespace engine
