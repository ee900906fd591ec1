#pragma once
// The home screen's controller: the level the player plays next, the coin balance (counted
// up when it changes), a dot on the collections button while a collectible waits to be
// claimed, the home music, and the buttons that open the home popups or start the level
// through the loading screen. Behind the buttons the background shows the player's
// character and dog.

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "src/foundation/Event.h"
#include "src/foundation/Singleton.h"
#include "src/ui/ScreenPopups.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace ropemaze {

class UIBackgroundPrefab;
class UIButtonLevel;
class UIPopupCollections;
class UIPopupComingSoon;
class UIPopupListLevel;
class UIPopupMessage;
class UIPopupMoreCoins;
class UIPopupSettings;

class HomeScene : public Singleton<HomeScene>, public ScreenPopups {
    ENGINE_TYPE(HomeScene)
public:
    static constexpr const char* kGameScene = "GameScene";
    static constexpr float kCoinCountSeconds = 2.0f;  // the balance counting to a new value

    engine::Ref<engine::Button> btn_Play;
    engine::Ref<engine::Button> btn_ListLevel;
    engine::Ref<engine::Button> btn_itemCollection;
    engine::Ref<engine::Button> btn_shop;
    engine::Ref<engine::Button> btn_newGame;
    engine::Ref<engine::Button> btn_moreCoins;
    engine::Ref<engine::Button> btn_settings;
    engine::Ref<engine::Text> txt_CurrentLevel;
    engine::Ref<engine::Text> txt_currentCoin;
    engine::Ref<engine::SceneObject> go_notiCollection;  // the dot on the collections button
    engine::Ref<UIPopupListLevel> popupListLevel;
    engine::Ref<UIPopupCollections> popupItemCollection;
    engine::Ref<UIPopupComingSoon> popupComingSoon;
    engine::Ref<UIPopupMoreCoins> popupMoreCoins;
    engine::Ref<UIBackgroundPrefab> currentBgPrefab;
    engine::Ref<UIPopupSettings> popupSettings;
    engine::Ref<UIPopupMessage> popupMessage;

    void Fields(engine::FieldVisitor& v) override;
    // Fills the labels and figures, binds the buttons and listens to the profile. The
    // instance is not registered here: Instance() finds it in the scene when first asked.
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    UIPopupComingSoon* ComingSoonPopup() const override;
    // A press on the play button would reach it now: the home screen is running and nothing
    // (the loading screen, a popup) covers it.
    bool IsInteractive() const;

    void OnClickPlay();
    void OnClickListLevel();
    void OnClickItemCollection();
    void OnClickShop();
    void OnClickNewGame();
    void OnClickMoreCoins();
    void OnClickSettings();
    // A level button of the level list: a reached level becomes the current one and starts;
    // a locked one only clicks.
    void OnClickButtonLevel(UIButtonLevel* uIButtonLevel);

    void OnUserGoldChange(int32_t from, int32_t to);
    void OnCollectionItemChange();

    // "LEVEL 1" for level index 0.
    static std::string LevelCaption(int32_t levelIndex);

private:
    void ShowCurrentLevel();
    // The coming-soon popup, with the click.
    void ShowComingSoon();

    Event<int32_t, int32_t>::Token goldToken_ = 0;
    Event<>::Token collectionToken_ = 0;
    bool subscribed_ = false;
};

}  // namespace ropemaze
