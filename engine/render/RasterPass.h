#pragma once
// A frame drawn without a GPU: the frame's pixels in memory and how a sorted DrawList is
// drawn into them. Each command becomes one raster operation (an upright picture, plain
// triangles, or the background fill); the pictures are looked up once, and the operations
// are then drawn in bands of rows at the same time (RasterBands), each band by a raster of
// its own. Upright pictures cover the pixels whose centres they cover and are stretched over
// exactly those; a stretch drawn again and again is made once (StretchCache). Nothing sorted
// beneath the last command that paints the whole frame opaquely is drawn, nor the background
// under it: a level's backdrop saves the fill, a full-screen cover over the level saves the
// level. The frame is kept between frames and drawn again only where its operations differ
// from the last frame's (RasterHistory, RasterDamage): a level in play changes in a few
// places a frame, and a still one costs the comparison alone.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Color32.h"
#include "engine/render/DrawList.h"
#include "engine/render/RasterDamage.h"
#include "engine/render/RasterHistory.h"
#include "engine/render/RasterImage.h"
#include "engine/render/RasterOp.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/StretchCache.h"

namespace engine {

class RasterBands;

class RasterPass {
public:
    RasterPass();
    ~RasterPass();

    // A frame of width × height pixels (cleared to transparent black).
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The frame, R, G, B, A per pixel in memory order, rows top first.
    const uint32_t* Pixels() const { return pixels_.data(); }
    uint32_t* Pixels() { return pixels_.data(); }

    // Bands drawn at once (1: all on the calling thread). Default: RasterBands::ForThisMachine.
    void SetBands(int bands);
    int Bands() const;

    // A new frame on `background`.
    void Begin(Color32 background);
    // Draws a sorted list over the frame.
    void Draw(const DrawList& list);
    // Fills the background if nothing has been drawn since Begin.
    void Finish();
    // Commands drawn by the last Draw.
    int LastCommands() const { return lastCommands_; }

    // Whether a frame is drawn again only where it differs from the last one (on by
    // default); off, every frame is drawn whole. Either way the pixels are the same.
    void SetRedrawChangesOnly(bool on);
    // The frame's pixels were changed from outside (something drew over them): the next
    // frame is drawn whole.
    void Invalidate() { history_.Forget(); }
    // Pixels drawn anew by the last Draw (the whole frame when it was drawn whole).
    int64_t LastRedrawnPixels() const { return lastRedrawn_; }

private:
    using Op = RasterOp;
    // An upright textured rectangle in one colour (see the source).
    struct UprightQuad;
    // True when four vertices are an upright rectangle of a picture in one colour.
    static bool AsUprightQuad(const DrawVertex* v, float frameHeight, UprightQuad& out);
    void Record(const DrawList& list);
    // The operation for one command, its stretch not looked up yet; false when it draws
    // nothing (a picture without pixels).
    bool Prepare(const DrawList& list, const DrawList::Command& c, Op& op) const;
    // Whether the operation paints every pixel of the frame with no transparency.
    bool HidesFrame(const Op& op) const;
    // The index of the last command that hides the frame, prepared into `cover`; the
    // number of commands when none does.
    size_t FindFrameCover(const DrawList& list, Op& cover) const;
    // Adds the operation to the frame's, drawing from a kept stretch where there is one.
    void Add(Op op);
    void AddFill();
    // The frame pixels `op` may change.
    RasterRect Bounds(const Op& op) const;
    // Turns `op` into an upright picture drawn over the quad `q`.
    static void MakeUpright(const UprightQuad& q, Op& op);
    // When the textured triangles of `whole` are all quads drawn upright, one upright picture
    // per quad in pieces_.
    bool UprightPieces(const Op& whole);
    // Points the triangles of each operation at those that touch the damage.
    void KeepDamagedTriangles();
    void Play(int band);

    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
    std::vector<Op> ops_;
    std::vector<Op> pieces_;
    std::vector<SoftwareRaster> rasters_;  // one per band
    std::unique_ptr<RasterBands> bands_;
    StretchCache stretched_;
    RasterHistory history_;
    RasterDamage damage_;
    std::vector<int32_t> damagedIndices_;  // the triangles drawn when the damage is partial
    struct Culled {
        size_t op, first, count;
    };
    std::vector<Culled> culled_;
    bool changesOnly_ = true;
    bool drawnThisFrame_ = false;
    int playedBands_ = 1;  // bands the frame is drawn in
    int64_t lastRedrawn_ = 0;
    bool fillPending_ = false;
    Color32 background_;
    int lastCommands_ = 0;
};

}  // namespace engine
