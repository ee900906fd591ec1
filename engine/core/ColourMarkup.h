#pragma once
// The colour markup that texts and log lines share: "<color=#rrggbb>", "<color=#rrggbbaa>" or
// a colour name ("red", "green", "blue", "white", "black", "yellow", "orange", "grey") up to
// "</color>"; tags nest. Other tags (<b>, <i>, <size=..>) are dropped. Anything that is not a
// well-formed tag stays as text. The UI colours its glyphs from it, the log its terminal.

#include <functional>
#include <string_view>

#include "engine/core/Color.h"

namespace engine {

// A colour name or "#rrggbb[aa]"; false when it is neither.
bool ParseColour(std::string_view text, Color& out);

// Walks `markup` and hands over its text in runs of one colour, tags removed: `tagged` is
// false for text outside every colour tag, which gets `base`; a tag's colour has its alpha
// multiplied by `base`'s.
using MarkupRun = std::function<void(std::string_view text, const Color& colour, bool tagged)>;
void ForEachMarkupRun(std::string_view markup, const Color& base, const MarkupRun& run);

}  // namespace engine
