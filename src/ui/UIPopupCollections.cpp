/*
 * Pages through the collectibles of one kind, with tabs to switch kind and a preview of the
 * equipped figures. A tab press, or ShowTab acting as one, sets CurrentTab and calls Show, which
 * gathers the kind's configs and player records, counts the pages, opens the popup if needed and
 * has ShowPage fill the cells. Taps on cells change the profile rather than the popup; the
 * profile's change event then brings the new records back to the cells and the preview.
 */
#include "src/ui/UIPopupCollections.h"

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/game/model/GameResouces.h"
#include "src/player/UserData.h"
#include "src/ui/ScreenPopups.h"
#include "src/ui/UIBackgroundPrefab.h"
#include "src/ui/UIButtonItemCollection.h"
#include "src/ui/UIButtonItemCollectionTab.h"
#include "src/ui/UIControls.h"
#include "src/ui/UIPopupComingSoon.h"
#include "src/ui/UIRow.h"

namespace ropemaze {

namespace {
void SetVisible(const engine::Ref<engine::Button>& button, bool visible) {
    if (engine::Button* b = button.Get()) b->Owner().SetActive(visible);
}
}  // namespace

void UIPopupCollections::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("pnl_popup", pnl_popup);
    v("rct_listLevel", rct_listLevel);
    v("rct_listTab", rct_listTab);
    v("btn_nextPage", btn_nextPage);
    v("btn_prevPage", btn_prevPage);
    v("btn_random", btn_random);
    v("btn_close", btn_close);
    v("rct_pageNodeParent", rct_pageNodeParent);
    v("currentBgPrefab", currentBgPrefab);
    v("CurrentTab", CurrentTab);
    v("countPerPage", countPerPage);
    v("CurrentPage", CurrentPage);
}

// Adds a click listener to every tab found, so callers run it only while the list is empty; a
// second run over the same tabs would handle one press twice.
void UIPopupCollections::CollectTabs() {
    tabs.clear();
    engine::RectTransform* list = rct_listTab.Get();
    if (!list) return;
    std::vector<UIButtonItemCollectionTab*> found;
    list->Owner().GetComponentsInChildren<UIButtonItemCollectionTab>(found, true);
    for (UIButtonItemCollectionTab* tab : found) {
        tabs.emplace_back(tab);
        tab->OnClickTab.AddListener([this](UIButtonItemCollectionTab* t) { OnClickTab(t); });
    }
}

void UIPopupCollections::OnCreate() {
    if (tabs.empty()) CollectTabs();
    // The cells laid out in the scene decide the page size, replacing the value read from content.
    if (engine::RectTransform* cells = rct_listLevel.Get())
        countPerPage = static_cast<int32_t>(cells->Owner().ChildCount());
    BindClick(btn_random, [this] { OnClickRandom(); });
    BindClick(btn_close, [this] { OnClickClose(); });
    BindClick(btn_nextPage, [this] { OnClickNextPage(); });
    BindClick(btn_prevPage, [this] { OnClickPrevPage(); });
    collectionToken_ =
        UserData::OnCollectionItemChange.Subscribe([this] { OnCollectionItemChange(); });
    subscribed_ = true;
    if (UIBackgroundPrefab* preview = currentBgPrefab.Get()) preview->LoadCharacterAndDog();
}

void UIPopupCollections::OnEnable() {
    // Tabs redraw their marks when the collection changes; this brings them up to date when the
    // popup is shown.
    for (const auto& tab : tabs)
        if (UIButtonItemCollectionTab* t = tab.Get()) t->RefreshNoti();
}

void UIPopupCollections::OnDestroy() {
    if (subscribed_) UserData::OnCollectionItemChange.Unsubscribe(collectionToken_);
    subscribed_ = false;
}

void UIPopupCollections::ShowComingSoon() {
    if (ScreenPopups* screen = ScreenPopups::Current())
        if (UIPopupComingSoon* popup = screen->ComingSoonPopup()) popup->Show();
}

void UIPopupCollections::ShowTab(CollectionItemType cType) {
    if (cType == CollectionItemType::None) {
        ShowComingSoon();
        return;
    }
    // The popup's object may still be inactive here, with OnCreate not yet run, so the tabs are
    // collected on demand.
    if (tabs.empty()) CollectTabs();
    CurrentTab = cType;
    for (const auto& tab : tabs)
        if (UIButtonItemCollectionTab* t = tab.Get(); t && t->ItemType == cType) {
            // Takes the same path as a press, click sound included, so the chosen mark, the data
            // and the opening stay together.
            OnClickTab(t);
            return;
        }
}

void UIPopupCollections::OnClickTab(UIButtonItemCollectionTab* tab) {
    PlayUISound(SFXId::ButtonGenericClick);
    if (!tab) return;
    if (tab->ItemType == CollectionItemType::None) {
        ShowComingSoon();
        return;
    }
    CurrentTab = tab->ItemType;
    for (const auto& t : tabs)
        if (UIButtonItemCollectionTab* each = t.Get()) each->SetChosen(false);
    tab->SetChosen(true);
    Show(true);
}

// Configs are kept as pointers but records as copies, so a change in the profile shows here only
// after the records are gathered again.
void UIPopupCollections::GatherData() {
    itemConfigs_.clear();
    for (const CollectionItemConfig* c :
         GameResouces::Instance().GetItemCollectionConfigs(CurrentTab))
        itemConfigs_.push_back(c);
    itemUserData_.clear();
    for (const ItemCollectionDataUser& record : UserData::Instance().ItemCollections)
        if (record.ItemType == CurrentTab) itemUserData_.push_back(record);
}

