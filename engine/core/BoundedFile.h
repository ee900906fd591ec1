#pragma once
// Reading a whole file that content or a player can change (a level, a picture, a sound)
// without letting it decide how much memory the read takes: the size is checked before a
// byte is kept, and a file that grows while it is read is cut off one byte past the bound
// instead of being read on. Callers say in their own words what a refusal means.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BoundedFileRead {
    enum class Status {
        Read,        // the whole file is in the buffer
        Unreadable,  // missing, not a regular file, or it could not be opened or read
        TooLarge,    // its size is above the bound: `size` says how large
        Grew,        // within the bound when measured, past it by the end of the read
    };
    Status status = Status::Unreadable;
    std::uintmax_t size = 0;  // the file's measured size

    bool Ok() const { return status == Status::Read; }
    // A refusal in a sentence naming `file`, the bound and what kind of file it should be
    // ("a sound file"); empty when the file was read.
    std::string Problem(const std::filesystem::path& file, std::uintmax_t maxBytes,
                        std::string_view kind) const;
};

// The whole of `file`, at most `maxBytes` of it, in `out` (emptied on a refusal).
BoundedFileRead ReadBoundedFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                std::string& out);
BoundedFileRead ReadBoundedFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                std::vector<uint8_t>& out);

}  // namespace engine
