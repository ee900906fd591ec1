/*
 * Snaps a level object onto a marker, then ties it to the marker's owner.
 */
#include "src/game/model/MapLegend.h"

#include "engine/core/SceneObject.h"

namespace ropemaze {

void MapLegend::SetGameObject(engine::SceneObject& go) {
    go.GetTransform().SetPosition(GetTransform().Position());
    go.SetParent(&Owner(), true);
}

}  // namespace ropemaze
