#pragma once
// Copies of templates and of live objects.
//
// The copy is built completely (every field of every component set, references inside the
// copied tree pointing into the copy, references outside it kept) before any of its
// components runs creation. It is then placed as the last child of `parent`, or as the last
// root of the active scene, keeping the original's local position, rotation and scale; an
// active copy runs creation and enable at once, parents first, and an inactive one (or one
// placed under an inactive parent) at its first activation. The copy keeps the original's
// name.

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace engine {

class SceneObject;
class Template;
class Transform;

SceneObject* Instantiate(const Template& original, Transform* parent = nullptr);
// Places the copy at a world position and rotation.
SceneObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);
SceneObject* Instantiate(SceneObject& original, Transform* parent = nullptr);

}  // namespace engine
