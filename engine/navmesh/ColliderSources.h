#pragma once
// The navigation builder's view of the 2D physics colliders: each solid one is a prism along
// world Z (boxes and circles) or an upright wall (edges); triggers stand in nobody's way.

#include "engine/core/Component.h"

namespace engine {

class NavMeshGeometry;

// How far a 2D collider reaches in front of and behind its object along Z. Voxelised shapes
// are hollow, so this stays below a walker's height: the floor inside a wall then has too
// little headroom to count as walkable (the "2D" agent is 1 tall).
inline constexpr float kCollider2DHalfDepth = 0.5f;

bool CollectCollider2D(const Component& component, NavMeshGeometry& geometry);

}  // namespace engine
