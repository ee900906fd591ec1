#pragma once
// The home picture behind the buttons, with the player's character and dog standing in it
// playing their idle animation. The character follows the level reached (the one with the
// highest unlock level reached so far, as in a level); the dog is the equipped one. The
// collections popup uses the same component for its preview.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class RectTransform;
}

namespace ropemaze {

class UIBackgroundPrefab : public engine::Component {
    ENGINE_TYPE(UIBackgroundPrefab)
public:
    engine::Ref<engine::RectTransform> rct_CharacterPosition;  // where the figures stand
    engine::Ref<engine::RectTransform> rct_DogPosition;
    engine::Ref<engine::SceneObject> character;  // the figures shown now, or nothing
    engine::Ref<engine::SceneObject> dog;

    void Fields(engine::FieldVisitor& v) override;

    // Replaces the shown figures by fresh ones built from the current profile.
    void LoadCharacterAndDog();
};

}  // namespace ropemaze
