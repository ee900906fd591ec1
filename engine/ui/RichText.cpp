/*
 * Builds a text with one colour per byte, so `colours` stays as long as `plain` and can be indexed
 * by byte offset, even inside multi-byte characters.
 */
#include "engine/ui/RichText.h"

namespace engine {

RichText RichText::Plain(std::string_view text, Color base) {
    return {std::string(text), std::vector<Color>(text.size(), base)};
}

RichText RichText::Parse(std::string_view s, Color base) {
    RichText out;
    ForEachMarkupRun(s, base, [&](std::string_view text, const Color& colour, bool) {
        out.plain.append(text);
        out.colours.insert(out.colours.end(), text.size(), colour);
    });
    return out;
}

}  // namespace engine
