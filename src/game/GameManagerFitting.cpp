// Sizing the level to the screen and its figures to the maze's cells: the camera fit, the
// background that covers the view, the dog's head in its corridor, the runner in its start
// cell, the owner at the goal and the line's width. Cells are one world unit.

#include <algorithm>
#include <cmath>

#include "engine/animation/Figure.h"
#include "engine/camera/Camera.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/game/GameManager.h"
#include "src/game/model/CharacterPositionSetup.h"
#include "src/game/model/GameConfig.h"
#include "src/game/model/LevelPrefab.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/rope/HandDrag.h"
#include "src/rope/HandPressArea.h"
#include "src/rope/Rope2D.h"

namespace ropemaze {

namespace {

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

void GameManager::FitCameraToMaze(const LevelPrefab& layout, const CharacterPositionSetup* setup) {
    engine::Camera* cam = CameraMain.Get();
    if (!cam) return;
    const GameConfig* config = GameConfig::Instance();
    cam->SetOrthographicSize(FitOrthographicSize(
        static_cast<float>(layout.MazeSize.x), static_cast<float>(layout.MazeSize.y),
        setup ? setup->WidthAppend : 0, setup ? setup->HeightAppend : 0,
        config ? config->mazeGameMargin : 0.05f, cam->Aspect()));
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

}  // namespace ropemaze
