/*
 * Builds a scene out of textures computed pixel by pixel and three small components that animate
 * it. BuildDemoScene creates the objects once and wires them together. From then on DemoWanderer
 * moves the hand in its update, the hand's trail records the way, and after the frame DemoRope
 * hands those points to the screen line and draws it.
 */
#include "app/ropemaze/DemoScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ScreenLine.h"
#include "engine/render/ScreenLineCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

namespace ropemaze_app {

using engine::Color32;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Pictures are drawn in code, so the demo needs no files.
template <class F>
engine::Texture* MakeTexture(int w, int h, F pixel) {
    // Owns the textures until the program ends, so callers may keep the raw pointer. Growing the
    // vector moves the unique_ptrs, not the textures. The painters here share one function type,
    // hence one list.
    static std::vector<std::unique_ptr<engine::Texture>> keep;
    std::vector<uint8_t> px;
    px.reserve(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color32 c = pixel(x, y);
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    keep.push_back(engine::Texture::FromPixels(w, h, px));
    return keep.back().get();
}

engine::Sprite* MakeSprite(engine::Texture* t, float ppu) {
    static std::vector<std::unique_ptr<engine::Sprite>> keep;
    keep.push_back(engine::Sprite::Create(t, {0.5f, 0.5f}, ppu));
    return keep.back().get();
}

// An arrow pointing right, so turns and mirrors show.
Color32 Arrow(int x, int y) {
    // Row 32 is the axis. The head narrows by one row on each side per column: at x = 40 it takes
    // dy below 24, at x = 63 only row 32 itself.
    int dy = std::abs(y - 32);
    bool shaft = x < 40 && dy < 8;
    bool head = x >= 40 && dy < 64 - x;
    if (shaft || head) return x < 20 ? Color32{250, 200, 60, 255} : Color32{240, 120, 40, 255};
    return {0, 0, 0, 0};
}

Color32 Disc(int x, int y) {
    // 31.5 is the middle of pixels 0 to 63, which keeps the disc symmetric. Distances above 26 and
    // up to 31 form the dark rim; the corners stay transparent.
    float d = std::hypot(x - 31.5f, y - 31.5f);
    if (d > 31) return {0, 0, 0, 0};
    return d > 26 ? Color32{90, 50, 30, 255} : Color32{240, 190, 150, 255};
}

// A dog-body tile: fur with a darker stripe, darker edges across the width.
Color32 Fur(int x, int y) {
    bool stripe = x >= 24 && x < 40;
    bool edge = y < 6 || y >= 58;
    // Tested before the stripe, so the edge colour runs unbroken through columns 24 to 39.
    if (edge) return {120, 70, 30, 255};
    return stripe ? Color32{170, 100, 40, 255} : Color32{230, 160, 80, 255};
}

// Moves its object around a rounded path so the trail has corners to follow.
class DemoWanderer final : public engine::Component {
    ENGINE_TYPE(DemoWanderer)
public:
    void OnUpdate() override {
        double t = engine::Time::Now() * 0.6;
        // A square-ish loop: sharp turns where the path changes direction.
        float x = static_cast<float>(std::clamp(2.2 * std::sin(t), -1.6, 1.6));
        // The swing of 2.2 is cut at 1.6, so a coordinate rests at its limit while the other moves
        // on, which gives the straight sides. With the shift, y runs from -2.1 to 1.1. Its half
        // speed makes one y cycle last two x cycles.
        float y = static_cast<float>(std::clamp(2.2 * std::cos(t * 0.5), -1.6, 1.6)) - 0.5f;
        GetTransform().SetPosition({x, y, 0});
    }
};

// Copies the trail and the hand into the rope line after every frame and crawls its texture.
class DemoRope final : public engine::Component {
    ENGINE_TYPE(DemoRope)
public:
    void OnAfterFrame() override {
        // Both pointers are null until BuildDemoScene sets them, after the component has been
        // added.
        if (!trail || !line) return;
        std::vector<Vector3> pts = trail->GetPositions();
        // The recorded points need not reach the hand's present position, so it is added as the
        // last point, and the fixed anchor as the first. Even an empty trail therefore gives a
        // line of two points.
        pts.push_back(trail->GetTransform().Position());
        pts.insert(pts.begin(), anchor);
        line->SetPoints(std::move(pts));
        // A fixed step per frame: 50 frames shift the offset by one whole unit.
        line->SetTextureOffset(line->TextureOffset() - 0.02f);
        line->Draw();
    }
    // Borrowed, not owned: the trail and the line must stay alive as long as this component runs.
    engine::TrailRenderer* trail = nullptr;
    engine::ScreenLine* line = nullptr;
    Vector3 anchor{-2.5f, -3.5f, 0};
};

// Turns its object about Y: the sprite narrows, goes edge-on and comes back mirrored.
class DemoSpinner final : public engine::Component {
    ENGINE_TYPE(DemoSpinner)
public:
    void OnUpdate() override {
        // The angle is computed from the clock rather than added up, so it cannot drift. It is
        // edge-on at a time of 1.5 (90 degrees), mirrored at 3 (180) and back at the start at 6.
        GetTransform().SetLocalEulerAngles({0, static_cast<float>(engine::Time::Now() * 60.0), 0});
    }
};

}  // namespace

void BuildDemoScene() {
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(5);
    camera.SetBackgroundColor(engine::Color::Bytes(40, 62, 90));

    // One sprite serves the five placed arrows and the spinning one; they differ only in their
    // transforms.
    engine::Sprite* arrow = MakeSprite(MakeTexture(64, 64, Arrow), 64);
    engine::Sprite* disc = MakeSprite(MakeTexture(64, 64, Disc), 100);

    struct Placed {
        const char* name;
        Vector3 position, euler, scale;
    };
    // Each entry tries one transform: a negative x scale flips the picture, 90 degrees about Y
    // leaves it no width, and 60 degrees about X shows it at half height, as cos 60 is 0.5.
    const Placed arrows[] = {
        {"arrow", {-1.8f, 3.4f, 0}, {0, 0, 0}, {1, 1, 1}},
        {"arrow mirrored", {0, 3.4f, 0}, {0, 0, 0}, {-1, 1, 1}},
        {"arrow edge-on", {1.8f, 3.4f, 0}, {0, 90, 0}, {1, 1, 1}},
        {"arrow turned up", {-1.8f, 2.0f, 0}, {0, 0, 90}, {1, 1, 1}},
        {"arrow tilted back", {0, 2.0f, 0}, {60, 0, 0}, {1, 1, 1}},
    };
    for (const Placed& p : arrows) {
        SceneObject& o = SceneObject::Create(p.name);
        o.GetTransform().SetPosition(p.position);
        o.GetTransform().SetLocalEulerAngles(p.euler);
        o.GetTransform().SetLocalScale(p.scale);
        o.AddComponent<engine::SpriteRenderer>().SetSprite(arrow);
    }
    SceneObject& spinner = SceneObject::Create("arrow spinning");
    spinner.GetTransform().SetPosition({1.8f, 2.0f, 0});
    spinner.AddComponent<engine::SpriteRenderer>().SetSprite(arrow);
    spinner.AddComponent<DemoSpinner>();

    // A world line framing the play area.
    SceneObject& frame = SceneObject::Create("frame line");
    auto& border = frame.AddComponent<engine::LineRenderer>();
    // The first corner is repeated at the end to close the rectangle, 4.8 units wide and 5.4 high.
    border.positions = {
        {-2.4f, -4.4f, 0}, {2.4f, -4.4f, 0}, {2.4f, 1.0f, 0}, {-2.4f, 1.0f, 0}, {-2.4f, -4.4f, 0}};
    border.width = 0.08f;
    border.color = engine::Color::Bytes(200, 220, 255);

    // The hand, its trail and the rope.
    SceneObject& hand = SceneObject::Create("hand");
    auto& handSprite = hand.AddComponent<engine::SpriteRenderer>();
    handSprite.SetSprite(disc);
    handSprite.sortingOrder = 10;
    hand.AddComponent<DemoWanderer>();
    auto& trail = hand.AddComponent<engine::TrailRenderer>();
    trail.minVertexDistance = 0.1f;
    trail.time = 6;
    trail.color = engine::Color::Clear();  // recorded only; the rope shows it

    engine::ScreenLineCanvas::Get().SetSortingOrder(3);
    // Created without points; DemoRope supplies them after each frame.
    engine::ScreenLine& rope = engine::ScreenLine::Create("line", {}, MakeTexture(64, 64, Fur), 40);
    rope.SetTextureScale(1);
    rope.SetDrawDepth(2);
    SceneObject& ropeObject = SceneObject::Create("rope");
    auto& r = ropeObject.AddComponent<DemoRope>();
    r.trail = &trail;
    r.line = &rope;
}

}  // namespace ropemaze_app
