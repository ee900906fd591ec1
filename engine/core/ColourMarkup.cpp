/*
 * Splits text with colour tags into runs and hands each to a callback with its colour.
 * ForEachMarkupRun keeps a stack of colours with the base at the bottom, and ParseColour reads the
 * value of an opening tag. Bold, italic and size tags are dropped without effect; unrecognised
 * tags stay in the text.
 */
#include "engine/core/ColourMarkup.h"

#include <cctype>
#include <string>
#include <vector>

namespace engine {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool ParseColour(std::string_view t, Color& out) {
    struct Named {
        std::string_view name;
        Color colour;
    };
    static const Named kNames[] = {
        {"red", {1, 0, 0}},        {"green", {0, 0.5f, 0}},      {"blue", {0, 0, 1}},
        {"white", {1, 1, 1}},      {"black", {0, 0, 0}},         {"yellow", {1, 0.92f, 0.016f}},
        {"orange", {1, 0.65f, 0}}, {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}}};
    for (const auto& n : kNames)
        if (t == n.name) {
            out = n.colour;
            return true;
        }
    if (t.size() != 7 && t.size() != 9) return false;
    if (t[0] != '#') return false;
    // Alpha stays 255 for the seven-character form, where the loop fills three channels; nine
    // characters fill all four. The pair "80" gives 8 * 16 + 0 = 128.
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < t.size(); ++i) {
        int hi = Hex(t[1 + i * 2]), lo = Hex(t[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        v[i] = hi * 16 + lo;
    }
    out = Color::Bytes(v[0], v[1], v[2], v[3]);
    return true;
}

void ForEachMarkupRun(std::string_view s, const Color& base, const MarkupRun& run) {
    std::vector<Color> stack{base};
    std::string text;  // the current run
    auto flush = [&] {
        if (!text.empty()) run(text, stack.back(), stack.size() > 1);
        text.clear();
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = s.substr(i + 1, close - i - 1);
                Color c;
                bool known = true;
                if (StartsWith(tag, "color=") && ParseColour(tag.substr(6), c)) {
                    // Flushed before the stack changes, so text ahead of the tag keeps its old
                    // colour.
                    flush();
                    // Fading the base fades tagged text as well: base alpha 0.5 and tag alpha 0.8
                    // give 0.4.
                    c.a *= base.a;
                    stack.push_back(c);
                } else if (tag == "/color") {
                    flush();
                    // The base is never popped, so a surplus closing tag is harmless and
                    // stack.back() stays valid.
                    if (stack.size() > 1) stack.pop_back();
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" ||
                           tag == "/size" || StartsWith(tag, "size=")) {
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For an unclosed or unknown tag just the '<' is kept as text and the scan resumes behind
        // it. In "a<b <color=red>" the first '<' is therefore literal and the colour tag still
        // works.
        text.push_back(s[i]);
        ++i;
    }
    flush();
}

}  // namespace engine
