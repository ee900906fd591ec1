#pragma once
// The controller of the game scene, which plays exactly one level: it loads the profile's
// current level (layout, items or goal, traps, coins not yet collected, the character and dog
// figures, the camera fit, the hand and its rope), shows the level title, starts play, and
// then hears what the hand runs into (coins, traps, items brought back, the goal) until the
// level ends. A new level is a new scene and so a new controller.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "src/foundation/Event.h"
#include "src/foundation/Singleton.h"
#include "src/game/model/GameEnums.h"
#include "src/game/model/LevelSavedUserData.h"
#include "src/player/DateTime.h"
#include "src/ui/ILevelEndActions.h"
#include "src/ui/ScreenPopups.h"

namespace engine {
class Button;
class Camera;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace ropemaze {

class AdsInterstitialRequest;
class CharacterPositionSetup;
class CollectionItemConfig;
class HandDrag;
class InputController;
class LevelPrefab;
class MazeRunnerDogPrefab;
class ObjectCoin;
class ObjectTrap;
class PopupEndGame;
class Rope2D;
class UIPopupCollections;
class UIPopupComingSoon;
class UIPopupMoreCoins;
class UIPopupUnlock;

class GameManager : public Singleton<GameManager>, public ScreenPopups, public ILevelEndActions {
    ENGINE_TYPE(GameManager)
public:
    using GameState = ropemaze::GameState;

    // --- scene references ----------------------------------------------------------------
    GamePlayType GameMode = GamePlayType::FindItemInMaze;  // copied from the layout
    engine::Ref<InputController> input;  // its first child is hidden when the level is won
    engine::Ref<HandDrag> go_hand;
    engine::Ref<engine::Camera> CameraMain;          // fitted to the maze at load
    int32_t LayerMaskPickCheck = 0;                  // layers of the things the hand can touch
    engine::Ref<engine::SpriteRenderer> img_bgGame;  // the layout's background, behind the maze
    engine::Ref<engine::Text> txt_currentGold;
    engine::Ref<engine::Text> txt_Level;
    engine::Ref<engine::RectTransform> rct_gameTitle;
    engine::Ref<engine::Text> txt_gameTitle;
    engine::Ref<engine::Image> img_FullScreenBlack;  // black while loading, faded at play start
    engine::Ref<engine::Button> btn_Pause;
    engine::Ref<engine::Button> btn_moreCoins;
    engine::Ref<PopupEndGame> popupEndGame;
    engine::Ref<UIPopupMoreCoins> popupMoreCoins;
    engine::Ref<UIPopupComingSoon> popupComingSoon;
    engine::Ref<UIPopupCollections> popupCollections;  // opened from the end-of-level popup
    engine::Ref<UIPopupUnlock> popupUnlock;            // one per skin the level unlocks
    engine::Ref<engine::Button> btn_SureQuit;          // optional
    engine::Ref<engine::Button> btn_SureBack;          // optional
    engine::Ref<engine::SceneObject> go_popupSure;     // the quit confirmation
    engine::Ref<engine::RectTransform> rct_SurePanel;

    // --- state -----------------------------------------------------------------------------
    GameState State = GameState::Wait;  // the hand takes input only while Playing
    int32_t CurrentLevel = 0;
    std::vector<engine::Ref<engine::SceneObject>> go_traps;
    std::vector<engine::Ref<engine::SceneObject>> go_coins;
    // Items still to bring back (find-item levels) or the goal (maze-runner levels).
    std::vector<engine::Ref<engine::SceneObject>> go_ItemToFind;
    engine::Ref<LevelPrefab> CurrentLevelPrefab;
    int32_t coinReward = 0;  // the level's reward; at least 10 once the level ends
    engine::Ref<MazeRunnerDogPrefab> goChar;
    engine::Ref<MazeRunnerDogPrefab> goDog;
    engine::Ref<MazeRunnerDogPrefab> mouth;  // find-item levels: the dog's head on the hand
    // One slot per coin marker, in marker order; a slot is empty when that coin was collected
    // (now or in an earlier visit). Unset when the stored coin map is empty.
    std::optional<std::vector<engine::Ref<engine::SceneObject>>> coins;
    bool isWin = true;  // cleared by a trap
    std::function<void()> interActionWhenDone;
    DateTime lastTimeShowInter = DateTime::MinValue();

    // --- read from content, used by nothing yet ------------------------------------------
    // The game scene's format carries these and they stay so that scenes keep loading, but
    // no operation reads them (the walls stop the hand's body through physics, with no mask).
    engine::Ref<engine::SceneObject> go_DogMazeRunner;
    int32_t LayerMaskWallCheck = 0;

    // Raised when play begins; every listener is removed when a controller is destroyed.
    static Event<> OnGameStart;

    GameManager();
    ~GameManager() override;

