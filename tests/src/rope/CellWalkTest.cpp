// The cells a straight move of the probe passes through.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "src/game/model/LevelPrefab.h"
#include "src/rope/CellWalk.h"
#include "tests/src/rope/RopeTestSupport.h"

using engine::Vector3;
using ropemaze::CellWalk;

namespace {

class CellWalkTest : public rope_test::RopeTest {
protected:
    CellWalkTest() {
        level = &engine::SceneObject::Create("level").AddComponent<ropemaze::LevelPrefab>();
        level->cellSize = 1;
        level->originPos = {-2, -2, 0};  // cell (c, r) spans x in [c - 2, c - 1)
    }

    std::vector<std::pair<int, int>> Cells(Vector3 from, Vector3 to) {
        std::vector<std::pair<int, int>> out;
        CellWalk walk(*level, from, to);
        engine::Vector2 c;
        while (walk.Next(c))
            out.emplace_back(static_cast<int>(c.x + 1.5f), static_cast<int>(c.y + 1.5f));
        return out;
    }

    ropemaze::LevelPrefab* level = nullptr;
};

TEST_F(CellWalkTest, VisitsEveryCellTheMoveCrossesInOrder) {
    using C = std::vector<std::pair<int, int>>;
    struct Case {
        const char* what;
        Vector3 from, to;
        C cells;
    };
    const Case cases[] = {
        {"a move inside one cell", {-1.4f, -1.4f, 0}, {-1.1f, -1.2f, 0}, C{{0, 0}}},
        {"no move at all", {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, C{{2, 2}}},
        {"along a row", {-1.5f, 0.5f, 0}, {1.5f, 0.5f, 0}, C{{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        {"down a column", {0.5f, 1.5f, 0}, {0.5f, -1.5f, 0}, C{{2, 3}, {2, 2}, {2, 1}, {2, 0}}},
        // A diagonal cut past a corner passes through the cell beside it too, the one whose
        // boundary the line reaches first.
        {"a cut past a corner", {-1.5f, -1.2f, 0}, {-0.2f, -0.5f, 0}, C{{0, 0}, {0, 1}, {1, 1}}},
        {"a long slant",
         {-1.9f, -1.9f, 0},
         {1.9f, -0.2f, 0},
         C{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Cells(c.from, c.to), c.cells) << c.what;
}

// However a route is cut into steps, the cells walked are the same.
TEST_F(CellWalkTest, AStraightRouteCutIntoStepsWalksTheSameCells) {
    const Vector3 from{-1.8f, -1.7f, 0}, to{1.6f, 1.3f, 0};
    const auto whole = Cells(from, to);
    for (int steps : {2, 3, 7, 40}) {
        std::vector<std::pair<int, int>> walked;
        Vector3 last = from;
        for (int i = 1; i <= steps; ++i) {
            const Vector3 next = from + (to - from) * (static_cast<float>(i) / steps);
            for (auto cell : Cells(last, next))
                if (walked.empty() || walked.back() != cell) walked.push_back(cell);
            last = next;
        }
        EXPECT_EQ(walked, whole) << steps << " steps";
    }
}

}  // namespace
