#pragma once
// A text with its colour markup resolved (the markup is engine/core/ColourMarkup's): the
// plain text and the colour of each of its bytes, as the text renderer draws it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/ColourMarkup.h"

namespace engine {

struct RichText {
    std::string plain;           // the text without markup
    std::vector<Color> colours;  // the colour of each byte of `plain`

    // `base` colours the text outside any colour tag.
    static RichText Parse(std::string_view markup, Color base);
    static RichText Plain(std::string_view text, Color base);
};

}  // namespace engine
