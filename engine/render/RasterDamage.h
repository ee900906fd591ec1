#pragma once
// Render-internal: the parts of a frame drawn without a GPU that must be drawn again. A level
// in play is mostly things that stay where they were from one frame to the next (the
// backdrop, the maze, the coins, the rope while the hand rests), so the frame in memory is
// kept and only the squares of the frame under something that changed are drawn anew. The
// frame is cut into squares of kTile pixels; each row of squares keeps its damaged squares
// as runs of pixels, which is what the raster's row loops walk.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/SoftwareRaster.h"

namespace engine {

class RasterDamage {
public:
    static constexpr int kTile = 16;

    // A frame of width × height pixels with nothing damaged.
    void Reset(int width, int height);
    void MarkAll();
    // Damages every square that `r` (frame pixels, y down) touches.
    void Mark(const RasterRect& r);
    // Puts the marks into runs; call after marking and before reading.
    void Finish();

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool All() const { return all_; }
    bool None() const { return !all_ && runs_.empty(); }
    // Damaged pixels, counted by whole squares inside the frame.
    int64_t Pixels() const;

    // The damaged runs of pixels [x0, x1) across row `y` of the frame, left to right.
    std::span<const RasterRect> RowRuns(int y) const {
        return y < 0 ? std::span<const RasterRect>{} : Runs(y / kTile);
    }
    // Whether any damaged pixel lies inside `r`.
    bool Touches(const RasterRect& r) const;
    // Calls piece(rect) for every damaged part of `area`, square row by square row.
    template <class F>
    void ForEachPiece(const RasterRect& area, F&& piece) const {
        if (area.Empty()) return;
        if (all_) {
            piece(area);
            return;
        }
        const int last = (area.y1 - 1) / kTile;
        for (int row = area.y0 / kTile; row <= last; ++row) {
            const int y0 = std::max(area.y0, row * kTile),
                      y1 = std::min(area.y1, (row + 1) * kTile);
            for (const RasterRect& run : Runs(row)) {
                const RasterRect p{std::max(area.x0, run.x0), y0, std::min(area.x1, run.x1), y1};
                if (!p.Empty()) piece(p);
            }
        }
    }

private:
    std::span<const RasterRect> Runs(int tileRow) const {
        if (tileRow < 0 || tileRow >= rows_) return {};
        const uint32_t from = rowFirst_[static_cast<size_t>(tileRow)];
        return {runs_.data() + from, rowFirst_[static_cast<size_t>(tileRow) + 1] - from};
    }

    int width_ = 0, height_ = 0;
    int columns_ = 0, rows_ = 0;  // squares across and down
    bool all_ = false;
    std::vector<uint8_t> tiles_;      // per square, rows top first: damaged
    std::vector<RasterRect> runs_;    // every square row's runs, top row first (x only)
    std::vector<uint32_t> rowFirst_;  // per square row, its first run in runs_, and one past
};

}  // namespace engine
