#pragma once
// Copies a live object tree (a scene object or a template's prototype) into a detached tree:
// names, active flags, layers, local transforms, components and every declared field.
// References to objects and components inside the original tree point to their counterparts
// in the copy; references to anything outside it are kept as they are. Components are made
// by their registered type names, so only registered component types are copied.
//
// Call under the engine's lifecycle hold; the copy runs no lifecycle until it is placed and
// activated.

#include <memory>

namespace engine {

class SceneObject;

std::unique_ptr<SceneObject> CopyTree(SceneObject& original);

}  // namespace engine
