#include "src/game/GameManager.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/foundation/TavrinExtensions.h"
#include "src/game/AnimationHash.h"
#include "src/game/CharacterPositionSetup.h"
#include "src/game/CollectionItemConfig.h"
#include "src/game/GameConfig.h"
#include "src/game/GameFeedback.h"
#include "src/game/GameResouces.h"
#include "src/game/LevelPrefab.h"
#include "src/game/MapLegend.h"
#include "src/game/MazeRunnerDogPrefab.h"
#include "src/game/ObjectCoin.h"
#include "src/game/UIInterimResult.h"
#include "src/player/UserData.h"
#include "src/rope/HandDrag.h"
#include "src/rope/InputController.h"
#include "src/rope/Rope2D.h"
#include "src/rope/RopeGameLink.h"

namespace ropemaze {

Event<> GameManager::OnGameStart;

namespace {

std::string LevelText(int level) { return "Level " + std::to_string(level + 1); }

void PlayState(const engine::Ref<MazeRunnerDogPrefab>& figure, int32_t hash) {
    if (MazeRunnerDogPrefab* f = figure.Get())
        if (engine::Animator* a = f->anim.Get()) a->Play(hash);
}

// The last configuration of a list ordered by UnlockAtLevel that `level` has reached.
CollectionItemConfig* LastReached(const std::vector<CollectionItemConfig*>& configs, int level) {
    CollectionItemConfig* found = nullptr;
    for (CollectionItemConfig* c : configs)
        if (c && c->UnlockAtLevel <= level) found = c;
    return found;
}

}  // namespace

class GameManager::RopeLink final : public RopeGameLink {
public:
    explicit RopeLink(GameManager& gm) : gm_(gm) {}
    GamePlayType GameMode() const override { return gm_.GameMode; }
    GameState State() const override { return gm_.State; }
    bool IsEnding() const override { return gm_.IsEnding(); }
    LevelPrefab* CurrentLevelPrefab() const override { return gm_.CurrentLevelPrefab.Get(); }
    int32_t LayerMaskPickCheck() const override { return gm_.LayerMaskPickCheck; }
    MazeRunnerDogPrefab* mouth() const override { return gm_.mouth.Get(); }
    MazeRunnerDogPrefab* goDog() const override { return gm_.goDog.Get(); }
    CollectionItemConfig* currentDogConfig() const override { return gm_.currentDogConfig(); }
    bool IsHandAutoMoveBack() const override { return false; }

private:
    GameManager& gm_;
};

GameManager::GameManager() = default;

GameManager::~GameManager() {
    if (ropeLink_ && &RopeGameLink::Current() == ropeLink_.get()) RopeGameLink::Install(nullptr);
}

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

LevelSavedUserData* GameManager::currentSavedUserData() const {
    if (currentSavedIndex_ < 0) return nullptr;
    auto& records = UserData::Instance().LevelUserData;
    if (currentSavedIndex_ >= static_cast<int>(records.size())) return nullptr;
    return &records[static_cast<size_t>(currentSavedIndex_)];
}

// --- lifecycle ---------------------------------------------------------------------------

void GameManager::OnCreate() {
    Singleton<GameManager>::OnCreate();
    if (GameManager::Instance() == this) {
        ropeLink_ = std::make_unique<RopeLink>(*this);
        RopeGameLink::Install(ropeLink_.get());
    }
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
    if (engine::Button* b = btn_SureQuit.Get()) b->onClick.AddListener([this] { OnClickSureQuit(); });
    if (engine::Button* b = btn_SureBack.Get()) b->onClick.AddListener([this] { OnClickSureBack(); });
    goldToken_ = UserData::OnGoldChange.Subscribe(
        [this](int32_t from, int32_t to) { OnGoldChange(from, to); });
}

void GameManager::OnEnable() { GameFeedback::LogPlayLevel(UserData::Instance().CurrentLevel); }

void GameManager::OnStart() {
    LoadLevel();
    if (engine::Text* t = txt_currentGold.Get())
        t->SetText(std::to_string(UserData::Instance().currentGold));
    GameFeedback::AudioOnGameStart();
}

void GameManager::OnDestroy() {
    OnGameStart = Event<>{};
    UserData::OnGoldChange.Unsubscribe(goldToken_);
    if (HandDrag* hand = go_hand.Get()) hand->OnHandMoveBack.Unsubscribe(handMoveBackToken_);
    if (ropeLink_ && &RopeGameLink::Current() == ropeLink_.get()) RopeGameLink::Install(nullptr);
    Singleton<GameManager>::OnDestroy();
}

// --- loading -------------------------------------------------------------------------------

void GameManager::LoadLevel() {
    isWin = true;
    if (engine::Image* black = img_FullScreenBlack.Get()) black->SetColor(engine::Color::Black());
    UserData& profile = UserData::Instance();
    CurrentLevel = profile.CurrentLevel;
    ShowGameTitle(LevelText(CurrentLevel), [this] { PlayStart(); });

    int realIndex = CurrentLevel;
    engine::Template* layoutTemplate = GameResouces::Instance().GetLevelPrefab(CurrentLevel, realIndex);
    if (!layoutTemplate) {
        engine::Log::Error("GameManager: no level layout for level " + std::to_string(CurrentLevel));
        return;
    }
    engine::SceneObject* layoutObject =
        engine::Instantiate(*layoutTemplate, engine::Vector3{}, engine::Quaternion::Identity());
    LevelPrefab* layout = layoutObject ? layoutObject->GetComponent<LevelPrefab>() : nullptr;
    CurrentLevelPrefab = layout;
    if (!layout) return;

    // The coin record of the layout actually loaded, created on the first visit.
    auto& records = profile.LevelUserData;
    currentSavedIndex_ = -1;
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].LevelIndex == realIndex) {
            currentSavedIndex_ = static_cast<int>(i);
            break;
        }
    if (currentSavedIndex_ < 0) {
        LevelSavedUserData record;
        record.LevelIndex = realIndex;
        record.collectedMap.assign(layout->go_Coins.size(), 0);
        records.push_back(std::move(record));
        currentSavedIndex_ = static_cast<int>(records.size()) - 1;
    }

    GameMode = layout->GameMode;
    if (engine::SpriteRenderer* bg = img_bgGame.Get())
        if (engine::Sprite* s = layout->spr_background.Get()) bg->SetSprite(s);

    go_ItemToFind.clear();
    if (GameMode == GamePlayType::MazeRunner) {
        engine::Template* goal = GameResouces::Instance().GetMazeRunBossPrefab();
        engine::SceneObject* go = goal ? engine::Instantiate(*goal) : nullptr;
        if (go) {
            go_ItemToFind.emplace_back(go);
            if (!layout->go_Targets.empty())
                if (MapLegend* m = layout->go_Targets.front().Get()) m->SetGameObject(*go);
        }
    } else {
        for (const auto& marker : layout->go_Targets) {
            engine::SceneObject* go = CreateItemToFind();
            if (!go) continue;
            go_ItemToFind.emplace_back(go);
            if (MapLegend* m = marker.Get()) m->SetGameObject(*go);
        }
    }

    for (const auto& marker : layout->go_Traps) {
        MapLegend* m = marker.Get();
        engine::SceneObject* go = m ? CreateTrap(m->ItemId) : nullptr;
        if (!go) continue;
        m->SetGameObject(*go);
        go_traps.emplace_back(go);
    }

    const std::vector<int32_t> collectedMap = currentSavedUserData()->collectedMap;
    if (!collectedMap.empty()) {
        coins.emplace();
        engine::Template* coinTemplate = GameResouces::Instance().GetCoinPrefab();
        for (size_t i = 0; i < layout->go_Coins.size(); ++i) {
            MapLegend* m = layout->go_Coins[i].Get();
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

    LoadSkinConfig();
    goChar = InstantiateFigure(currentCharacterConfig_, false);
    goDog = InstantiateFigure(currentDogConfig_, false);

    // Where the character and the dog stand for this entry side.
    CharacterPositionSetup* setup = nullptr;
    if (GameConfig* config = GameConfig::Instance())
        for (const auto& setupRef : config->PositionSetups) {
            engine::Template* t = setupRef.Get();
            if (!t) continue;
            const auto* proto = t->Root().GetComponent<CharacterPositionSetup>();
            if (!proto || proto->EnterFrom != layout->EnterFrom) continue;
            engine::SceneObject* go = engine::Instantiate(*t);
            go->GetTransform().SetPosition(layout->StartPos);
            setup = go->GetComponent<CharacterPositionSetup>();
            break;
        }

    if (engine::Camera* cam = CameraMain.Get()) {
        const GameConfig* config = GameConfig::Instance();
        cam->SetOrthographicSize(FitOrthographicSize(
            static_cast<float>(layout->MazeSize.x), static_cast<float>(layout->MazeSize.y),
            setup ? setup->WidthAppend : 0, setup ? setup->HeightAppend : 0,
            config ? config->mazeGameMargin : 0.05f, cam->Aspect()));
    }

    CoverViewWithBackground();

    if (setup) {
        if (MazeRunnerDogPrefab* dog = goDog.Get()) {
            dog->GetTransform().SetPosition(setup->DogPosition());
            if (engine::SceneObject* p = setup->tr_dogPos.Get())
                dog->GetTransform().SetLocalScale(p->GetTransform().LocalScale());
        }
        if (MazeRunnerDogPrefab* ch = goChar.Get()) {
            ch->GetTransform().SetPosition(setup->CharacterPosition());
            if (engine::SceneObject* p = setup->tr_charPos.Get())
                ch->GetTransform().SetLocalScale(p->GetTransform().LocalScale());
        }
    }

    PlayState(goChar, AnimationHash::StateIdle);
    PlayState(goDog, GameMode == GamePlayType::MazeRunner ? AnimationHash::StateIdleUI
                                                          : AnimationHash::StateIdle);
    PlaceHandAndRope();
    if (InputController* in = input.Get()) in->Init();
}

void GameManager::PlaceHandAndRope() {
    HandDrag* hand = go_hand.Get();
    if (!hand) return;
    const LevelPrefab* layout = CurrentLevelPrefab.Get();
    MazeRunnerDogPrefab* dog = goDog.Get();
    if (engine::SceneObject* carrier = hand->go_MazeRunner.Get()) carrier->SetActive(false);
    if (engine::CircleCollider2D* c = hand->colliderMove.Get()) c->SetRadius(0.1f);
    hand->followerSpeed = 5;
    Rope2D* rope = hand->rope2D.Get();
    // The rope hangs from the dog's mouth; a figure without one holds it at its own origin.
    if (rope && dog) rope->PointAppendEnd = dog->tr_MouthAppend ? dog->tr_MouthAppend : &dog->Owner();

    if (GameMode == GamePlayType::MazeRunner) {
        hand->GetTransform().SetPosition(layout->StartPos);
        hand->SetDogMazeRunner(dog ? &dog->Owner() : nullptr, layout->StartPos);
        PlayState(goDog, AnimationHash::StateRun);
        engine::SceneObject* goal = go_ItemToFind.empty() ? nullptr : go_ItemToFind.front().Get();
        if (goal) {
            if (!layout->go_Targets.empty())
                if (MapLegend* m = layout->go_Targets.front().Get())
                    goal->GetTransform().SetLocalScale(m->GetTransform().LocalScale());
            if (MazeRunnerDogPrefab* ch = goChar.Get()) {
                engine::Transform& gt = goal->GetTransform();
                ch->GetTransform().SetPosition(goal->ChildCount() > 0
                                                   ? goal->Child(0).GetTransform().Position()
                                                   : gt.Position());
                ch->GetTransform().SetLocalScale(gt.LocalScale());
            }
        }
        return;
    }

    if (dog) {
        engine::SceneObject* mouthHand = dog->tr_MouthHand.Get();
        hand->GetTransform().SetPosition(
            (mouthHand ? mouthHand->GetTransform() : dog->GetTransform()).Position());
    }
    mouth = InstantiateFigure(currentDogConfig_, true);
    if (MazeRunnerDogPrefab* head = mouth.Get()) {
        if (engine::SceneObject* parent = hand->DogMouthParentDefault.Get())
            head->Owner().SetParent(parent, false);
        engine::Transform& t = head->GetTransform();
        t.SetLocalPosition({});
        t.SetLocalRotation(engine::Quaternion::Identity());
        t.SetLocalScale({1, 1, 1});
    }
    if (rope && currentDogConfig_) {
        rope->lineTexture = currentDogConfig_->tex_DogTile;
        rope->lineTexturePullBackTarget = currentDogConfig_->tex_DogTile;
        rope->capLineWidth = currentDogConfig_->dogTileWidth;
    }
}

// The background picture is scaled to cover the whole view, whatever the maze size.
void GameManager::CoverViewWithBackground() {
    engine::SpriteRenderer* bg = img_bgGame.Get();
    engine::Camera* cam = CameraMain.Get();
    engine::Sprite* sprite = bg ? bg->GetSprite() : nullptr;
    if (!cam || !sprite || sprite->Size().x <= 0 || sprite->Size().y <= 0) return;
    const float scale = std::max(cam->ViewWidth() / sprite->Size().x, cam->ViewHeight() / sprite->Size().y);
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
    currentCharacterConfig_ =
        LastReached(res.GetItemCollectionConfigs(CollectionItemType::Character), CurrentLevel);
    const ItemCollectionDataUser* dog = UserData::Instance().currentDog();
    currentDogConfig_ = dog ? res.GetDogConfig(dog->ItemId) : nullptr;
}

engine::SceneObject* GameManager::CreateTrap(int32_t trapId) {
    engine::Template* t = GameResouces::Instance().GetTrapObject(trapId);
    return t ? engine::Instantiate(*t) : nullptr;
}

engine::SceneObject* GameManager::CreateItemToFind() {
    CollectionItemConfig* config = LastReached(
        GameResouces::Instance().GetItemCollectionConfigs(CollectionItemType::CharacterItem),
        CurrentLevel);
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

engine::Vector3 GameManager::GetCenterPos(const std::vector<engine::SceneObject*>& cells) {
    engine::Vector3 sum;
    for (engine::SceneObject* c : cells)
        if (c) sum = sum + c->GetTransform().Position();
    return cells.empty() ? sum : sum / static_cast<float>(cells.size());
}

// --- buttons and adverts ------------------------------------------------------------------

void GameManager::OnClickPause() {
    if (engine::SceneObject* p = go_popupSure.Get()) p->SetActive(true);
    TavrinExtensions::DoOpen(rct_SurePanel.Get());
    GameFeedback::PlayUISFX(SFXId::ButtonGenericClick);
}

void GameManager::OnClickSureBack() {
    engine::Ref<engine::SceneObject> popup = go_popupSure;
    TavrinExtensions::DoClose(rct_SurePanel.Get(), [popup] {
        if (engine::SceneObject* p = popup.Get()) p->SetActive(false);
    });
    GameFeedback::PlayUISFX(SFXId::ButtonGenericBack);
}

void GameManager::OnClickSureQuit() {
    GameFeedback::LoadScene("HomeScene");
    GameFeedback::PlayUISFX(SFXId::ButtonGenericClick);
}

void GameManager::OnClickMoreCoins() {
    // The more-coins popup opens here once it is part of the game.
    GameFeedback::PlayUISFX(SFXId::ButtonGenericClick);
}

void GameManager::OnGoldChange(int32_t, int32_t) {}

void GameManager::TryShowInter(std::function<void()> whenDone) {
    interActionWhenDone = std::move(whenDone);
    if (UserData::Instance().noAd) {
        if (interActionWhenDone) interActionWhenDone();
        return;
    }
    const GameConfig* config = GameConfig::Instance();
    const double cap = config ? config->InterstitialCap : 0;
    const double elapsed = static_cast<double>(DateTime::UtcNow().ticks - lastTimeShowInter.ticks) /
                           DateTime::kTicksPerSecond;
    if (elapsed > cap) {
        engine::Ref<GameManager> self(this);
        GameFeedback::ShowInterstitial([self] {
            GameManager* gm = self.Get();
            if (!gm) return;
            gm->lastTimeShowInter = DateTime::UtcNow();
            if (gm->interActionWhenDone) gm->interActionWhenDone();
        });
    } else if (interActionWhenDone) {
        interActionWhenDone();
    }
}

}  // namespace ropemaze
