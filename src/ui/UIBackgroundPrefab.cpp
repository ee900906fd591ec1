#include "src/ui/UIBackgroundPrefab.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/game/model/CollectionItemConfig.h"
#include "src/game/model/GameResouces.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/player/UserData.h"

namespace ropemaze {

namespace {

// A copy of the config's interface figure standing at `place` (null when either is missing).
engine::SceneObject* StandAt(const CollectionItemConfig* config, engine::RectTransform* place) {
    engine::Template* figure = config ? config->prefabUI.Get() : nullptr;
    if (!figure || !place) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*figure, &place->GetTransform());
    copy->GetTransform().SetLocalPosition({0, 0, 0});
    copy->GetTransform().SetLocalScale({1, 1, 1});
    return copy;
}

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

void UIBackgroundPrefab::LoadCharacterAndDog() {
    if (engine::SceneObject* old = character.Get()) old->Destroy();
    if (engine::SceneObject* old = dog.Get()) old->Destroy();
    character = nullptr;
    dog = nullptr;

    UserData& profile = UserData::Instance();
    GameResouces& catalogue = GameResouces::Instance();
    const CollectionItemConfig* characterConfig =
        catalogue.GetLastReachedConfig(CollectionItemType::Character, profile.CurrentLevel);
    const ItemCollectionDataUser* equippedDog = profile.currentDog();
    const CollectionItemConfig* dogConfig =
        equippedDog ? catalogue.GetDogConfig(equippedDog->ItemId) : nullptr;

    character = StandAt(characterConfig, rct_CharacterPosition.Get());
    dog = StandAt(dogConfig, rct_DogPosition.Get());
    PlayIdle(character.Get());
    PlayIdle(dog.Get());
}

}  // namespace ropemaze
