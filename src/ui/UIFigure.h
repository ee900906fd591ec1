#pragma once
// The skin figures that the interface shows standing (home screen, end of a level): a copy of
// a skin's interface figure placed at a layout spot.

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace ropemaze {

class CollectionItemConfig;

// A copy of the config's interface figure standing at `place` (null when either is missing).
engine::SceneObject* StandFigureAt(const CollectionItemConfig* config,
                                   engine::RectTransform* place);

// The configuration of the dog the player wears, or null.
const CollectionItemConfig* EquippedDogConfig();

}  // namespace ropemaze
