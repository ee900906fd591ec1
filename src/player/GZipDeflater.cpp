#include "src/player/GZipDeflater.h"

#include <zlib.h>

#include <stdexcept>

#include "src/player/GZip.h"

namespace ropemaze {

GZipDeflater::GZipDeflater() : stream_(std::make_unique<z_stream_s>()) {
    if (deflateInit2(stream_.get(), Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZip::kWindowBits, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
}

GZipDeflater::~GZipDeflater() {
    deflateEnd(stream_.get());
}

std::span<const uint8_t> GZipDeflater::Compress(std::string_view bytes) {
    z_stream& zs = *stream_;
    if (deflateReset(&zs) != Z_OK) throw std::runtime_error("deflateReset failed");
    // An explicit header keeps the bytes fixed: no name, no comment, time zero. zlib reads it
    // during deflate only, so one on the stack does.
    gz_header header{};
    header.os = 255;  // unknown: the file does not depend on the system that wrote it
    deflateSetHeader(&zs, &header);

    // Room for the worst case, so one call finishes the member. The buffer only grows: kept
    // at its size, a later save clears nothing.
    size_t bound = deflateBound(&zs, static_cast<uLong>(bytes.size())) + 32;
    if (out_.size() < bound) out_.resize(bound);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = out_.data();
    zs.avail_out = static_cast<uInt>(out_.size());
    int rc = deflate(&zs, Z_FINISH);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
    return {out_.data(), static_cast<size_t>(zs.total_out)};
}

}  // namespace ropemaze
