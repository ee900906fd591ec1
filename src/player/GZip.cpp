#include "src/player/GZip.h"

#include <zlib.h>

#include <stdexcept>

namespace ropemaze {

namespace {
// 15-bit window; +16 asks zlib for the GZip wrapper instead of the zlib one.
constexpr int kGzipWindowBits = 15 + 16;
}  // namespace

std::vector<uint8_t> GZip::Compress(std::string_view bytes) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // An explicit header keeps the bytes fixed: no name, no comment, time zero.
    gz_header header{};
    header.os = 255;  // unknown: the file does not depend on the system that wrote it
    deflateSetHeader(&zs, &header);

    std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    size_t written = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
    out.resize(written);
    return out;
}

std::optional<std::string> GZip::Decompress(const uint8_t* data, size_t size, std::string& error,
                                            size_t limit) {
    z_stream zs{};
    if (inflateInit2(&zs, kGzipWindowBits) != Z_OK) {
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
        if (out.size() + produced > limit) {
            inflateEnd(&zs);
            error = "content inflates past " + std::to_string(limit) + " bytes";
            return std::nullopt;
        }
        out.append(chunk, produced);
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // input ran out: truncated
    }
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
