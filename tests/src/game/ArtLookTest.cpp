// What the shipped art looks like once it is in a level, read back from an offscreen
// 1080 x 1920 frame: the maze joins cleanly, and every figure of the catalogue draws and has
// the animations the game plays. With ROPEMAZE_ART_SHOTS=<folder> the frames are also saved
// as PNG files there, for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/Figure.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenLine.h"
#include "engine/render/ScreenLineCanvas.h"
#include "engine/render/Texture.h"
#include "src/game/GameTypes.h"
#include "src/game/model/CollectionItemConfig.h"
#include "src/game/model/GameResouces.h"
#include "src/game/model/LevelPrefab.h"
#include "src/game/model/MapLegend.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/maze/CellScript.h"
#include "tests/support/TestEngine.h"

using engine::Color32;
using engine::SceneObject;
using engine::Vector3;
using namespace ropemaze;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

bool Near(Color32 a, Color32 b, int tolerance = 14) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string Hex(Color32 c) {
    char s[16];
    std::snprintf(s, sizeof s, "#%02x%02x%02x", c.r, c.g, c.b);
    return s;
}

class ArtLookTest : public testing_support::EngineTest {
protected:
    ArtLookTest()
        : render(engine.AddSystem<engine::RenderSystem>(
              engine::RenderDevice::CreateOffscreen(kWidth, kHeight))) {
        RegisterGameTypes();
        engine.AddSystem<engine::PhysicsSystem>();  // names the layers the templates use
        GameResouces::Reset();
        auto& cam = SceneObject::Create("camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
        camera->SetBackgroundColor(engine::Color::Bytes(255, 0, 255));  // nothing is drawn there
    }
    ~ArtLookTest() override {
        GameResouces::Reset();
        engine::Screen::ResetSize();
    }

    // The level's layout at the origin with the camera fitted round it (two cells to spare
    // below for the dog and the character, as the game does).
    LevelPrefab* LoadLevel(int index) {
        auto* t = engine::Resources::Load<engine::Template>("LevelPrefabs/level " +
                                                            std::to_string(index));
        if (!t) return nullptr;
        SceneObject* root = engine::Instantiate(*t);
        auto* level = root ? root->GetComponent<LevelPrefab>() : nullptr;
        if (!level) return nullptr;
        const float aspect = static_cast<float>(kWidth) / kHeight;
        const float rows = static_cast<float>(level->MazeSize.y) + 2,
                    cols = static_cast<float>(level->MazeSize.x);
        camera->SetOrthographicSize(std::max(rows * 0.5f * 1.1f, cols / aspect * 0.5f * 1.1f));
        return level;
    }

    Color32 At(Vector3 world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        return render.ReadPixel({s.x, s.y});
    }

    void Shot(const std::string& name) const {
        if (const char* dir = std::getenv("ROPEMAZE_ART_SHOTS"))
            render.SaveScreenshot(std::filesystem::path(dir) / (name + ".png"));
    }

    engine::RenderSystem& render;
    engine::Camera* camera = nullptr;
};

// Every wall is drawn along its whole length and round both of its ends, so corners, T-joins
// and dead ends are closed; open passages show the floor across the cell border, with no
// seam between the two cells' floor pictures.
TEST_F(ArtLookTest, MazeWallsJoinAtEveryCornerAndFloorsMeetWithoutSeams) {
    const Color32 wall{0x3b, 0x3f, 0x73, 255};
    const Color32 floorEdge{0xfb, 0xf1, 0xdc, 255}, floorInset{0xf8, 0xec, 0xd4, 255};
    for (int index : {0, 33}) {
        SCOPED_TRACE("level " + std::to_string(index));
        LevelPrefab* level = LoadLevel(index);
        ASSERT_NE(level, nullptr);
        Frame();
        Shot("maze_level_" + std::to_string(index));

        std::vector<CellScript*> cells;
        level->Owner().GetComponentsInChildren(cells);
        ASSERT_GT(cells.size(), 20u);
        // The grid's extent, so openings in the outer wall are not taken for inner passages.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (CellScript* cell : cells) {
            const Vector3 c = cell->GetTransform().Position();
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
        auto inside = [&](Vector3 p) {
            return p.x > minX - 0.1f && p.x < maxX + 0.1f && p.y > minY - 0.1f && p.y < maxY + 0.1f;
        };
        int walls = 0, passages = 0;
        for (CellScript* cell : cells) {
            const Vector3 c = cell->GetTransform().Position();
            EXPECT_TRUE(Near(At(c), floorInset))
                << "cell centre " << c.x << "," << c.y << " is " << Hex(At(c));
            const struct {
                engine::Ref<SceneObject>& wall;
                Vector3 along;
                Vector3 out;
            } sides[] = {{cell->wallL, {0, 0.5f, 0}, {-0.5f, 0, 0}},
                         {cell->wallR, {0, 0.5f, 0}, {0.5f, 0, 0}},
                         {cell->wallU, {0.5f, 0, 0}, {0, 0.5f, 0}},
                         {cell->wallD, {0.5f, 0, 0}, {0, -0.5f, 0}}};
            for (const auto& side : sides) {
                const Vector3 mid = c + side.out;
                if (side.wall && side.wall->ActiveSelf()) {
                    ++walls;
                    for (Vector3 p :
                         {mid, mid + side.along, mid - side.along, mid + side.along * 0.5f})
                        EXPECT_TRUE(Near(At(p), wall))
                            << "wall at " << p.x << "," << p.y << " is " << Hex(At(p));
                } else if (inside(c + side.out * 2.0f)) {
                    ++passages;
                    // The border between two open cells, away from the corners' caps and shadows.
                    for (Vector3 p : {mid, mid + side.along * 0.6f, mid - side.along * 0.6f})
                        EXPECT_TRUE(Near(At(p), floorEdge))
                            << "passage at " << p.x << "," << p.y << " is " << Hex(At(p));
                }
            }
        }
        EXPECT_GT(walls, 0);
        EXPECT_GT(passages, 0);
        level->Owner().Destroy();
        Frame();
    }
}

// A late level set up as the game sets it up — items on their markers, traps, coins, the dog
// and the character beside the entrance — shows each thing over the maze at its marker.
TEST_F(ArtLookTest, LevelThingsDrawOverTheMazeAtTheirMarkers) {
    for (int index : {0, 50, 47}) {
        SCOPED_TRACE("level " + std::to_string(index));
        LevelPrefab* level = LoadLevel(index);
        ASSERT_NE(level, nullptr);
        auto& res = GameResouces::Instance();
        std::vector<MapLegend*> markers;
        const bool runner = level->GameMode == GamePlayType::MazeRunner;
        for (const auto& m : level->go_Targets) {
            engine::Template* t = runner
                                      ? res.GetMazeRunBossPrefab()
                                      : res.GetCharacterItemConfig(index % 8)->prefabDropItem.Get();
            ASSERT_NE(t, nullptr);
            m->SetGameObject(*engine::Instantiate(*t));
            markers.push_back(m.Get());
            if (runner) break;
        }
        for (const auto& m : level->go_Traps) {
            m->SetGameObject(*engine::Instantiate(*res.GetTrapObject(m->ItemId)));
            markers.push_back(m.Get());
        }
        for (const auto& m : level->go_Coins) {
            m->SetGameObject(*engine::Instantiate(*res.GetCoinPrefab()));
            markers.push_back(m.Get());
        }
        const auto* dog = res.GetDogConfig(index % 4);
        const auto* character = res.GetCharacterConfig(index % 4);
        const Vector3 start = level->StartPos;
        SceneObject* dogFigure =
            engine::Instantiate(*dog->prefabMazeRunner.Get(), start + Vector3{-1.1f, -0.3f, 0},
                                engine::Quaternion::Identity(), nullptr);
        SceneObject* characterFigure = engine::Instantiate(*character->prefabMazeRunner.Get(),
                                                           start + Vector3{-1.1f, -1.3f, 0},
                                                           engine::Quaternion::Identity(), nullptr);
        Frames(20);
        Shot("level_things_" + std::to_string(index));

        const Color32 floorEdge{0xfb, 0xf1, 0xdc, 255}, floorInset{0xf8, 0xec, 0xd4, 255};
        ASSERT_FALSE(markers.empty());
        for (MapLegend* m : markers) {
            const Color32 c = At(m->GetTransform().Position());
            EXPECT_FALSE(Near(c, floorEdge, 6) || Near(c, floorInset, 6))
                << m->Owner().Name() << " shows only floor: " << Hex(c);
        }
        level->Owner().Destroy();
        dogFigure->Destroy();
        characterFigure->Destroy();
        Frame();
    }
}

// Every figure the catalogue names — in-level figures, dog heads, screen figures and items to
// find — draws where it stands and answers the four animations the game asks for.
TEST_F(ArtLookTest, EverySkinFigureDrawsAndHasIdleRunWinAndLose) {
    camera->SetOrthographicSize(3);
    const CollectionItemType kinds[] = {CollectionItemType::Character,
                                        CollectionItemType::CharacterItem, CollectionItemType::Dog};
    for (CollectionItemType kind : kinds) {
        for (const CollectionItemConfig* config :
             GameResouces::Instance().GetItemCollectionConfigs(kind)) {
            std::vector<engine::Template*> figures;
            for (const auto* ref : {&config->prefabMazeRunner, &config->prefabDogMouth,
                                    &config->prefabUI, &config->prefabDropItem})
                if (ref->Get()) figures.push_back(ref->Get());
            ASSERT_FALSE(figures.empty()) << config->ItemName << " has no figure";
            if (kind == CollectionItemType::Dog) {
                EXPECT_EQ(figures.size(), 3u) << config->ItemName;
            }
            for (engine::Template* t : figures) {
                SCOPED_TRACE(config->ItemName + " " + t->Path());
                SceneObject* o =
                    engine::Instantiate(*t, {0, 0, 0}, engine::Quaternion::Identity(), nullptr);
                ASSERT_NE(o, nullptr);
                auto* figure = o->GetComponentInChildren<engine::Figure>();
                ASSERT_NE(figure, nullptr);
                ASSERT_NE(figure->data.Get(), nullptr);
                for (const char* anim : {"idle", "run", "win_loop", "lose_loop"})
                    EXPECT_TRUE(figure->Play(anim)) << anim;
                auto* animator = o->GetComponentInChildren<engine::Animator>();
                ASSERT_NE(animator, nullptr);
                if (auto* skin = o->GetComponent<MazeRunnerDogPrefab>()) {
                    EXPECT_TRUE(skin->Skeleton.Get() || skin->SkeletonUI.Get());
                    EXPECT_EQ(skin->anim.Get(), animator);
                    if (kind == CollectionItemType::Dog && t == config->prefabMazeRunner.Get()) {
                        EXPECT_TRUE(skin->tr_MouthAppend.Get());
                        EXPECT_TRUE(skin->tr_MouthHand.Get());
                    }
                }
                for (const char* state : {"Idle", "IdleUI", "Run", "Win", "Lose"}) {
                    animator->Play(engine::Animator::NameHash(state));
                    EXPECT_TRUE(animator->IsInState(engine::Animator::NameHash(state))) << state;
                }
                figure->Play("idle");
                Frame();
                std::string shot = t->Path();
                std::replace(shot.begin(), shot.end(), '/', '_');
                Shot(shot);
                // Some picture covers the figure's middle: a part with a missing sprite draws
                // nothing and leaves the magenta background.
                const engine::Bounds b = figure->WorldBounds();
                EXPECT_GT(b.extents.x, 0.1f);
                EXPECT_FALSE(Near(At(b.center), {255, 0, 255, 255}, 40))
                    << "nothing drawn at the figure's centre";
                o->Destroy();
                Frame();
            }
        }
    }
}

// The in-level dog is drawn without its head only while the head is away on the hand (find-item
// play, the Idle state); when it stands or runs a maze-runner path, and when a level ends, it
// is whole. Samples over the head's picture count what is drawn there in each state.
TEST_F(ArtLookTest, InLevelDogIsWholeExceptWhileItsHeadIsOnTheHand) {
    camera->SetOrthographicSize(1.2f);
    for (const CollectionItemConfig* config :
         GameResouces::Instance().GetItemCollectionConfigs(CollectionItemType::Dog)) {
        SCOPED_TRACE(config->ItemName);
        ASSERT_NE(config->prefabMazeRunner.Get(), nullptr);
        SceneObject* o = engine::Instantiate(*config->prefabMazeRunner.Get(), {0, -0.4f, 0},
                                             engine::Quaternion::Identity(), nullptr);
        auto* skin = o->GetComponent<MazeRunnerDogPrefab>();
        ASSERT_NE(skin, nullptr);
        engine::Animator* animator = skin->anim.Get();
        auto* figure = o->GetComponentInChildren<engine::Figure>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(figure, nullptr);
        const int head = figure->data.Get()->FindPart("head");
        ASSERT_GE(head, 0) << "the in-level dog has no head to show";

        auto drawnOverHead = [&](const char* state) {
            animator->Play(engine::Animator::NameHash(state));
            Frames(3);
            Shot("dog_" + config->ItemName + "_" + state);
            Vector3 c[4];
            EXPECT_TRUE(figure->PartCorners(static_cast<size_t>(head), c));
            int drawn = 0;
            for (int i = 1; i < 8; ++i)
                for (int j = 1; j < 8; ++j) {
                    const float u = i / 8.0f, v = j / 8.0f;
                    const Vector3 p = c[0] + (c[1] - c[0]) * u + (c[3] - c[0]) * v;
                    if (!Near(At(p), {255, 0, 255, 255}, 40)) ++drawn;
                }
            return drawn;
        };
        const int headless = drawnOverHead("Idle");
        for (const char* state : {"IdleUI", "Run", "Win", "Lose"})
            EXPECT_GE(drawnOverHead(state), headless + 12) << state << " shows no head";
        o->Destroy();
        Frame();
    }
}

}  // namespace

