/*
 * Reads a whole file into a string or byte vector under a size bound and words any refusal. Both
 * ReadBoundedFile overloads go through ReadInto, which measures the file, reads that many bytes,
 * then looks for bytes added since.
 */
#include "engine/core/BoundedFile.h"

#include <algorithm>
#include <fstream>

namespace engine {

std::string BoundedFileRead::Problem(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                     std::string_view kind) const {
    const std::string bound = std::to_string(maxBytes);
    switch (status) {
        case Status::Read:
            break;
        case Status::Unreadable:
            return file.string() + ": cannot be read";
        case Status::TooLarge:
            return file.string() + ": " + std::to_string(size) + " bytes, more than the " + bound +
                   " " + std::string(kind) + " may have";
        case Status::Grew:
            return file.string() + ": grew past the " + bound + " bytes " + std::string(kind) +
                   " may have while it was read";
    }
    return {};
}

namespace {

// A file that grows while it is read is read on in steps of this many bytes.
constexpr std::uintmax_t kGrowthStep = 64u << 10;

template <class Buffer>
BoundedFileRead ReadInto(const std::filesystem::path& file, std::uintmax_t maxBytes, Buffer& out) {
    using Status = BoundedFileRead::Status;
    // Emptied first, so the early returns below leave no old data behind.
    out.clear();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return {Status::Unreadable, 0};
    if (size > maxBytes) return {Status::TooLarge, size};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {Status::Unreadable, size};

    out.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
    std::uintmax_t got = static_cast<std::uintmax_t>(in.gcount());
    // A file that grew after it was measured is read on, but never more than one byte past
    // the bound: that byte is enough to know that it went past it.
    const std::uintmax_t room = maxBytes + 1;
    // A short read ends the loop, as does peek finding the end of the file. With a bound of 100
    // and a file that grew from 100 to 500 bytes, the buffer grows to 101, one more byte is read
    // and the result is Grew.
    while (got == out.size() && got < room && in.peek() != std::ifstream::traits_type::eof()) {
        out.resize(static_cast<size_t>(std::min(room, got + kGrowthStep)));
        in.read(reinterpret_cast<char*>(out.data()) + got,
                static_cast<std::streamsize>(out.size() - got));
        got += static_cast<std::uintmax_t>(in.gcount());
    }
    // A file that shrank after it was measured still counts as read: the buffer is cut to the
    // bytes that arrived, while the returned size stays the measured one.
    out.resize(static_cast<size_t>(got));
    // Reaching the end sets only the eof and fail bits, so bad here means a real input error.
    if (in.bad()) {
        out.clear();
        return {Status::Unreadable, size};
    }
    if (got > maxBytes) {
        out.clear();
        return {Status::Grew, size};
    }
    return {Status::Read, size};
}

}  // namespace

BoundedFileRead ReadBoundedFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                std::string& out) {
    return ReadInto(file, maxBytes, out);
}

BoundedFileRead ReadBoundedFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                std::vector<uint8_t>& out) {
    return ReadInto(file, maxBytes, out);
}

}  // namespace engine
