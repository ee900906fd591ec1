/*
 * Packs text into one GZip member and unpacks it again, all in memory. Compress uses a
 * GZipDeflater for a single run, while Decompress drives zlib's inflate chunk by chunk and accepts
 * only a complete member with nothing after it.
 */
#include "src/player/GZip.h"

#include <zlib.h>

#include <stdexcept>

#include "src/player/GZipDeflater.h"

namespace ropemaze {

std::vector<uint8_t> GZip::Compress(std::string_view bytes) {
    GZipDeflater deflater;
    std::span<const uint8_t> member = deflater.Compress(bytes);
    // The span points into the deflater's buffer, which ends with this function, so the bytes are
    // copied out.
    return {member.begin(), member.end()};
}

std::optional<std::string> GZip::Decompress(const uint8_t* data, size_t size, std::string& error,
                                            size_t limit) {
    // Zeroed fields make zlib use its default allocator.
    z_stream zs{};
    if (inflateInit2(&zs, kWindowBits) != Z_OK) {
        error = "inflateInit2 failed";
        return std::nullopt;
    }
    std::string out;
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(size);
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        size_t produced = sizeof chunk - zs.avail_out;
        // Checked before appending, so `out` never grows past the limit however far the input
        // would expand.
        if (out.size() + produced > limit) {
            inflateEnd(&zs);
            error = "content inflates past " + std::to_string(limit) + " bytes";
            return std::nullopt;
        }
        out.append(chunk, produced);
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // input ran out: truncated
    }
    // Both values are taken from the stream before inflateEnd releases its state.
    size_t leftover = zs.avail_in;
    std::string message = zs.msg ? zs.msg : "inflate error";
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        error = rc == Z_BUF_ERROR || rc == Z_OK ? "truncated GZip data"
                                                : "corrupt GZip data (" + message + ")";
        return std::nullopt;
    }
    if (leftover != 0) {
        error = "unexpected bytes after the GZip member";
        return std::nullopt;
    }
    return out;
}

}  // namespace ropemaze
