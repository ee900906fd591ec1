/*
 * Lays out a label's text and draws it as textured quads, one per run of one colour, with an
 * optional outline per line. DrawInCanvas resolves the markup, has BreakLines cut the plain text
 * into byte ranges, then places each line by the alignment. The font works in screen pixels and
 * the rectangle in local units, so sizes are multiplied by ScreenScale on the way to the font and
 * divided by it on the way back. LaidOutLines repeats the same set-up to report the line texts.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

namespace {
std::string& DefaultFontPath() {
    // A function-local static is built on first use, so it is ready even during another file's
    // static initialisation.
    static std::string path = "Fonts/Main";
    return path;
}
}  // namespace

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", text);
    v("font", font);
    v("fontSize", fontSize);
    v("alignment", alignment);
    v("richText", richText);
    v("wrap", wrap);
    v("lineSpacing", lineSpacing);
    v("outlineWidth", outlineWidth);
    v("outlineColor", outlineColor);
}

void Text::SetDefaultFontPath(std::string path) {
    DefaultFontPath() = std::move(path);
}

Font* Text::DrawFont() const {
    if (Font* f = font.Get()) return f;
    return Resources::Load<Font>(DefaultFontPath());
}

float Text::ScreenScale() const {
    return std::fabs(GetTransform().LossyScale().y);
}

void Text::BreakLines(Font& f, int px, const std::string& plain, float maxWidth,
                      std::vector<Line>& lines) {
    lines.clear();
    auto width = [&](size_t b, size_t e) {
        return e > b ? f.MeasureLine(std::string_view(plain).substr(b, e - b), px).x : 0.0f;
    };
    size_t start = 0;
    // With <= rather than <, empty text or a trailing '\n' still yields an empty line, so the
    // result holds at least one entry.
    while (start <= plain.size()) {
        size_t stop = plain.find('\n', start);
        if (stop == std::string::npos) stop = plain.size();
        size_t b = start, e = start;
        while (true) {
            // The next word ends at the next space after any leading spaces.
            size_t w = e;
            while (w < stop && plain[w] == ' ') ++w;
            size_t next = plain.find(' ', w);
            if (next == std::string::npos || next > stop) next = stop;
            if (next == e) break;
            // The e > b test lets a first word wider than maxWidth overflow its line instead of
            // pushing an empty line before it. If five characters fit, "aa bb cc" gives [0,5) and
            // [6,8).
            if (maxWidth > 0 && e > b && width(b, next) > maxWidth) {
                lines.push_back({b, e, width(b, e)});
                b = w;  // the spaces at the break are dropped
            }
            e = next;
        }
        lines.push_back({b, e, width(b, e)});
        start = stop + 1;
    }
}

std::vector<std::string> Text::LaidOutLines() {
    std::vector<std::string> out;
    Font* f = DrawFont();
    const RectTransform* rt = Rect();
    float s = ScreenScale();
    if (!f || !rt || s < 1e-3f) return out;
    RichText rich = richText ? RichText::Parse(text, color) : RichText::Plain(text, color);
    int px = std::max(1, static_cast<int>(std::lround(fontSize * s)));
    std::vector<Line> lines;
    BreakLines(*f, px, rich.plain, wrap ? rt->Rect().width * s : 0, lines);
    for (const Line& l : lines) out.push_back(rich.plain.substr(l.begin, l.end - l.begin));
    return out;
}

void Text::DrawInCanvas(UIDrawContext& context) {
    Font* f = DrawFont();
    const RectTransform* rt = Rect();
    float s = ScreenScale();
    Color base = DrawColor();
    if (!f || !rt || s < 1e-3f || base.a <= 0 || text.empty()) return;
    UIRect r = rt->Rect();
    RichText rich = richText ? RichText::Parse(text, base) : RichText::Plain(text, base);
    // At fontSize 36 and scale 1.5 glyphs are rasterised at 54 pixels; a texture 108 pixels wide
    // then becomes a quad 72 local units wide.
    int px = std::max(1, static_cast<int>(std::lround(fontSize * s)));
    std::vector<Line> lines;
    BreakLines(*f, px, rich.plain, wrap ? r.width * s : 0, lines);

    const Matrix4x4& m = GetTransform().LocalToWorld();
    auto screen = [&](float x, float y) { return Vector2(m.MultiplyPoint({x, y, 0})); };
    // Quads in local units, measured from textures in screen pixels.
    auto quad = [&](const Texture* t, float left, float top, Color c) {
        float w = t->Width() / s, h = t->Height() / s;
        context.AddQuad(t,
                        {screen(left, top - h), screen(left + w, top - h), screen(left + w, top),
                         screen(left, top)},
                        {0, 0}, {1, 1}, c);
    };
    // Relies on Alignment listing its values row by row: MiddleRight is 5, so column 2, row 1.
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float lineH = f->LineHeight(px) / s;
    // The spacing applies between lines and not after the last: three lines of 40 at lineSpacing
    // 1.5 take 40 * (1 + 2 * 1.5) = 160.
    float blockH = lineH * (1 + (lines.size() - 1) * lineSpacing);
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + blockH) / 2 : r.y + blockH;
    int outline =
        outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * s))) : 0;
    Color outlineC = outlineColor;
    // Makes the outline fade together with the label.
    outlineC.a *= base.a;

    for (const Line& l : lines) {
        float lw = l.width / s;
        float left = column == 0   ? r.x
                     : column == 1 ? r.x + (r.width - lw) / 2
                                   : r.x + r.width - lw;
        std::string_view lineText = std::string_view(rich.plain).substr(l.begin, l.end - l.begin);
        if (outline > 0)
            if (const Texture* t = f->RenderLine(lineText, px, outline))
                quad(t, left - outline / s, top + outline / s, outlineC);
        // One texture per run of one colour.
        float x = left;
        for (size_t b = l.begin; b < l.end;) {
            size_t e = b;
            while (e < l.end && rich.colours[e] == rich.colours[b]) ++e;
            std::string_view run = std::string_view(rich.plain).substr(b, e - b);
            if (const Texture* t = f->RenderLine(run, px)) quad(t, x, top, rich.colours[b]);
            // Advances by the measured width even when there is no texture, so later runs keep
            // their place.
            x += f->MeasureLine(run, px).x / s;
            b = e;
        }
        top -= lineH * lineSpacing;
    }
}

}  // namespace engine
