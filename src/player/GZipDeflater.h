#pragma once
// A GZip compressor kept for many members, as the save writer uses it: the deflate state and
// the output buffer are allocated once, so each later save compresses without allocating,
// clearing or faulting in a quarter of a megabyte of fresh memory. Each member is the same as
// GZip::Compress makes of the same bytes.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

struct z_stream_s;

namespace ropemaze {

class GZipDeflater {
public:
    GZipDeflater();  // throws std::runtime_error when zlib cannot start
    ~GZipDeflater();
    GZipDeflater(const GZipDeflater&) = delete;
    GZipDeflater& operator=(const GZipDeflater&) = delete;

    // One complete member holding `bytes`; valid until the next call.
    std::span<const uint8_t> Compress(std::string_view bytes);

private:
    std::unique_ptr<z_stream_s> stream_;
    std::vector<uint8_t> out_;
};

}  // namespace ropemaze
