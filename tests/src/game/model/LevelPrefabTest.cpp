/*
 * Checks how LevelPrefab derives its grid from the cells of a layout and how MapLegend takes over
 * an object. MakeLayout builds the tree first and adds the component last, since the grid is
 * measured when the component is created. The tests then read the measured size and origin, or
 * convert world positions into cells and cell centres.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "src/game/model/LevelPrefab.h"
#include "tests/support/TestEngine.h"

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using ropemaze::LevelPrefab;
using ropemaze::MapLegend;

namespace {

class LevelPrefabTest : public testing_support::EngineTest {
protected:
    // root → maze → cells, with a column of cells of the given size whose first centre is
    // at `firstCentre`, like a baked layout. The LevelPrefab is added last, as a copy's
    // creation step runs after its tree exists.
    LevelPrefab& MakeLayout(float size, Vector3 firstCentre, int cellCount = 3) {
        auto& root = SceneObject::Create("level");
        auto& maze = SceneObject::Create("maze", &root);
        auto& cells = SceneObject::Create("cells", &maze);
        // The cells form one column going up: size 0.8 from y = 3 puts the centres at 3.0, 3.8 and
        // 4.6.
        for (int i = 0; i < cellCount; ++i) {
            auto& cell = SceneObject::Create("cell", &cells);
            cell.GetTransform().SetPosition(
                {firstCentre.x, firstCentre.y + size * static_cast<float>(i), firstCentre.z});
        }
        return root.AddComponent<LevelPrefab>();
    }
};

TEST_F(LevelPrefabTest, GridIsMeasuredFromTheFirstTwoCells) {
    auto& level = MakeLayout(0.8f, {2.0f, 3.0f, 0.0f});
    // The size is the distance between the first two centres, 3.8 - 3.0. The origin is the corner
    // half a cell before the first centre on each axis: 2 - 0.4, 3 - 0.4 and 0 - 0.4.
    EXPECT_FLOAT_EQ(level.cellSize, 0.8f);
    EXPECT_FLOAT_EQ(level.originPos.x, 1.6f);
    EXPECT_FLOAT_EQ(level.originPos.y, 2.6f);
    EXPECT_FLOAT_EQ(level.originPos.z, -0.4f);
    ASSERT_NE(level.MazeParent(), nullptr);
    EXPECT_EQ(level.MazeParent()->Owner().Name(), "cells");
}

TEST_F(LevelPrefabTest, CellLookupFindsColumnRowAndCentre) {
    auto& level = MakeLayout(1.0f, {0.5f, 0.5f, 0.0f});
    struct Case {
        Vector3 position;
        Vector2 cell;
        Vector2 centre;
    };
    // Size 1 puts the origin at (0, 0). Indices round down and not towards zero, so x = -0.2 falls
    // in column -1 and y = -1.5 in row -2. The centre is the index plus a half, for example -1 +
    // 0.5 = -0.5.
    const Case cases[] = {
        {{1.2f, 0.1f, 0}, {1, 0}, {1.5f, 0.5f}},    {{0.0f, 0.0f, 0}, {0, 0}, {0.5f, 0.5f}},
        {{3.99f, 2.5f, 0}, {3, 2}, {3.5f, 2.5f}},   {{-0.2f, 0.3f, 0}, {-1, 0}, {-0.5f, 0.5f}},
        {{0.3f, -1.5f, 0}, {0, -2}, {0.5f, -1.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << ", " << c.position.y);
        Vector2 cell = level.GetGridPos(c.position);
        EXPECT_EQ(cell.x, c.cell.x);
        EXPECT_EQ(cell.y, c.cell.y);
        Vector2 centre;
        // The result is true for negative columns and for column 3 too, though the layout has a
        // single column. It does not tell that a cell exists there.
        EXPECT_TRUE(level.GetGridWorldPos(c.position, centre));
        EXPECT_FLOAT_EQ(centre.x, c.centre.x);
        EXPECT_FLOAT_EQ(centre.y, c.centre.y);
    }
}

TEST_F(LevelPrefabTest, LayoutWithoutCellsKeepsAnEmptyGrid) {
    auto& root = SceneObject::Create("level");
    auto& level = root.AddComponent<LevelPrefab>();
    // With no cells to measure, the size stays zero and the parent null, so users of the grid have
    // to allow for both.
    EXPECT_EQ(level.cellSize, 0.0f);
    EXPECT_EQ(level.MazeParent(), nullptr);
}

TEST_F(LevelPrefabTest, MarkerAdoptsAnObjectAtItsWorldPosition) {
    auto& parent = SceneObject::Create("markers");
    parent.GetTransform().SetPosition({10, 0, 0});
    auto& markerObject = SceneObject::Create("coin marker", &parent);
    markerObject.GetTransform().SetLocalPosition({1, 2, 0});
    auto& marker = markerObject.AddComponent<MapLegend>();
    auto& coin = SceneObject::Create("coin");
    coin.GetTransform().SetPosition({-5, -5, 0});

    marker.SetGameObject(coin);

    EXPECT_EQ(coin.Parent(), &markerObject);
    Vector3 p = coin.GetTransform().Position();
    // The marker stands at 10 + 1 = 11 and 0 + 2 = 2. The coin's earlier position of -5 is dropped
    // and not kept as an offset.
    EXPECT_FLOAT_EQ(p.x, 11);
    EXPECT_FLOAT_EQ(p.y, 2);
    // An absolute tolerance is used because EXPECT_FLOAT_EQ allows almost no rounding error around
    // zero.
    EXPECT_NEAR(coin.GetTransform().LocalPosition().x, 0, 1e-6);
}

}  // namespace
