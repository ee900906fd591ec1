// One phone-sized frame through the whole engine with every kind of thing the game draws:
// sprites turned in 3D, a tiled screen-space line with sharp corners, and a canvas with text,
// filled images, a slider and a button. With ROPEMAZE_SCREENSHOT_DIR set the frame is also
// written there as showcase.png, to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenLine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

constexpr Color32 kTail{250, 200, 60};  // the arrow's back third
constexpr Color32 kHead{240, 120, 40};  // the rest of the arrow
constexpr Color32 kFurA{230, 160, 80};  // the line's tile, first half
constexpr Color32 kFurB{120, 70, 200};  // second half
constexpr Color32 kSky{40, 62, 90};     // camera background

bool Near(Color32 a, Color32 b, int tolerance = 10) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

template <class F>
std::unique_ptr<Texture> Paint(int w, int h, F pixel) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color32 c = pixel(x, y);
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    return Texture::FromPixels(w, h, px);
}

// An arrow pointing right (+x) with a differently coloured tail, so mirrors and turns show.
Color32 Arrow(int x, int y) {
    int dy = std::abs(y - 32);
    bool shaft = x < 40 && dy < 10;
    bool head = x >= 40 && dy < 64 - x;
    if (!shaft && !head) return {0, 0, 0, 0};
    return x < 20 ? kTail : kHead;
}

class ShowcaseFrameTest : public ::testing::Test {
protected:
    ShowcaseFrameTest() : dataDir(testing_support::MakeTempDir("ropemaze-showcase")) {
        AppOptions o;
        o.headless = true;
        o.width = 1080;
        o.height = 1920;
        o.engine.resourceRoot = testing_support::ResourceRoot();
        o.engine.persistentDataPath = dataDir;
        app = std::make_unique<Application>(o);
    }
    ~ShowcaseFrameTest() override {
        app.reset();
        Screen::ResetSize();
        Input::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // 120 pixels per unit: the camera shows 16 units of height around the origin.
    static Vector2 ToScreen(Vector3 world) { return {540 + world.x * 120, 960 + world.y * 120}; }
    Color32 At(Vector2 screen) const { return app->Render()->ReadPixel(screen); }
    Color32 AtWorld(Vector3 world) const { return At(ToScreen(world)); }

    SceneObject& Sprite(const char* name, Vector3 at, Vector3 euler, Vector3 scale) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetLocalEulerAngles(euler);
        o.GetTransform().SetLocalScale(scale);
        o.AddComponent<SpriteRenderer>().SetSprite(arrow.get());
        return o;
    }

