#pragma once
// Drawing into RGBA pixels in memory, for frames made without a GPU (offscreen frames, and
// windows whose renderer is SDL's software one). Two kinds of drawing, both blended over
// what is there (source alpha, straight) and multiplied by a colour:
//  - textured triangles, sampled at pixel centres from the nearest texel (or, when asked,
//    mixed from the four round it), their corners put on whole pixels as SDL's software
//    triangles put them (the game's drawings were made to those edges); a pixel belongs to
//    a triangle when its centre is inside, with a centre on an edge going to the triangle on
//    its right or below (the top-left rule), so strips of triangles that share edges cover
//    every pixel once;
//  - upright pictures (axis-aligned rectangles of a picture, mirrored or not) over whole
//    pixels, filtered linearly between the four nearest texels, and copied straight when
//    drawn at their size.
// SDL's own software renderer does the same work at several times the cost (a copy per
// command through temporary surfaces, a barycentric test per pixel of a triangle's box).
//
// A raster draws into a frame it is given and can be limited to a band of rows (SetRows):
// every pixel comes out the same whichever band draws it, so several rasters can draw the
// bands of one frame at the same time (see RasterPass).

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/Color32.h"
#include "engine/render/DrawList.h"
#include "engine/render/RasterImage.h"

namespace engine {

class RasterDamage;

// Frame pixels [x0, x1) × [y0, y1), origin top-left, y down.
struct RasterRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

class SoftwareRaster {
public:
    // Draws into `frame`: width × height pixels, rows top first, owned by the caller. Drawing
    // is then limited to the whole frame, unclipped.
    void Target(uint32_t* frame, int width, int height);

    // Limits drawing to the rows [y0, y1).
    void SetRows(int y0, int y1);
    // Limits drawing to `clip` too (within the frame); ClearClip lifts it.
    void SetClip(const RasterRect& clip);
    void ClearClip();
    // Limits drawing to the damaged parts of the frame too (null: no such limit). Every pixel
    // drawn comes out as it would without the limit: a row's sampling and shading start
    // where the row would start and step to the damaged runs.
    void SetDamage(const RasterDamage* damage) { damage_ = damage; }

    // Fills the drawing area (rows and clip) with `color`, replacing what is there.
    void Fill(Color32 color);
    // Triangles over `vertices`, three indices each; positions are in screen pixels with y
    // up and are turned over the frame's height. A null image draws the vertex colours.
    void DrawTriangles(const RasterImage* image, const DrawVertex* vertices, const int32_t* indices,
                       uint32_t indexCount, TextureFilter filter = TextureFilter::Nearest);
    // The texels `src` (whole texels, from the picture's top-left) stretched over the pixels
    // `dst`, mirrored as asked, multiplied by `tint`. At its size a picture is copied texel
    // for texel; otherwise each pixel mixes the four texels round its centre.
    void DrawUpright(const RasterImage& image, const RasterRect& src, const RasterRect& dst,
                     bool flipX, bool flipY, Color32 tint);
    // The same stretch into `out` (width × height texels, rows top first), texels as they
    // come, neither tinted nor blended: what DrawUpright would put over the frame.
    void Resample(const RasterImage& image, const RasterRect& src, int width, int height,
                  bool flipX, bool flipY, uint32_t* out);

private:
    struct Corner {
        float x, y;  // frame pixels, y down
        float u, v;  // texels
        float r, g, b, a;
    };
    void Triangle(const RasterImage* image, const Corner& c0, const Corner& c1, const Corner& c2,
                  bool oneColour, bool linear);
    // An upright picture over its part `shown` (inside the drawing area).
    void UprightPart(const RasterImage& image, const RasterRect& src, const RasterRect& dst,
                     const RasterRect& shown, bool flipX, bool flipY, Color32 tint);
    // The filtered stretch of `src` over `dst`, row by row over its part `shown`:
    // put(frame row, that row's pixels from shown.x0 on).
    template <class PutRowF>
    void Filtered(const RasterImage& image, const RasterRect& src, const RasterRect& dst,
                  const RasterRect& shown, bool flipX, bool flipY, PutRowF&& put);
    // The area drawn into: the frame, the rows and the clip.
    RasterRect Area() const;

    uint32_t* frame_ = nullptr;
    int width_ = 0, height_ = 0;
    int rowsFrom_ = 0, rowsTo_ = 0;
    bool clipped_ = false;
    RasterRect clip_;
    const RasterDamage* damage_ = nullptr;
    // Scratch of an upright copy: per column, the first texel and the share of the next.
    std::vector<int32_t> columns_;
    std::vector<uint16_t> columnWeights_;
    std::vector<std::array<uint16_t, 8>> mixes_;  // per column, as the pixel mixing loads it
    std::vector<uint32_t> mixedRow_;              // a row mixed from two source rows
    std::vector<uint32_t> rowOut_;                // a row of the picture as drawn, before it is put
    std::vector<uint32_t> sampled_;               // a triangle's row read from its filtered picture
};

}  // namespace engine
