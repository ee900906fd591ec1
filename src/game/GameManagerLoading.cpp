// Loading a level: its layout, coin record, items or goal, traps, coins, figures, hand and
// rope; then the level title and the start of play. Fitting the view and the figures to the
// maze's cells is in GameManagerFitting.cpp.

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/foundation/TavrinExtensions.h"
#include "src/game/GameManager.h"
#include "src/game/ObjectCoin.h"
#include "src/game/model/AnimationHash.h"
#include "src/game/model/CharacterPositionSetup.h"
#include "src/game/model/CollectionItemConfig.h"
#include "src/game/model/GameConfig.h"
#include "src/game/model/GameResouces.h"
#include "src/game/model/LevelPace.h"
#include "src/game/model/LevelPrefab.h"
#include "src/game/model/MapLegend.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/player/UserData.h"
#include "src/rope/HandDrag.h"
#include "src/rope/InputController.h"
#include "src/rope/Rope2D.h"
#include "src/services/ZorvoRemoteConfig.h"

namespace ropemaze {

namespace {

std::string LevelText(int level) {
    return "Level " + std::to_string(int64_t{level} + 1);  // shown 1-based; never wraps
}

void PlayState(const engine::Ref<MazeRunnerDogPrefab>& figure, int32_t hash) {
    if (MazeRunnerDogPrefab* f = figure.Get())
        if (engine::Animator* a = f->anim.Get()) a->Play(hash);
}

// The picture the remote "background_index" puts behind every maze in place of each layout's
// own: GameConfig's spr_bgGame[index - 1]; none for 0 (the default) or an index without a
// picture.
engine::Sprite* RemoteBackground() {
    const ZorvoRemoteConfig* remote = ZorvoRemoteConfig::Instance();
    const GameConfig* config = GameConfig::Instance();
    if (!remote || !config) return nullptr;
    const int index = remote->GetBackgroundIndex();
    if (index < 1 || index > static_cast<int>(config->spr_bgGame.size())) return nullptr;
    return config->spr_bgGame[static_cast<size_t>(index - 1)].Get();
}

}  // namespace

void GameManager::LoadLevel() {
    isWin = true;
    if (engine::Image* black = img_FullScreenBlack.Get()) black->SetColor(engine::Color::Black());
    CurrentLevel = UserData::Instance().CurrentLevel;
    ShowGameTitle(LevelText(CurrentLevel), [this] { PlayStart(); });

    int realIndex = CurrentLevel;
    LevelPrefab* layout = InstantiateLayout(realIndex);
    CurrentLevelPrefab = layout;
    if (!layout) return;

    FindOrCreateCoinRecord(*layout, realIndex);
    GameMode = layout->GameMode;
    if (engine::SpriteRenderer* bg = img_bgGame.Get()) {
        engine::Sprite* picture = RemoteBackground();
        if (!picture) picture = layout->spr_background.Get();
        if (picture) bg->SetSprite(picture);
    }

    PlaceItemsToFind(*layout);
    PlaceTraps(*layout);
    PlaceCoins(*layout);

    LoadSkinConfig();
    goChar = InstantiateFigure(currentCharacterConfig_, false);
    goDog = InstantiateFigure(currentDogConfig_, false);

    CharacterPositionSetup* setup = InstantiatePositionSetup(*layout);
    FitCameraToMaze(*layout, setup);
    CoverViewWithBackground();
    if (setup) PlaceFigures(*setup);

    PlayState(goChar, AnimationHash::StateIdle);
    PlayState(goDog, GameMode == GamePlayType::MazeRunner ? AnimationHash::StateIdleUI
                                                          : AnimationHash::StateIdle);
    PlaceHandAndRope();
    if (InputController* in = input.Get()) in->Init();
}

// The layout of the current level; `realIndex` becomes the index of the layout actually
// used, which differs from the level past the authored ones.
LevelPrefab* GameManager::InstantiateLayout(int& realIndex) {
    engine::Template* layoutTemplate =
        GameResouces::Instance().GetLevelPrefab(CurrentLevel, realIndex);
    if (!layoutTemplate) {
        engine::Log::Error("GameManager: no level layout for level " +
                           std::to_string(CurrentLevel));
        return nullptr;
    }
    engine::SceneObject* layoutObject =
        engine::Instantiate(*layoutTemplate, engine::Vector3{}, engine::Quaternion::Identity());
    return layoutObject ? layoutObject->GetComponent<LevelPrefab>() : nullptr;
}

// The coin record of the layout actually loaded, created on the first visit.
void GameManager::FindOrCreateCoinRecord(const LevelPrefab& layout, int realIndex) {
    auto& records = UserData::Instance().LevelUserData;
    currentSavedIndex_ = -1;
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].LevelIndex == realIndex) {
            currentSavedIndex_ = static_cast<int>(i);
            break;
        }
    if (currentSavedIndex_ < 0) {
        LevelSavedUserData record;
        record.LevelIndex = realIndex;
        record.collectedMap.assign(layout.go_Coins.size(), 0);
        records.push_back(std::move(record));
        currentSavedIndex_ = static_cast<int>(records.size()) - 1;
    }
}

