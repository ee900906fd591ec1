#pragma once
// One GZip member (RFC 1952) in memory: the plain ten-byte header with a zero modification
// time and no name, a deflate stream at zlib's default level, and the CRC-32/length trailer.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ropemaze {

class GZip {
public:
    // A save file never comes near this; a bigger inflated size means a hostile or broken file.
    static constexpr size_t kMaxInflatedBytes = 16u << 20;
    // zlib's window bits for a 15-bit window with the GZip wrapper (+16) instead of zlib's.
    static constexpr int kWindowBits = 15 + 16;

    static std::vector<uint8_t> Compress(std::string_view bytes);
    // The member's content; nothing (with `error` set) when the data is not exactly one
    // complete, intact member or inflates past `limit` bytes.
    static std::optional<std::string> Decompress(const uint8_t* data, size_t size,
                                                 std::string& error,
                                                 size_t limit = kMaxInflatedBytes);
};

}  // namespace ropemaze