    void Fields(engine::FieldVisitor& v) override;

    CollectionItemConfig* currentCharacterConfig() const { return currentCharacterConfig_; }
    CollectionItemConfig* currentDogConfig() const { return currentDogConfig_; }
    // The profile's coin record of this layout (none before loading).
    LevelSavedUserData* currentSavedUserData() const;
    // The outcome is decided (a counting trap, or the last item delivered).
    bool IsEnding() const { return isEnding_; }

    // Lifecycle.
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    // The end-of-level interstitial; `whenDone` runs once it is over (or at once).
    void TryShowInter(std::function<void()> whenDone) override;
    CollectionItemConfig* PlayedCharacterConfig() const override { return currentCharacterConfig_; }
    UIPopupCollections* CollectionsPopup() const override;
    // Mean world position of the cells' objects; entries without one add nothing, the
    // divisor is the number of entries.
    static engine::Vector3 GetCenterPos(const std::vector<engine::SceneObject*>& cells);

    // What the hand and the level's objects report.
    void OnTriggerCoin(ObjectCoin* objectCoin);
    void OnTriggerTrap(ObjectTrap* objectTrap);
    void OnHandMoveBack(engine::SceneObject* go_grabbedItem);
    bool IsBoxOrCoin(const engine::SceneObject* go) const;
    // Writes which coins of this layout are gone into the profile (deferred save).
    void SaveCoinData();

    UIPopupComingSoon* ComingSoonPopup() const override;

    // Buttons.
    void OnClickPause();
    void OnClickSureBack();
    void OnClickSureQuit();
    void OnClickMoreCoins();
    void OnGoldChange(int32_t from, int32_t to);

    // Loading steps; public so tests and tools can follow a load step by step.
    void LoadLevel();
    void ShowGameTitle(const std::string& tlt, std::function<void()> actWhenDone);
    void LoadSkinConfig();
    engine::SceneObject* CreateTrap(int32_t trapId);
    engine::SceneObject* CreateItemToFind();
    // The orthographic size that fits a maze of `mazeSize` cells plus a setup's extra room
    // with margin `margin` on each side, on a screen of aspect `aspect` (width / height).
    static float FitOrthographicSize(float columns, float rows, float widthAppend,
                                     float heightAppend, float margin, float aspect);
    // The width of the dog's body or the drawn path (pixels of a 1080-pixel-wide screen) in a
    // view `viewWidth` world units wide: the authored width, narrowed where a maze cell is
    // so small on screen that the line would cover the walls beside it.
    static float LineWidthInCorridor(float authoredWidth, float viewWidth);

private:
    void PlayStart();
    void InstallOutcomeSource();
    void EndGame(bool isWin);
    bool TryToShowPopupUnlock(CollectionItemType uType, std::function<void()> actIfSuccess);
    MazeRunnerDogPrefab* InstantiateFigure(CollectionItemConfig* config, bool dogMouth);
    // The steps of LoadLevel, in the order it takes them.
    LevelPrefab* InstantiateLayout(int& realIndex);
    void FindOrCreateCoinRecord(const LevelPrefab& layout, int realIndex);
    void PlaceItemsToFind(const LevelPrefab& layout);
    void PlaceTraps(const LevelPrefab& layout);
    void PlaceCoins(const LevelPrefab& layout);
    CharacterPositionSetup* InstantiatePositionSetup(const LevelPrefab& layout);
    void FitCameraToMaze(const LevelPrefab& layout, const CharacterPositionSetup* setup);
    void CoverViewWithBackground();
    void PlaceFigures(const CharacterPositionSetup& setup);
    void PlaceHandAndRope();
    void PaceHand(HandDrag& hand);
    void FitLineToCorridor(Rope2D* rope);
    void StandRunnerInCell(HandDrag& hand, MazeRunnerDogPrefab& dog);
    void StandOwnerAtGoal(MazeRunnerDogPrefab& owner, const engine::Vector3& cellCentre,
                          const MazeRunnerDogPrefab* runner);
    void FitHeadInCorridor(HandDrag& hand, MazeRunnerDogPrefab& head);

    // What the hand and its rope read of this level while the controller lives.
    class RopeLink;
    std::unique_ptr<RopeLink> ropeLink_;
    // Hands the end-of-level interstitial's close to interActionWhenDone.
    std::unique_ptr<AdsInterstitialRequest> interRequest_;

    CollectionItemConfig* currentCharacterConfig_ = nullptr;
    CollectionItemConfig* currentDogConfig_ = nullptr;
    int currentSavedIndex_ = -1;  // into the profile's LevelUserData
    bool isEnding_ = false;
    Event<engine::SceneObject*>::Token handMoveBackToken_ = 0;
    Event<int32_t, int32_t>::Token goldToken_ = 0;
};

}  // namespace ropemaze