// Maze-runner levels get the goal on the first target marker; the others one item to find
// on every target marker.
void GameManager::PlaceItemsToFind(const LevelPrefab& layout) {
    go_ItemToFind.clear();
    if (GameMode == GamePlayType::MazeRunner) {
        engine::Template* goal = GameResouces::Instance().GetMazeRunBossPrefab();
        engine::SceneObject* go = goal ? engine::Instantiate(*goal) : nullptr;
        if (go) {
            go_ItemToFind.emplace_back(go);
            if (!layout.go_Targets.empty())
                if (MapLegend* m = layout.go_Targets.front().Get()) m->SetGameObject(*go);
        }
        return;
    }
    for (const auto& marker : layout.go_Targets) {
        engine::SceneObject* go = CreateItemToFind();
        if (!go) continue;
        go_ItemToFind.emplace_back(go);
        if (MapLegend* m = marker.Get()) m->SetGameObject(*go);
    }
}

void GameManager::PlaceTraps(const LevelPrefab& layout) {
    for (const auto& marker : layout.go_Traps) {
        MapLegend* m = marker.Get();
        engine::SceneObject* go = m ? CreateTrap(m->ItemId) : nullptr;
        if (!go) continue;
        m->SetGameObject(*go);
        go_traps.emplace_back(go);
    }
}

// Only the coins the record does not mark as collected are placed; `coins` keeps one slot
// per marker either way.
void GameManager::PlaceCoins(const LevelPrefab& layout) {
    const std::vector<int32_t> collectedMap = currentSavedUserData()->collectedMap;
    if (collectedMap.empty()) return;
    coins.emplace();
    engine::Template* coinTemplate = GameResouces::Instance().GetCoinPrefab();
    for (size_t i = 0; i < layout.go_Coins.size(); ++i) {
        MapLegend* m = layout.go_Coins[i].Get();
        if ((i < collectedMap.size() && collectedMap[i] != 0) || !m || !coinTemplate) {
            coins->emplace_back();  // picked up in an earlier visit
            continue;
        }
        engine::SceneObject* go = engine::Instantiate(*coinTemplate);
        if (ObjectCoin* coin = go->GetComponent<ObjectCoin>()) coin->CoinReward = m->CoinValue;
        m->SetGameObject(*go);
        coins->emplace_back(go);
        go_coins.emplace_back(go);
    }
}

// Where the character and the dog stand for this layout's entry side, placed at the start.
CharacterPositionSetup* GameManager::InstantiatePositionSetup(const LevelPrefab& layout) {
    GameConfig* config = GameConfig::Instance();
    if (!config) return nullptr;
    for (const auto& setupRef : config->PositionSetups) {
        engine::Template* t = setupRef.Get();
        if (!t) continue;
        const auto* proto = t->Root().GetComponent<CharacterPositionSetup>();
        if (!proto || proto->EnterFrom != layout.EnterFrom) continue;
        engine::SceneObject* go = engine::Instantiate(*t);
        go->GetTransform().SetPosition(layout.StartPos);
        return go->GetComponent<CharacterPositionSetup>();
    }
    return nullptr;
}

// The figures stand, and take the size of, the setup's marks.
void GameManager::PlaceFigures(const CharacterPositionSetup& setup) {
    if (MazeRunnerDogPrefab* dog = goDog.Get()) {
        dog->GetTransform().SetPosition(setup.DogPosition());
        if (engine::SceneObject* p = setup.tr_dogPos.Get())
            dog->GetTransform().SetLocalScale(p->GetTransform().LocalScale());
    }
    if (MazeRunnerDogPrefab* ch = goChar.Get()) {
        ch->GetTransform().SetPosition(setup.CharacterPosition());
        if (engine::SceneObject* p = setup.tr_charPos.Get())
            ch->GetTransform().SetLocalScale(p->GetTransform().LocalScale());
    }
}

