// The controller's creation and lifecycle; loading a level is in GameManagerLoading.cpp (its
// fit to the screen and the cells in GameManagerFitting.cpp), play in GameManagerEvents.cpp,
// the buttons and adverts in GameManagerButtons.cpp.

#include "src/game/GameManager.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/CounterText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/GameFeedback.h"
#include "src/game/model/LevelPrefab.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/player/UserData.h"
#include "src/rope/HandDrag.h"
#include "src/rope/InputController.h"
#include "src/rope/RopeGameLink.h"
#include "src/services/AdsInterstitialRequest.h"
#include "src/services/DebugOptions.h"
#include "src/services/ZorvoAnalytics.h"
#include "src/ui/PopupEndGame.h"
#include "src/ui/UIPopupCollections.h"
#include "src/ui/UIPopupComingSoon.h"
#include "src/ui/UIPopupMoreCoins.h"
#include "src/ui/UIPopupUnlock.h"

namespace ropemaze {

// Static, so it outlives each controller; a listener from one level has to subscribe again for the
// next.
Event<> GameManager::OnGameStart;

// The level as the hand and rope read it, and as the debug options tune it.
class GameManager::RopeLink final : public RopeGameLink, public DebugGameScene {
public:
    // Holds a plain reference, so the link must be uninstalled before its controller dies. The
    // getters read the controller at the moment of the call, so the hand and rope see a change of
    // state without being notified, and the object getters give null where the scene or level has
    // no such object.
    explicit RopeLink(GameManager& gm) : gm_(gm) {}
    GamePlayType GameMode() const override { return gm_.GameMode; }
    GameState State() const override { return gm_.State; }
    bool IsEnding() const override { return gm_.IsEnding(); }
    LevelPrefab* CurrentLevelPrefab() const override { return gm_.CurrentLevelPrefab.Get(); }
    int32_t LayerMaskPickCheck() const override { return gm_.LayerMaskPickCheck; }
    MazeRunnerDogPrefab* mouth() const override { return gm_.mouth.Get(); }
    MazeRunnerDogPrefab* goDog() const override { return gm_.goDog.Get(); }
    CollectionItemConfig* currentDogConfig() const override { return gm_.currentDogConfig(); }
    // Without a hand the new speed is dropped, not kept for later.
    void SetHandSpeedDrag(float speed) override {
        if (HandDrag* hand = gm_.go_hand.Get()) hand->speedDrag = speed;
    }
    void SetHandFollowerSpeed(float speed) override {
        if (HandDrag* hand = gm_.go_hand.Get()) hand->followerSpeed = speed;
    }

private:
    GameManager& gm_;
};

// The level's one interstitial requester: its action notes when the advert ended and then
// goes on with what waited for it.
GameManager::GameManager()
    : interRequest_(std::make_unique<AdsInterstitialRequest>([this] {
          // The time is noted before the continuation runs, so a TryShowInter made from inside it
          // already measures its interval from this close. The continuation is looked up only now,
          // which makes it whichever action TryShowInter stored last.
          lastTimeShowInter = DateTime::UtcNow();
          if (interActionWhenDone) interActionWhenDone();
      })) {}

// Repeats the link removal of OnDestroy for a controller that goes without it, because both
// registries would otherwise keep a pointer to the freed link. The address checks leave alone a
// link that another controller has installed since.
GameManager::~GameManager() {
    if (ropeLink_ && &RopeGameLink::Current() == ropeLink_.get()) RopeGameLink::Install(nullptr);
    if (ropeLink_ && DebugOptions::GameScene() == ropeLink_.get())
        DebugOptions::SetGameScene(nullptr);
}

// Lists scene references and authored settings only. Run-time state such as State, isWin and the
// coin slots is left out and starts from its initialisers.
void GameManager::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("GameMode", GameMode);
    v("input", input);
    v("go_hand", go_hand);
    v("go_DogMazeRunner", go_DogMazeRunner);
    v("CameraMain", CameraMain);
    v("LayerMaskWallCheck", LayerMaskWallCheck);
    v("LayerMaskPickCheck", LayerMaskPickCheck);
    v("img_bgGame", img_bgGame);
    v("txt_currentGold", txt_currentGold);
    v("txt_Level", txt_Level);
    v("rct_gameTitle", rct_gameTitle);
    v("txt_gameTitle", txt_gameTitle);
    v("img_FullScreenBlack", img_FullScreenBlack);
    v("btn_Pause", btn_Pause);
    v("btn_moreCoins", btn_moreCoins);
    v("popupEndGame", popupEndGame);
    v("popupMoreCoins", popupMoreCoins);
    v("popupComingSoon", popupComingSoon);
    v("popupCollections", popupCollections);
    v("popupUnlock", popupUnlock);
    v("btn_SureQuit", btn_SureQuit);
    v("btn_SureBack", btn_SureBack);
    v("go_popupSure", go_popupSure);
    v("rct_SurePanel", rct_SurePanel);
    v("coinReward", coinReward);
}

