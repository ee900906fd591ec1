#pragma once
// The maze cells a straight move passes through, in the order it enters them: the cell it
// starts in, then every cell whose area the segment crosses, ending with the cell it ends
// in. The hand's contact probe walks them, so a fast move (a quick return along the rope,
// a long frame) touches what lies in every cell it went over, and the same route touches the
// same things however its frames fall. Walks the grid without allocating.

#include "engine/core/Vector.h"

namespace ropemaze {

class LevelPrefab;

class CellWalk {
public:
    CellWalk(const LevelPrefab& level, engine::Vector3 from, engine::Vector3 to);

    // The next cell's centre; false once the end cell has been handed out.
    bool Next(engine::Vector2& centre);

private:
    float cellSize_ = 1;
    engine::Vector2 origin_;
    int col_ = 0, row_ = 0;  // the current cell
    int endCol_ = 0, endRow_ = 0;
    int stepCol_ = 0, stepRow_ = 0;
    float tMaxX_ = 0, tMaxY_ = 0;      // how far along the segment (0..1) the next column or
    float tDeltaX_ = 0, tDeltaY_ = 0;  // row boundary lies, and the distance between them
    int left_ = 0;                     // cells still to hand out
};

}  // namespace ropemaze