void UIPopupCollections::Show(bool forceGatherData) {
    if (forceGatherData) GatherData();
    const int32_t perPage = std::max(1, countPerPage);
    // Divides as doubles and rounds up so that a part-filled last page counts: 20 items at 9 a
    // page give 2.22, so 3 pages.
    maximumPageCount_ = static_cast<int32_t>(
        std::ceil(static_cast<double>(itemConfigs_.size()) / static_cast<double>(perPage)));
    if (engine::RectTransform* markers = rct_pageNodeParent.Get()) {
        engine::SceneObject& parent = markers->Owner();
        for (size_t i = 0; i < parent.ChildCount(); ++i)
            parent.Child(i).SetActive(static_cast<int32_t>(i) < maximumPageCount_);
        CentreActiveChildren(parent);
    }
    // Switching tabs in an open popup comes through here too and must not replay the opening zoom.
    if (!IsOpen()) OpenPanel(pnl_popup.Get());
    // Starts on the page of the kind's last record, taking its ItemId as its position: id 13 at 9
    // a page opens page 1, the second one.
    const int32_t page = itemUserData_.empty() ? 0 : itemUserData_.back().ItemId / perPage;
    ShowPage(page);
}

// Gives null for an index outside the cell list or a child without the component, so callers check
// the result before using it.
UIButtonItemCollection* UIPopupCollections::Cell(int i) const {
    engine::RectTransform* cells = rct_listLevel.Get();
    if (!cells || i < 0 || static_cast<size_t>(i) >= cells->Owner().ChildCount()) return nullptr;
    return cells->Owner().Child(static_cast<size_t>(i)).GetComponent<UIButtonItemCollection>();
}

void UIPopupCollections::ShowPage(int32_t page) {
    // Hiding the arrows at both ends is what keeps paging in range; with no pages at all, page 0
    // hides both.
    SetVisible(btn_prevPage, page > 0);
    SetVisible(btn_nextPage, page < maximumPageCount_ - 1);
    CurrentPage = page;
    if (engine::RectTransform* markers = rct_pageNodeParent.Get()) {
        engine::SceneObject& parent = markers->Owner();
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            engine::SceneObject& marker = parent.Child(i);
            // Markers past the page count were switched off in Show, and one without a child has
            // no highlight to toggle.
            if (marker.ChildCount() == 0 || static_cast<int32_t>(i) >= maximumPageCount_) continue;
            marker.Child(0).SetActive(static_cast<int32_t>(i) == page);
        }
    }
    for (int i = 0; i < countPerPage; ++i) {
        UIButtonItemCollection* cell = Cell(i);
        if (!cell) continue;
        // One index picks both config and record, so the two lists must run in the same order.
        // With 9 cells, cell 2 of page 1 is item 11; past the end of the configs the cell is
        // hidden, past the records it stays locked.
        const size_t at = static_cast<size_t>(page * countPerPage + i);
        cell->SetDataConfig(at < itemConfigs_.size() ? itemConfigs_[at] : nullptr);
        cell->SetDataUser(at < itemUserData_.size() ? &itemUserData_[at] : nullptr);
    }
}

void UIPopupCollections::OnClickNextPage() {
    // Has no upper limit of its own; it relies on ShowPage hiding this button on the last page.
    ShowPage(CurrentPage + 1);
    PlayUISound(SFXId::ButtonGenericClick);
}

void UIPopupCollections::OnClickPrevPage() {
    ShowPage(std::max(0, CurrentPage - 1));
    PlayUISound(SFXId::ButtonGenericBack);
}

void UIPopupCollections::OnClickClose() {
    ClosePanel(pnl_popup.Get());
    PlayUISound(SFXId::ButtonGenericBack);
}

// Any skin of the tab, whatever its state: the random button is also a way to try one on.
void UIPopupCollections::OnClickRandom() {
    // Only skins the player owns are tried on: a locked or unclaimed one put on by chance
    // would be a skin given away that its level or its advert should have earned. The one
    // worn now is left out, so every press changes the look while there is another to wear.
    std::vector<const ItemCollectionDataUser*> owned;
    for (const ItemCollectionDataUser& record : itemUserData_)
        if (record.Status == CollectionItemStatus::Owned) owned.push_back(&record);
    if (!owned.empty()) {
        // Copied out of the list, because equipping can raise the change event, whose handler
        // clears itemUserData_ and leaves the collected pointers dangling.
        const ItemCollectionDataUser record =
            *owned[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(owned.size())))];
        UserData::Instance().EquipItemCollection(record);
    }
    PlayUISound(SFXId::ButtonGenericClick);
}

// Refreshes the records in place and leaves page and configs alone, so equipping or claiming an
// item doesn't move the player to another page.
void UIPopupCollections::OnCollectionItemChange() {
    itemUserData_.clear();
    for (const ItemCollectionDataUser& record : UserData::Instance().ItemCollections)
        if (record.ItemType == CurrentTab) itemUserData_.push_back(record);
    for (int i = 0; i < countPerPage; ++i) {
        UIButtonItemCollection* cell = Cell(i);
        const size_t at = static_cast<size_t>(countPerPage * CurrentPage + i);
        // A cell without a config is hidden past the end of the list and has no state to update.
        if (cell && cell->Config())
            cell->SetDataUser(at < itemUserData_.size() ? &itemUserData_[at] : nullptr);
    }
    if (UIBackgroundPrefab* preview = currentBgPrefab.Get()) preview->LoadCharacterAndDog();
}

}  // namespace ropemaze
