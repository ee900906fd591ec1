#pragma once
// One tab of the collections popup: a button for one kind of collectible (None marks a kind
// still to come), with a mark while one of that kind waits to be claimed and a mark while
// the tab is the one shown.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"
#include "src/foundation/Event.h"
#include "src/game/model/GameEnums.h"

namespace ropemaze {

class UIButtonItemCollectionTab : public engine::Button {
    ENGINE_TYPE(UIButtonItemCollectionTab)
public:
    CollectionItemType ItemType = CollectionItemType::None;
    engine::Ref<engine::SceneObject> go_noti;
    engine::Ref<engine::SceneObject> go_choose;
    engine::UIEvent<UIButtonItemCollectionTab*> OnClickTab;

    void Fields(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

    // Shows the mark when a collectible of this tab's kind is Unlocked.
    void RefreshNoti();
    void SetChosen(bool chosen);

private:
    Event<>::Token collectionToken_ = 0;
    bool subscribed_ = false;
};

}  // namespace ropemaze