namespace {

// The dog's body is its tile repeated along the rope, so the tile's last column must run on
// into its first: a spot cut off at one edge and not carried over shows as a seam every tile.
// Its long edges are the body's ink outline.
TEST_F(ArtLookTest, DogBodyTilesRepeatWithoutASeam) {
    const auto& dogs = GameResouces::Instance().GetItemCollectionConfigs(CollectionItemType::Dog);
    ASSERT_FALSE(dogs.empty());
    for (const CollectionItemConfig* dog : dogs) {
        SCOPED_TRACE(dog->ItemName);
        const engine::Texture* tile = dog->tex_DogTile.Get();
        ASSERT_NE(tile, nullptr);
        const int w = tile->Width(), h = tile->Height();
        EXPECT_GE(w, h) << "tiles run along the rope";
        for (int y = 0; y < h; ++y)
            EXPECT_TRUE(Near(tile->GetPixel(0, y), tile->GetPixel(w - 1, y), 24))
                << "row " << y << ": " << Hex(tile->GetPixel(w - 1, y)) << " meets "
                << Hex(tile->GetPixel(0, y));
        for (int x = 0; x < w; x += 16) {
            EXPECT_TRUE(Near(tile->GetPixel(x, 1), {0x2b, 0x2d, 0x42, 255}, 8))
                << "top edge at " << x;
            EXPECT_TRUE(Near(tile->GetPixel(x, h - 2), {0x2b, 0x2d, 0x42, 255}, 8))
                << "bottom edge at " << x;
        }
    }
}

// Drawn as the rope is, through corners at the width the dogs use, the body is one band: the
// middle of the line is the dog's fur all the way, corners included, never the floor below.
TEST_F(ArtLookTest, DogBodyStaysWholeAroundCorners) {
    LevelPrefab* level = LoadLevel(0);
    ASSERT_NE(level, nullptr);
    const CollectionItemConfig* dog = GameResouces::Instance().GetDogConfig(0);
    ASSERT_NE(dog, nullptr);
    const std::vector<Vector3> path = {{-1.5f, 1.5f, 0}, {-0.5f, 1.5f, 0}, {-0.5f, -0.5f, 0},
                                       {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0},  {1.5f, 0.5f, 0}};
    auto& line =
        engine::ScreenLine::Create("dog body", path, dog->tex_DogTile.Get(), dog->dogTileWidth);
    // The order the rope is meant to draw at: over the walls, under the figures.
    engine::ScreenLineCanvas::Find()->SetSortingOrder(3);
    line.SetTextureScale(1);
    line.SetTextureOffset(0.37f);
    line.Draw();
    Frame();
    Shot("dog_body");
    const engine::Texture* tile = dog->tex_DogTile.Get();
    std::vector<Color32> fur;
    for (int y = tile->Height() / 2 - 20; y <= tile->Height() / 2 + 20; y += 4)
        for (int x = 0; x < tile->Width(); x += 8) fur.push_back(tile->GetPixel(x, y));
    for (size_t i = 0; i + 1 < path.size(); ++i)
        for (float t = 0; t < 1.0f; t += 0.125f) {
            const Vector3 p = path[i] + (path[i + 1] - path[i]) * t;
            const Color32 c = At(p);
            bool isFur = false;
            for (Color32 f : fur) isFur = isFur || Near(c, f, 20);
            EXPECT_TRUE(isFur) << "at " << p.x << "," << p.y << ": " << Hex(c);
        }
}

}  // namespace