    RectTransform& Rect(const char* name, Vector2 center, Vector2 size, SceneObject& parent) {
        SceneObject& o = SceneObject::Create(name, &parent);
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(center);
        return rt;
    }
    Image& Picture(const char* name, Vector2 center, Vector2 size, Color c, SceneObject& parent) {
        auto& img = Rect(name, center, size, parent).Owner().AddComponent<Image>();
        img.color = c;
        return img;
    }
    Text& Label(const char* s, int size, SceneObject& parent) {
        auto& rt = Rect("label", {0, 0}, {0, 0}, parent);
        rt.SetAnchors({0, 0}, {1, 1});
        auto& t = rt.Owner().AddComponent<Text>();
        t.font = AssetRef<Font>(Resources::Load<Font>("UI/Engine/TestFont"));
        t.fontSize = size;
        t.alignment = Text::Alignment::MiddleCenter;
        t.outlineWidth = 4;
        t.text = s;
        return t;
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Application> app;
    std::unique_ptr<Texture> arrowTexture = Paint(64, 64, Arrow);
    // 64 x 32: at a 60-pixel line width one tile is 120 pixels long, half of each colour.
    std::unique_ptr<Texture> fur = Paint(64, 32, [](int x, int) { return x < 32 ? kFurA : kFurB; });
    std::unique_ptr<engine::Sprite> arrow =
        engine::Sprite::Create(arrowTexture.get(), {0.5f, 0.5f}, 32);
};

TEST_F(ShowcaseFrameTest, SpritesLineAndWidgetsShareOneFrame) {
    ASSERT_TRUE(app->Start());
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cam.AddComponent<Camera>();
    camera.SetOrthographicSize(8);
    camera.SetBackgroundColor(kSky.ToColor());

    // Arrows 2 units long: plain, mirrored by scale, edge-on, tilted back, turned up.
    Sprite("plain", {-3, 6, 0}, {0, 0, 0}, {1, 1, 1});
    Sprite("mirrored", {0, 6, 0}, {0, 0, 0}, {-1, 1, 1});
    Sprite("edge-on", {3, 6, 0}, {0, 90, 0}, {1, 1, 1});
    Sprite("tilted back", {-3, 3, 0}, {60, 0, 0}, {1, 1, 1});
    Sprite("turned up", {0, 3, 0}, {0, 0, 90}, {1, 1, 1});
    Sprite("turned over", {3, 3, 0}, {0, 180, 0}, {1, 1, 1});

    // A zig-zag with corners sharper than a right angle, and a hairpin at its end.
    std::vector<Vector3> zigzag = {{-3.5f, -1, 0}, {-2, 1.5f, 0},   {-0.5f, -1, 0},  {1, 1.5f, 0},
                                   {2.5f, -1, 0},  {3.5f, 1.2f, 0}, {3.7f, -0.8f, 0}};
    ScreenLine& line = ScreenLine::Create("rope", zigzag, fur.get(), 60);
    line.SetTextureScale(1);
    line.Draw();

    // The canvas: a title, a bar and a ring filled part-way, a slider and a button.
    SceneObject& canvasObject = SceneObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    Picture("panel", {0, -560}, {1000, 700}, Color::Bytes(20, 30, 50, 230), canvasObject);
    SceneObject& title = Rect("title", {0, -300}, {900, 120}, canvasObject).Owner();
    Label("Rope Maze 42", 90, title).color = Color::White();
    auto& bar = Picture("bar", {-200, -450}, {500, 60}, Color::Bytes(230, 80, 60), canvasObject);
    bar.type = Image::Type::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.SetFillAmount(0.6f);
    auto& ring = Picture("ring", {300, -450}, {160, 160}, Color::Bytes(255, 210, 0), canvasObject);
    ring.type = Image::Type::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = 2;  // from the top
    ring.SetFillAmount(0.75f);

    auto& track = Picture("slider", {0, -600}, {800, 40}, Color::Bytes(70, 80, 100), canvasObject);
    auto& slider = track.Owner().AddComponent<Slider>();
    auto& fillArea = Rect("fillArea", {0, 0}, {0, 0}, track.Owner());
    fillArea.SetAnchors({0, 0}, {1, 1});
    auto& fill = Picture("fill", {0, 0}, {0, 0}, Color::Bytes(90, 200, 255), fillArea.Owner());
    auto& handleArea = Rect("handleArea", {0, 0}, {0, 0}, track.Owner());
    handleArea.SetAnchors({0, 0}, {1, 1});
    auto& handle = Picture("handle", {0, 0}, {70, 70}, Color::White(), handleArea.Owner());
    slider.fillRect = fill.Rect();
    slider.handleRect = handle.Rect();
    slider.SetValue(0.25f);

    auto& buttonImage =
        Picture("button", {0, -780}, {460, 140}, Color::Bytes(60, 190, 90), canvasObject);
    auto& button = buttonImage.Owner().AddComponent<Button>();
    Label("PLAY", 70, buttonImage.Owner()).color = Color::White();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    app->Step();
    // A click through the pointer on the drawn button.
    Input::PressFinger({540, 960 - 780});
    app->Step();
    Input::ReleaseFinger({540, 960 - 780});
    app->Step();
    EXPECT_EQ(clicks, 1);

    if (const char* dir = std::getenv("ROPEMAZE_SCREENSHOT_DIR")) {
        EXPECT_TRUE(app->SaveScreenshot(std::filesystem::path(dir) / "showcase.png"));
    }

    // Sprites: the tail is on the left of the plain arrow and on the right of the mirrored
    // one; the edge-on arrow leaves the sky; tilting back halves the height.
    EXPECT_TRUE(Near(AtWorld({-3.8f, 6, 0}), kTail));
    EXPECT_TRUE(Near(AtWorld({-2.5f, 6, 0}), kHead));
    EXPECT_TRUE(Near(AtWorld({0.8f, 6, 0}), kTail));
    EXPECT_TRUE(Near(AtWorld({-0.5f, 6, 0}), kHead));
    for (float dx : {-0.8f, -0.3f, 0.0f, 0.3f, 0.8f}) {
        EXPECT_TRUE(Near(AtWorld({3 + dx, 6, 0}), kSky)) << "edge-on arrow at dx " << dx;
    }
    // Upright the head is 0.7 high either side at 0.3 along; tilted it is half that.
    EXPECT_TRUE(Near(AtWorld({-3 + 0.3f, 3 + 0.25f, 0}), kHead)) << "head within half height";
    EXPECT_TRUE(Near(AtWorld({-3 + 0.3f, 3 + 0.45f, 0}), kSky)) << "not beyond it";
    EXPECT_TRUE(Near(AtWorld({0, 3 - 0.8f, 0}), kTail)) << "turned up: tail below";
    EXPECT_TRUE(Near(AtWorld({3.8f, 3, 0}), kTail)) << "turned over about Y mirrors";

    // The line: every corner point is covered, and the colour changes along the length.
    for (size_t i = 1; i + 1 < zigzag.size(); ++i) {
        Color32 c = AtWorld(zigzag[i]);
        EXPECT_TRUE(Near(c, kFurA) || Near(c, kFurB)) << "corner " << i;
    }
    int a = 0, b = 0;
    for (float t = 0.05f; t < 1; t += 0.05f) {
        Color32 c = AtWorld(zigzag[0] + (zigzag[1] - zigzag[0]) * t);
        a += Near(c, kFurA);
        b += Near(c, kFurB);
    }
    EXPECT_GT(a, 3) << "tiles of both colours along the first leg";
    EXPECT_GT(b, 3);
    EXPECT_TRUE(Near(AtWorld({-2, -0.5f, 0}), kSky)) << "nothing under the first peak";

    // The canvas over the world, one reference pixel per screen pixel.
    auto ui = [&](Vector2 fromCentre) { return At({540 + fromCentre.x, 960 + fromCentre.y}); };
    EXPECT_TRUE(Near(ui({-400, -450}), {230, 80, 60})) << "bar filled at its left";
    EXPECT_FALSE(Near(ui({0, -450}), {230, 80, 60})) << "bar empty at its right";
    // Three quarters clockwise from the top: only the upper-left quarter is left empty.
    EXPECT_TRUE(Near(ui({300 + 40, -450 + 40}), {255, 210, 0})) << "ring filled top-right";
    EXPECT_TRUE(Near(ui({300 - 40, -450 - 40}), {255, 210, 0})) << "ring filled bottom-left";
    EXPECT_FALSE(Near(ui({300 - 40, -450 + 40}), {255, 210, 0})) << "ring empty top-left";
    EXPECT_TRUE(Near(ui({-300, -600}), {90, 200, 255})) << "slider fill up to a quarter";
    EXPECT_TRUE(Near(ui({100, -600}), {70, 80, 100})) << "slider track beyond";
    int white = 0;
    for (float x = -450; x < 450; x += 3) white += Near(ui({x, -300}), {255, 255, 255}, 30);
    EXPECT_GT(white, 20) << "the title's letters";
    EXPECT_TRUE(Near(ui({-200, -780 + 55}), {60, 190, 90})) << "button body";
}

}  // namespace
