// Loading a level: its layout, coin record, items or goal, traps, coins, figures, camera fit,
// hand and rope; then the level title and the start of play.

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/Figure.h"
#include "engine/camera/Camera.h"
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
#include "src/rope/HandPressArea.h"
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

// Shrinks a figure (never grows it) so the larger side of what it draws is at most `most`
// world units; the size it drew at before, 0 when it draws nothing.
float ShrinkToFit(engine::Transform& t, const engine::Figure& figure, float most) {
    const engine::Bounds drawn = figure.WorldBounds();
    const float size = std::max(drawn.Size().x, drawn.Size().y);
    if (!(size > 0)) return 0;
    if (size > most) t.SetLocalScale(t.LocalScale() * (most / size));
    return size;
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

void GameManager::FitCameraToMaze(const LevelPrefab& layout, const CharacterPositionSetup* setup) {
    engine::Camera* cam = CameraMain.Get();
    if (!cam) return;
    const GameConfig* config = GameConfig::Instance();
    cam->SetOrthographicSize(FitOrthographicSize(
        static_cast<float>(layout.MazeSize.x), static_cast<float>(layout.MazeSize.y),
        setup ? setup->WidthAppend : 0, setup ? setup->HeightAppend : 0,
        config ? config->mazeGameMargin : 0.05f, cam->Aspect()));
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

// The head is what the walls stop, so it must fit a corridor and sit on the hand's body: drawn
// round its own origin (its neck) it reached half a cell ahead of the body, over the walls and,
// at the outer wall, out of the maze. It is centred on the hand, kept to most of a cell, and the
// hand's collider grows to it, so a head pushed against any wall stops at the wall; the few
// hundredths its pictures move as it turns and breathes stay on the wall.
void GameManager::FitHeadInCorridor(HandDrag& hand, MazeRunnerDogPrefab& head) {
    const engine::Figure* figure = head.Skeleton.Get();
    engine::SceneObject* parent = head.Owner().Parent();
    if (!figure || !parent) return;
    constexpr float kShareOfCell = 0.7f;  // cells are one world unit
    engine::Transform& t = head.GetTransform();
    const float size = ShrinkToFit(t, *figure, kShareOfCell);
    if (!(size > 0)) return;
    const engine::Bounds drawn = figure->WorldBounds();
    const engine::Vector3 centre = parent->GetTransform().InverseTransformPoint(drawn.center);
    t.SetLocalPosition(t.LocalPosition() - engine::Vector3{centre.x, centre.y, 0});
    const float half = std::min(size, kShareOfCell) / 2;
    if (engine::CircleCollider2D* body = hand.colliderMove.Get())
        body->SetRadius(std::max(body->Radius(), half));
}

// The runner stands on its carrier at the start cell's centre. Its figure's origin is at its
// feet and the position setups draw it larger than a cell, so as placed it would stand over the
// wall and whatever lies in the cell behind it, above the hand that takes the press. It is
// sized to most of a cell and raised so that its drawn middle is the cell's centre, and the
// hand's press area grows to cover all of it: a press anywhere on the dog starts the path.
void GameManager::StandRunnerInCell(HandDrag& hand, MazeRunnerDogPrefab& dog) {
    const engine::Figure* figure = dog.Skeleton.Get();
    const engine::SceneObject* carrier = hand.go_MazeRunner.Get();
    if (!figure || !carrier) return;
    constexpr float kShareOfCell = 0.85f;  // cells are one world unit
    const engine::Bounds drawn = figure->WorldBounds();
    const float size = std::max(drawn.Size().x, drawn.Size().y);
    if (!(size > 0)) return;
    const float k = kShareOfCell / size;
    engine::Transform& t = dog.GetTransform();
    t.SetLocalScale(t.LocalScale() * k);
    // Only raised, not moved sideways: the figure turns about its own origin to face its run,
    // so a sideways shift would come back doubled after every turn.
    const engine::Vector3 at = carrier->GetTransform().Position();
    t.SetPosition({at.x, at.y - (drawn.center.y - at.y) * k, at.z});
    const engine::Vector3 half = drawn.extents * k;
    const float reach = std::hypot(half.x + std::abs(drawn.center.x - at.x) * k, half.y);
    if (HandPressArea* area = hand.Owner().GetComponentInChildren<HandPressArea>())
        if (auto* circle = area->Owner().GetComponent<engine::CircleCollider2D>())
            circle->SetRadius(std::max(circle->Radius(), reach));
}

// The owner waits in the goal's cell at the runner's own scale, so the two keep the sizes they
// have beside the entrance of a find-item level (the person taller than the dog), and only
// shrinks further where its figure would not fit the cell. Its drawn middle is the cell's
// centre, so neither its head nor its feet reach over the walls around it. The runner ends
// its run on that centre too: the owner is drawn in front of it there, the dog's head and tail
// showing either side, instead of the wider dog hiding its owner.
void GameManager::StandOwnerAtGoal(MazeRunnerDogPrefab& owner, const engine::Vector3& cellCentre,
                                   const MazeRunnerDogPrefab* runner) {
    engine::Transform& t = owner.GetTransform();
    const engine::Vector3 authored = t.LocalScale();
    const float share = runner ? std::abs(runner->GetTransform().LocalScale().y) : 1.0f;
    t.SetLocalScale({std::copysign(share, authored.x), share, 1});
    t.SetPosition(cellCentre);
    engine::Figure* figure = owner.Skeleton.Get();
    if (!figure) return;
    if (const engine::Figure* dog = runner ? runner->Skeleton.Get() : nullptr)
        figure->sortingOrder = std::max(figure->sortingOrder, dog->sortingOrder + 1);
    constexpr float kMostOfCell = 0.9f;  // cells are one world unit
    if (!(ShrinkToFit(t, *figure, kMostOfCell) > 0)) return;
    t.SetPosition(cellCentre + (cellCentre - figure->WorldBounds().center));
}

void GameManager::FitLineToCorridor(Rope2D* rope) {
    const engine::Camera* cam = CameraMain.Get();
    if (rope && cam) rope->capLineWidth = LineWidthInCorridor(rope->capLineWidth, cam->ViewWidth());
}

float GameManager::LineWidthInCorridor(float authoredWidth, float viewWidth) {
    // At most half a cell wide, so the walls stay in sight beside the line even where the
    // hand runs close to one of them. Cells are one world unit.
    constexpr float kReferenceScreenWidth = 1080, kShareOfCell = 0.5f;
    if (!(viewWidth > 0)) return authoredWidth;
    return std::min(authoredWidth, kShareOfCell * kReferenceScreenWidth / viewWidth);
}

// The level's own pace for the head's return and the runner's run, where it sets one.
void GameManager::PaceHand(HandDrag& hand) {
    const LevelPrefab* layout = CurrentLevelPrefab.Get();
    const LevelPace* pace = layout ? layout->Owner().GetComponent<LevelPace>() : nullptr;
    if (!pace) return;
    if (pace->returnSpeed > 0) hand.speed = pace->returnSpeed;
    if (pace->runSpeed > 0) hand.speedMazeRun = pace->runSpeed;
}

// The background picture is scaled to cover the whole view, whatever the maze size.
void GameManager::CoverViewWithBackground() {
    engine::SpriteRenderer* bg = img_bgGame.Get();
    engine::Camera* cam = CameraMain.Get();
    engine::Sprite* sprite = bg ? bg->GetSprite() : nullptr;
    if (!cam || !sprite || sprite->Size().x <= 0 || sprite->Size().y <= 0) return;
    const float scale =
        std::max(cam->ViewWidth() / sprite->Size().x, cam->ViewHeight() / sprite->Size().y);
    engine::Transform& t = bg->GetTransform();
    t.SetLocalScale({scale, scale, 1});
    const engine::Vector3 c = cam->GetTransform().Position();
    t.SetPosition({c.x, c.y, t.Position().z});
}

float GameManager::FitOrthographicSize(float columns, float rows, float widthAppend,
                                       float heightAppend, float margin, float aspect) {
    const float grow = 1 + 2 * margin;
    const float byHeight = (heightAppend + rows) * 0.5f * grow;
    const float byWidth = (widthAppend + columns) * (1 / aspect) * 0.5f * grow;
    return std::max(byHeight, byWidth);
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
