#include "src/rope/CellWalk.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "src/game/model/LevelPrefab.h"

namespace ropemaze {

namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();

// Along one axis: the step between cells, where the first boundary is crossed and how far
// apart boundaries are, both as fractions of the segment.
void Axis(float from, float delta, float origin, float size, int cell, int& step, float& tMax,
          float& tDelta) {
    if (delta == 0) {
        step = 0;
        tMax = tDelta = kNever;
        return;
    }
    step = delta > 0 ? 1 : -1;
    const float boundary = origin + static_cast<float>(delta > 0 ? cell + 1 : cell) * size;
    tMax = (boundary - from) / delta;
    tDelta = size / std::fabs(delta);
}

}  // namespace

CellWalk::CellWalk(const LevelPrefab& level, engine::Vector3 from, engine::Vector3 to) {
    cellSize_ = level.cellSize > 0 ? level.cellSize : 1;
    origin_ = {level.originPos.x, level.originPos.y};
    const engine::Vector2 a = level.GetGridPos(from), b = level.GetGridPos(to);
    col_ = static_cast<int>(a.x);
    row_ = static_cast<int>(a.y);
    endCol_ = static_cast<int>(b.x);
    endRow_ = static_cast<int>(b.y);
    Axis(from.x, to.x - from.x, origin_.x, cellSize_, col_, stepCol_, tMaxX_, tDeltaX_);
    Axis(from.y, to.y - from.y, origin_.y, cellSize_, row_, stepRow_, tMaxY_, tDeltaY_);
    // Each step changes one column or one row, so this many cells make the whole walk.
    left_ = std::abs(endCol_ - col_) + std::abs(endRow_ - row_) + 1;
}

bool CellWalk::Next(engine::Vector2& centre) {
    if (left_ <= 0) return false;
    centre = {origin_.x + (static_cast<float>(col_) + 0.5f) * cellSize_,
              origin_.y + (static_cast<float>(row_) + 0.5f) * cellSize_};
    if (--left_ > 0) {
        // Into the neighbour whose boundary the segment reaches first. Rounding can leave one
        // axis at its end cell early; the other one then carries on.
        const bool colDone = col_ == endCol_, rowDone = row_ == endRow_;
        if (!colDone && (rowDone || tMaxX_ <= tMaxY_)) {
            col_ += stepCol_;
            tMaxX_ += tDeltaX_;
        } else {
            row_ += stepRow_;
            tMaxY_ += tDeltaY_;
        }
    }
    return true;
}

}  // namespace ropemaze
