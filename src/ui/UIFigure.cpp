/*
 * Builds a skin's interface figure under a layout spot and looks up the config of the equipped
 * dog. The two combine directly, because StandFigureAt accepts the null that EquippedDogConfig
 * gives when no dog is equipped. A caller that swaps figures must remove the old copy itself, as
 * each call adds another.
 */
#include "src/ui/UIFigure.h"

#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/game/model/CollectionItemConfig.h"
#include "src/game/model/GameResouces.h"
#include "src/player/UserData.h"

namespace ropemaze {

engine::SceneObject* StandFigureAt(const CollectionItemConfig* config,
                                   engine::RectTransform* place) {
    engine::Template* figure = config ? config->prefabUI.Get() : nullptr;
    if (!figure || !place) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*figure, &place->GetTransform());
    copy->GetTransform().SetLocalPosition({0, 0, 0});
    copy->GetTransform().SetLocalScale({1, 1, 1});
    return copy;
}

const CollectionItemConfig* EquippedDogConfig() {
    const ItemCollectionDataUser* equipped = UserData::Instance().currentDog();
    return equipped ? GameResouces::Instance().GetDogConfig(equipped->ItemId) : nullptr;
}

}  // namespace ropemaze
