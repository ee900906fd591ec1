/*
 * Gathers damaged rectangles as flags on a grid of squares, then joins neighbouring flags in each
 * row into runs of pixels. Reset sizes the grid, marks follow, and Finish has to come before the
 * damage is read, because the readers walk runs_ and not tiles_. Full damage bypasses the grid
 * through all_.
 */
#include "engine/render/RasterDamage.h"

#include <algorithm>

namespace engine {

void RasterDamage::Reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Rounded up so that a partial square at the edge counts: a width of 40 gives (40 + 15) / 16 =
    // 3 columns.
    columns_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    all_ = false;
    tiles_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
    runs_.clear();
    rowFirst_.assign(static_cast<size_t>(rows_) + 1, 0);
}

void RasterDamage::MarkAll() {
    all_ = true;
}

void RasterDamage::Mark(const RasterRect& r) {
    const RasterRect c{std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, width_),
                       std::min(r.y1, height_)};
    if (all_ || c.Empty()) return;
    for (int row = c.y0 / kTile; row <= (c.y1 - 1) / kTile; ++row) {
        uint8_t* line = tiles_.data() + static_cast<size_t>(row) * static_cast<size_t>(columns_);
        // x1 is exclusive, hence the - 1: x from 10 to 33 flags columns 0 to 2, but 10 to 32 only
        // columns 0 and 1.
        std::fill(line + c.x0 / kTile, line + (c.x1 - 1) / kTile + 1, uint8_t{1});
    }
}

void RasterDamage::Finish() {
    runs_.clear();
    // Runs stay empty under full damage, so readers have to test all_ first.
    if (all_) return;
    for (int row = 0; row < rows_; ++row) {
        rowFirst_[static_cast<size_t>(row)] = static_cast<uint32_t>(runs_.size());
        const uint8_t* line =
            tiles_.data() + static_cast<size_t>(row) * static_cast<size_t>(columns_);
        for (int c = 0; c < columns_;) {
            if (!line[c]) {
                ++c;
                continue;
            }
            const int from = c;
            while (c < columns_ && line[c]) ++c;
            // The last square may stick out of the frame: at width 40 its end, 48, is cut to 40.
            runs_.push_back({from * kTile, 0, std::min(c * kTile, width_), 0});
        }
    }
    rowFirst_[static_cast<size_t>(rows_)] = static_cast<uint32_t>(runs_.size());
}

int64_t RasterDamage::Pixels() const {
    if (all_) return int64_t{width_} * height_;
    int64_t pixels = 0;
    for (int row = 0; row < rows_; ++row) {
        const int64_t rows = std::min(height_, (row + 1) * kTile) - row * kTile;
        for (const RasterRect& run : Runs(row)) pixels += rows * (run.x1 - run.x0);
    }
    return pixels;
}

bool RasterDamage::Touches(const RasterRect& r) const {
    if (r.Empty()) return false;
    if (all_) return true;
    for (int row = std::max(r.y0, 0) / kTile; row <= (r.y1 - 1) / kTile && row < rows_; ++row)
        for (const RasterRect& run : Runs(row))
            if (run.x0 < r.x1 && run.x1 > r.x0) return true;
    return false;
}

}  // namespace engine
