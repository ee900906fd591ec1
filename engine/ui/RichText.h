#pragma once
// The colour markup texts and log lines use: "<color=#rrggbb>", "<color=#rrggbbaa>" or a
// colour name ("red", "green", "blue", "white", "black", "yellow", "orange", "grey") up to
// "</color>"; tags nest. Other tags (<b>, <i>, <size=..>) are dropped. Anything that is not a
// well-formed tag stays as text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct RichText {
    std::string plain;           // the text without markup
    std::vector<Color> colours;  // the colour of each byte of `plain`

    // `base` colours the text outside any colour tag.
    static RichText Parse(std::string_view markup, Color base);
    static RichText Plain(std::string_view text, Color base);
};

// A colour name or "#rrggbb[aa]"; false when it is neither.
bool ParseColour(std::string_view text, Color& out);

}  // namespace engine