void GameManager::PlaceHandAndRope() {
    HandDrag* hand = go_hand.Get();
    if (!hand) return;
    const LevelPrefab* layout = CurrentLevelPrefab.Get();
    MazeRunnerDogPrefab* dog = goDog.Get();
    if (engine::SceneObject* carrier = hand->go_MazeRunner.Get()) carrier->SetActive(false);
    if (engine::CircleCollider2D* c = hand->colliderMove.Get()) c->SetRadius(0.1f);
    hand->followerSpeed = 5;
    PaceHand(*hand);
    Rope2D* rope = hand->rope2D.Get();
    // The rope hangs from the dog's mouth; a figure without one holds it at its own origin.
    if (rope && dog)
        rope->PointAppendEnd = dog->tr_MouthAppend ? dog->tr_MouthAppend : &dog->Owner();

    if (GameMode == GamePlayType::MazeRunner) {
        hand->GetTransform().SetPosition(layout->StartPos);
        hand->SetDogMazeRunner(dog ? &dog->Owner() : nullptr, layout->StartPos);
        PlayState(goDog, AnimationHash::StateRun);
        if (dog) StandRunnerInCell(*hand, *dog);
        // The glove shows while the finger draws the path, not at rest over the dog.
        if (engine::SpriteRenderer* glove = hand->srHand.Get()) glove->SetEnabled(false);
        engine::SceneObject* goal = go_ItemToFind.empty() ? nullptr : go_ItemToFind.front().Get();
        if (goal) {
            if (!layout->go_Targets.empty())
                if (MapLegend* m = layout->go_Targets.front().Get())
                    goal->GetTransform().SetLocalScale(m->GetTransform().LocalScale());
            if (MazeRunnerDogPrefab* ch = goChar.Get())
                StandOwnerAtGoal(*ch, goal->GetTransform().Position(), dog);
        }
        FitLineToCorridor(rope);
        return;
    }

    if (dog) {
        engine::SceneObject* mouthHand = dog->tr_MouthHand.Get();
        hand->GetTransform().SetPosition(
            (mouthHand ? mouthHand->GetTransform() : dog->GetTransform()).Position());
    }
    // The hand is the dog's head here: its glove is never shown.
    if (engine::SpriteRenderer* glove = hand->srHand.Get()) glove->SetEnabled(false);
    mouth = InstantiateFigure(currentDogConfig_, true);
    if (MazeRunnerDogPrefab* head = mouth.Get()) {
        if (engine::SceneObject* parent = hand->DogMouthParentDefault.Get())
            head->Owner().SetParent(parent, false);
        engine::Transform& t = head->GetTransform();
        t.SetLocalPosition({});
        t.SetLocalRotation(engine::Quaternion::Identity());
        // As large as the dog standing at the entrance, whichever way that one faces.
        const engine::Vector3 stand =
            dog ? dog->GetTransform().LocalScale() : engine::Vector3{1, 1, 1};
        t.SetLocalScale({std::abs(stand.x), std::abs(stand.y), 1});
        FitHeadInCorridor(*hand, *head);
    }
    if (rope && currentDogConfig_) {
        rope->lineTexture = currentDogConfig_->tex_DogTile;
        rope->lineTexturePullBackTarget = currentDogConfig_->tex_DogTile;
        rope->capLineWidth = currentDogConfig_->dogTileWidth;
    }
    FitLineToCorridor(rope);
}

// The level's own pace for the head's return and the runner's run, where it sets one.
void GameManager::PaceHand(HandDrag& hand) {
    const LevelPrefab* layout = CurrentLevelPrefab.Get();
    const LevelPace* pace = layout ? layout->Owner().GetComponent<LevelPace>() : nullptr;
    if (!pace) return;
    if (pace->returnSpeed > 0) hand.speed = pace->returnSpeed;
    if (pace->runSpeed > 0) hand.speedMazeRun = pace->runSpeed;
}

void GameManager::ShowGameTitle(const std::string& tlt, std::function<void()> actWhenDone) {
    if (engine::Text* t = txt_gameTitle.Get()) t->SetText(tlt);
    engine::RectTransform* rect = rct_gameTitle.Get();
    engine::Sequence::Create()
        .Append(TavrinExtensions::DoOpen(rect))
        .AppendInterval(1.5f)
        .Append(TavrinExtensions::DoClose(rect))
        .AppendCallback(std::move(actWhenDone))
        .SetTarget(this)
        .SetUnscaled();
}

void GameManager::PlayStart() {
    if (engine::Text* t = txt_Level.Get()) t->SetText(LevelText(CurrentLevel));
    State = GameState::Playing;
    if (engine::Image* black = img_FullScreenBlack.Get()) engine::Tween::Fade(*black, 0, 0.5f);
    OnGameStart.Raise();
}

void GameManager::LoadSkinConfig() {
    GameResouces& res = GameResouces::Instance();
    currentCharacterConfig_ = res.GetLastReachedConfig(CollectionItemType::Character, CurrentLevel);
    const ItemCollectionDataUser* dog = UserData::Instance().currentDog();
    currentDogConfig_ = dog ? res.GetDogConfig(dog->ItemId) : nullptr;
}

engine::SceneObject* GameManager::CreateTrap(int32_t trapId) {
    engine::Template* t = GameResouces::Instance().GetTrapObject(trapId);
    return t ? engine::Instantiate(*t) : nullptr;
}

engine::SceneObject* GameManager::CreateItemToFind() {
    CollectionItemConfig* config = GameResouces::Instance().GetLastReachedConfig(
        CollectionItemType::CharacterItem, CurrentLevel);
    engine::Template* t = config ? config->prefabDropItem.Get() : nullptr;
    return t ? engine::Instantiate(*t) : nullptr;
}

// A skin's in-level figure, or its dog's head.
MazeRunnerDogPrefab* GameManager::InstantiateFigure(CollectionItemConfig* config, bool dogMouth) {
    engine::Template* t = nullptr;
    if (config) t = (dogMouth ? config->prefabDogMouth : config->prefabMazeRunner).Get();
    engine::SceneObject* go = t ? engine::Instantiate(*t) : nullptr;
    return go ? go->GetComponent<MazeRunnerDogPrefab>() : nullptr;
}

}  // namespace ropemaze
