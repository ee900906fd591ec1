#pragma once
// The save file's text of a float: seven significant digits, or nine when seven do not read
// back as the same float, laid out as printf's "%.7g" / "%.9g" lay them out, then ".0" when
// the text has neither a point nor an exponent (so a reader sees a float, not an integer).
//
// Write() finds the digits with exact integer arithmetic on the float's bits and decides
// whether seven read back without parsing them: the library's digit conversion and parse were
// most of a large profile's text. Floats too small or too large for 128-bit arithmetic (below
// about 1e-22, above about 8e37) go through WriteByRoundTrip(), which prints with the
// library, parses the text back and prints again with nine digits when it differs. The two
// give the same bytes for every float.

#include <cstddef>

namespace ropemaze {

class JsonFloat {
public:
    // Room a written float needs.
    static constexpr size_t kMostBytes = 24;

    // Writes finite `v` at `p`, which has kMostBytes of room; returns the end.
    static char* Write(char* p, float v);
    static char* WriteByRoundTrip(char* p, float v);
};

}  // namespace ropemaze
