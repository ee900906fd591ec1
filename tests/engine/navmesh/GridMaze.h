#pragma once
// Small mazes for navigation tests, drawn as text:
//
//     +-+-+
//     |   |      '-' and '|' are walls on the grid lines, ' ' is an opening;
//     + +-+      the bottom text row is y = 0, cells measure 1 x 1 and cell (c, r)
//     | | |      has its centre at (c + 0.5, r + 0.5) in the world XY plane.
//     +-+-+
//
// Walls are solid boxes 0.1 thick and 1 deep along Z; the floor is a slab under the grid
// on a surface turned so its local +Y is world +Z, the way the game lays out a maze.

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"
#include "engine/navmesh/BoxCollider3D.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/navmesh/NavMeshSurface.h"

namespace navtest {

constexpr int32_t kAgent2D = 7;

// Walls as world segments, for checking that a path never crosses one.
struct WallSegment {
    engine::Vector2 a, b;
};

struct GridMaze {
    engine::SceneObject* root = nullptr;
    engine::NavMeshSurface* surface = nullptr;
    std::vector<WallSegment> walls;
    int columns = 0, rows = 0;

    static engine::Vector3 Centre(int column, int row) { return {column + 0.5f, row + 0.5f, 0}; }
};

// The agents the tests build for: a large default one and a small "2D" one.
inline void UseTestAgents() {
    engine::NavMeshBuildSettings human;
    engine::NavMeshBuildSettings flat;
    flat.agentTypeID = kAgent2D;
    flat.name = "2D";
    flat.agentRadius = 0.1f;
    flat.agentHeight = 1.0f;
    flat.agentClimb = 0.1f;
    flat.voxelSize = 0.05f;
    flat.minRegionArea = 0.1f;
    engine::NavMesh::SetSettingsOverride({human, flat});
}

inline GridMaze BuildGridMaze(const std::vector<std::string>& art) {
    using namespace engine;
    GridMaze m;
    m.rows = static_cast<int>(art.size() / 2);
    m.columns = static_cast<int>(art[0].size() / 2);
    m.root = &SceneObject::Create("maze");
    SceneObject& floor = SceneObject::Create("floor", m.root);
    floor.GetTransform().SetPosition({m.columns * 0.5f, m.rows * 0.5f, 0});
    floor.GetTransform().SetEulerAngles({-90, 90, 90});
    auto& slab = floor.AddComponent<BoxCollider3D>();
    slab.center = {0, -0.1f, 0};
    slab.size = {static_cast<float>(m.columns), 0.1f, static_cast<float>(m.rows)};
    for (size_t line = 0; line < art.size(); ++line) {
        const float y = static_cast<float>(m.rows) - static_cast<float>(line) / 2.0f;
        for (size_t col = 0; col < art[line].size(); ++col) {
            char ch = art[line][col];
            if (ch != '-' && ch != '|') continue;
            const float x = static_cast<float>(col) / 2.0f;
            SceneObject& wall = SceneObject::Create("wall", &floor);
            wall.GetTransform().SetPosition({x, y, 0});
            wall.GetTransform().SetRotation(Quaternion::Identity());
            auto& box = wall.AddComponent<BoxCollider3D>();
            box.size = ch == '-' ? Vector3{1.1f, 0.1f, 1} : Vector3{0.1f, 1.1f, 1};
            if (ch == '-')
                m.walls.push_back({{x - 0.5f, y}, {x + 0.5f, y}});
            else
                m.walls.push_back({{x, y - 0.5f}, {x, y + 0.5f}});
        }
    }
    m.surface = &floor.AddComponent<NavMeshSurface>();
    m.surface->agentTypeID = kAgent2D;
    m.surface->collectObjects = NavMeshCollectObjects::Children;
    return m;
}

// Whether segment p-q crosses segment a-b (touching ends count as crossing).
inline bool Crosses(engine::Vector2 p, engine::Vector2 q, engine::Vector2 a, engine::Vector2 b) {
    auto cross = [](engine::Vector2 o, engine::Vector2 u, engine::Vector2 v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    float d1 = cross(a, b, p), d2 = cross(a, b, q), d3 = cross(p, q, a), d4 = cross(p, q, b);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

}  // namespace navtest
