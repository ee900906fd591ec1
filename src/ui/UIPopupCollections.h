#pragma once
// The collections popup of the home screen and the game scene: the collectible skins of one
// kind at a time (one tab per kind), a page of cells with page markers, the state of each
// skin, and a preview of the equipped character and dog that follows every change. An owned
// skin is equipped by a tap, an unlocked one is claimed by watching a rewarded advert, and
// the random button equips any skin of the tab.
//
// Cells and records are paired by position: cell i of page p shows config p x countPerPage
// + i with the profile's record at the same position, which holds because a profile keeps
// each kind's records in catalogue order.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "src/foundation/Event.h"
#include "src/game/model/GameEnums.h"
#include "src/player/ItemCollectionDataUser.h"
#include "src/ui/UIPopup.h"

namespace engine {
class Button;
}

namespace ropemaze {

class CollectionItemConfig;
class UIBackgroundPrefab;
class UIButtonItemCollection;
class UIButtonItemCollectionTab;

class UIPopupCollections : public UIPopup {
    ENGINE_TYPE(UIPopupCollections)
public:
    engine::Ref<engine::RectTransform> pnl_popup;
    engine::Ref<engine::RectTransform> rct_listLevel;  // one UIButtonItemCollection per child
    engine::Ref<engine::RectTransform> rct_listTab;
    engine::Ref<engine::Button> btn_nextPage;
    engine::Ref<engine::Button> btn_prevPage;
    engine::Ref<engine::Button> btn_random;
    engine::Ref<engine::Button> btn_close;
    // One marker per page; a marker's first child is its highlight.
    engine::Ref<engine::RectTransform> rct_pageNodeParent;
    engine::Ref<UIBackgroundPrefab> currentBgPrefab;
    CollectionItemType CurrentTab = CollectionItemType::CharacterItem;
    int32_t countPerPage = 9;  // set at creation from the cells; the content gives the same
    int32_t CurrentPage = 0;
    std::vector<engine::Ref<UIButtonItemCollectionTab>> tabs;

    void Fields(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Opens on the tab of kind `cType` (None: the coming-soon popup).
    void ShowTab(CollectionItemType cType);
    // Rebuilds the tab's data when asked, opens the popup and shows the page holding the
    // kind's highest identifier.
    void Show(bool forceGatherData);
    void ShowPage(int32_t page);
    int32_t MaximumPageCount() const { return maximumPageCount_; }
    const std::vector<const CollectionItemConfig*>& ItemConfigs() const { return itemConfigs_; }
    // The cell of position i on the page.
    UIButtonItemCollection* Cell(int i) const;

    void OnClickTab(UIButtonItemCollectionTab* tab);
    void OnClickNextPage();
    void OnClickPrevPage();
    void OnClickClose();
    void OnClickRandom();
    void OnCollectionItemChange();

private:
    void CollectTabs();
    void GatherData();
    static void ShowComingSoon();

    std::vector<const CollectionItemConfig*> itemConfigs_;
    std::vector<ItemCollectionDataUser> itemUserData_;  // copies, re-read on every change
    int32_t maximumPageCount_ = 0;
    Event<>::Token collectionToken_ = 0;
    bool subscribed_ = false;
};

}  // namespace ropemaze
