/*
 * Stands the player's character and dog at two places on the background and sets both idling. Each
 * load replaces the previous pair, taking the character from the profile's current level and the
 * dog from what is equipped.
 */
#include "src/ui/UIBackgroundPrefab.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/game/model/CollectionItemConfig.h"
#include "src/game/model/GameResouces.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/player/UserData.h"
#include "src/ui/UIFigure.h"

namespace ropemaze {

namespace {

// Accepts a null figure or one without the component, so the caller needn't check what was stood
// up.
void PlayIdle(engine::SceneObject* figure) {
    if (!figure) return;
    if (auto* skin = figure->GetComponent<MazeRunnerDogPrefab>()) skin->PlayAnimUIIdle();
}

}  // namespace

void UIBackgroundPrefab::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("rct_CharacterPosition", rct_CharacterPosition);
    v("rct_DogPosition", rct_DogPosition);
    v("character", character);
    v("dog", dog);
}

// The profile is read only during this call, so a later change of level or dog shows after the
// next call.
void UIBackgroundPrefab::LoadCharacterAndDog() {
    if (engine::SceneObject* old = character.Get()) old->Destroy();
    if (engine::SceneObject* old = dog.Get()) old->Destroy();
    // Cleared at once, so neither field refers to a destroyed figure while the new ones are
    // chosen.
    character = nullptr;
    dog = nullptr;

    const CollectionItemConfig* characterConfig = GameResouces::Instance().GetLastReachedConfig(
        CollectionItemType::Character, UserData::Instance().CurrentLevel);
    character = StandFigureAt(characterConfig, rct_CharacterPosition.Get());
    dog = StandFigureAt(EquippedDogConfig(), rct_DogPosition.Get());
    PlayIdle(character.Get());
    PlayIdle(dog.Get());
}

}  // namespace ropemaze
