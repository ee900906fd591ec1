/*
 * Keeps a tab's claim mark in step with the profile and passes presses on. The tab subscribes to
 * collection changes when created and rechecks the profile's records on each one; a press hands
 * the tab itself to the OnClickTab listeners, and the chosen mark is set from outside.
 */
#include "src/ui/UIButtonItemCollectionTab.h"

#include <algorithm>

#include "src/player/UserData.h"

namespace ropemaze {

void UIButtonItemCollectionTab::Fields(engine::FieldVisitor& v) {
    Button::Fields(v);
    v("ItemType", ItemType);
    v("go_noti", go_noti);
    v("go_choose", go_choose);
}

void UIButtonItemCollectionTab::OnCreate() {
    Button::OnCreate();
    collectionToken_ = UserData::OnCollectionItemChange.Subscribe([this] { RefreshNoti(); });
    subscribed_ = true;
    onClick.AddListener([this] { OnClickTab.Invoke(this); });
}

void UIButtonItemCollectionTab::OnDestroy() {
    // The handler captures this tab, so it must not outlive it; the flag skips a tab whose
    // OnCreate never ran and holds no token.
    if (subscribed_) UserData::OnCollectionItemChange.Unsubscribe(collectionToken_);
    subscribed_ = false;
    Button::OnDestroy();
}

void UIButtonItemCollectionTab::RefreshNoti() {
    const auto& items = UserData::Instance().ItemCollections;
    const bool waiting = std::any_of(items.begin(), items.end(), [this](const auto& item) {
        return item.ItemType == ItemType && item.Status == CollectionItemStatus::Unlocked;
    });
    if (engine::SceneObject* mark = go_noti.Get()) mark->SetActive(waiting);
}

void UIButtonItemCollectionTab::SetChosen(bool chosen) {
    if (engine::SceneObject* mark = go_choose.Get()) mark->SetActive(chosen);
}

}  // namespace ropemaze
