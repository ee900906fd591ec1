/*
 * Reads the server file whole and sorts the result into values, unreachable or malformed, without
 * throwing on bad JSON.
 */
#include "sdk/remoteconfig/ServerFile.h"

#include <fstream>
#include <sstream>

namespace sdk::remoteconfig {

ServerAnswer ServerFile::Read(const std::filesystem::path& file) {
    ServerAnswer answer;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // The kind is already Unreachable by default, so only the reason is filled in.
        answer.problem = "no server file " + file.string();
        return answer;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: bad text, an empty file included, gives a discarded
    // value. A file holding [1, 2] parses but fails the object test.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        answer.kind = ServerAnswer::Kind::Malformed;
        answer.problem = file.string() +
                         (parsed.is_discarded() ? " is not valid JSON" : " is not a JSON object");
        return answer;
    }
    answer.kind = ServerAnswer::Kind::Values;
    answer.values = std::move(parsed);
    return answer;
}

}  // namespace sdk::remoteconfig
