#pragma once
// The save file's content: the profile as indented UTF-8 JSON, GZip-compressed. Writing gives
// the same bytes for the same profile every time; reading is lenient about whitespace, the
// case of member names, unknown and missing members, and strict about everything else (a
// value of the wrong type or range makes the file unreadable rather than half-read).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/player/UserData.h"

namespace ropemaze {

class UserDataFile {
public:
    // The JSON text: persisted fields in order, then "currentDog" and "currentCharacter"
    // (null when nothing of that type is equipped). Written into `buffer`, whose memory is
    // reused: a writer that keeps the text of its last save allocates nothing for the next.
    static std::string ToJson(const UserData& data, std::string buffer = {});
    static std::optional<UserData> FromJson(std::string_view text, std::string& error);

    static std::vector<uint8_t> Encode(const UserData& data);
    static std::optional<UserData> Decode(const uint8_t* bytes, size_t size, std::string& error);
};

}  // namespace ropemaze
