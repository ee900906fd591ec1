#pragma once
// The JSON type of content files (templates, scenes, configuration assets) and the error that
// bad content raises while it is read. Members keep their file order, so written files list
// fields in declaration order and error messages follow the file.

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {

using Json = nlohmann::ordered_json;

// Bad content: the message names the file and the field. Raised only inside the content
// readers; the loaders turn it into one log line and a failed load.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A float as the shortest decimal that reads back to the same float ("0.6", not
// "0.6000000238418579"), so written files are readable and rewrite to identical bytes.
Json FloatToJson(float value);

// A short description of a JSON value's kind for error messages ("a string", "an array").
std::string JsonKind(const Json& value);

}  // namespace engine
