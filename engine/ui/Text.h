#pragma once
// A text label: UTF-8 text in a font at a size (reference pixels), aligned inside its
// rectangle, wrapped at spaces to the rectangle's width when `wrap` is set (explicit line
// breaks always break), with optional colour markup (RichText) and an optional outline.
// Glyphs are rasterised at the size they have on screen, so scaled canvases stay sharp.

#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
    ENGINE_TYPE(Text)
public:
    enum class Alignment : int32_t {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    void Fields(FieldVisitor& v) override;

    std::string text;
    AssetRef<Font> font;    // unset: the default font
    int32_t fontSize = 36;  // reference pixels
    Alignment alignment = Alignment::UpperLeft;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1;
    float outlineWidth = 0;  // reference pixels; 0: no outline
    Color outlineColor = Color::Black();

    const std::string& GetText() const { return text; }
    void SetText(std::string t) { text = std::move(t); }

    // The font drawn with (the field's, else the default one), or null.
    Font* DrawFont() const;
    // "Fonts/Main" unless changed.
    static void SetDefaultFontPath(std::string path);

    struct Line {
        size_t begin = 0, end = 0;  // bytes of the plain text
        float width = 0;            // screen pixels
    };
    // The plain text's lines for a maximum width in screen pixels (<= 0: no wrapping).
    static void BreakLines(Font& font, int pixelSize, const std::string& plain, float maxWidth,
                           std::vector<Line>& lines);
    // The lines as they are drawn now (empty without a font or at zero scale).
    std::vector<std::string> LaidOutLines();

    void DrawInCanvas(UIDrawContext& context) override;

private:
    // Screen pixels per local unit along y (the object's world scale).
    float ScreenScale() const;
};

}  // namespace engine