// The controller keeps an index, which stays usable when the list of records grows; the returned
// pointer has no such guarantee and is meant for immediate use. With 3 records, indexes 0 to 2
// give a record, while -1 (none chosen yet) and 3 give null.
LevelSavedUserData* GameManager::currentSavedUserData() const {
    if (currentSavedIndex_ < 0) return nullptr;
    auto& records = UserData::Instance().LevelUserData;
    if (currentSavedIndex_ >= static_cast<int>(records.size())) return nullptr;
    return &records[static_cast<size_t>(currentSavedIndex_)];
}

// --- lifecycle ---------------------------------------------------------------------------

void GameManager::OnCreate() {
    Singleton<GameManager>::OnCreate();
    // A second controller in the scene fails this test and gets no link, so it cannot displace the
    // one the hand, rope and debug options already use. Its empty ropeLink_ also makes the
    // matching removals in OnDestroy and the destructor skip it.
    if (GameManager::Instance() == this) {
        ropeLink_ = std::make_unique<RopeLink>(*this);
        RopeGameLink::Install(ropeLink_.get());
        ScreenPopups::Register(this);
        DebugOptions::SetGameScene(ropeLink_.get());
        InstallOutcomeSource();
    }
    // Done at creation, before OnStart builds the level, so the cover is already up while the
    // pieces are placed.
    if (engine::Image* black = img_FullScreenBlack.Get()) {
        black->Owner().SetActive(true);
        black->SetColor(engine::Color::Black());
    }
    State = GameState::Wait;
    if (HandDrag* hand = go_hand.Get())
        handMoveBackToken_ = hand->OnHandMoveBack.Subscribe(
            [this](engine::SceneObject* item) { OnHandMoveBack(item); });
    if (engine::Button* b = btn_Pause.Get()) b->onClick.AddListener([this] { OnClickPause(); });
    if (engine::Button* b = btn_moreCoins.Get())
        b->onClick.AddListener([this] { OnClickMoreCoins(); });
    if (engine::Button* b = btn_SureQuit.Get())
        b->onClick.AddListener([this] { OnClickSureQuit(); });
    if (engine::Button* b = btn_SureBack.Get())
        b->onClick.AddListener([this] { OnClickSureBack(); });
    // The event belongs to UserData and outlives this scene, and the handler captures a bare this.
    // The token is what lets OnDestroy remove it; left in place, the next gold change would call
    // into a destroyed controller.
    goldToken_ = UserData::OnGoldChange.Subscribe(
        [this](int32_t from, int32_t to) { OnGoldChange(from, to); });
}

void GameManager::OnEnable() {
    if (ZorvoAnalytics* analytics = ZorvoAnalytics::Instance())
        analytics->LogPlayLevel(UserData::Instance().CurrentLevel);
}

// The gold label needs its first value here, since OnGoldChange touches it only while the
// more-coins popup is open.
void GameManager::OnStart() {
    LoadLevel();
    // The same form the counter counts in ("1,600"), so the label never changes its look.
    if (engine::Text* t = txt_currentGold.Get())
        t->SetText(engine::CounterText(UserData::Instance().currentGold, true));
    GameFeedback::AudioOnGameStart();
}

void GameManager::OnDestroy() {
    // Replacing the whole event drops every listener at once, including those that never
    // unsubscribed.
    OnGameStart = Event<>{};
    UserData::OnGoldChange.Unsubscribe(goldToken_);
    if (HandDrag* hand = go_hand.Get()) hand->OnHandMoveBack.Unsubscribe(handMoveBackToken_);
    if (ropeLink_ && &RopeGameLink::Current() == ropeLink_.get()) RopeGameLink::Install(nullptr);
    ScreenPopups::Unregister(this);
    // The outcome source has no owner check of its own, so this link stands in for one: if a newer
    // controller has already registered its link, both the link and the source it installed are
    // left in place.
    if (ropeLink_ && DebugOptions::GameScene() == ropeLink_.get()) {
        DebugOptions::SetGameScene(nullptr);
        MazeRunnerDogPrefab::SetLevelOutcomeSource(nullptr);
    }
    Singleton<GameManager>::OnDestroy();
}

// The end poses of the screen figures follow the level played here: the win pose when it
// had no traps or was won.
void GameManager::InstallOutcomeSource() {
    // The source is held outside the controller and may be asked after it is gone, so it captures
    // a Ref and then answers with a default outcome. The values are read when asked, not when
    // installed.
    engine::Ref<GameManager> self(this);
    MazeRunnerDogPrefab::SetLevelOutcomeSource([self] {
        MazeRunnerDogPrefab::LevelOutcome outcome;
        if (const GameManager* gm = self.Get()) {
            outcome.hasTraps = !gm->go_traps.empty();
            // isWin starts true, so a level with traps reads as won until one of them clears it.
            outcome.won = gm->isWin;
        }
        return outcome;
    });
}

UIPopupCollections* GameManager::CollectionsPopup() const {
    return popupCollections.Get();
}

engine::Vector3 GameManager::GetCenterPos(const std::vector<engine::SceneObject*>& cells) {
    engine::Vector3 sum;
    for (engine::SceneObject* c : cells)
        if (c) sum = sum + c->GetTransform().Position();
    // The empty check prevents a division by zero. Two objects at x = 2 and x = 4 plus one null
    // entry give 6 / 3 = 2, not 3.
    return cells.empty() ? sum : sum / static_cast<float>(cells.size());
}

}  // namespace ropemaze
