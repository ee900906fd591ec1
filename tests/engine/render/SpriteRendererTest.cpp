/*
 * Checks sprites in two ways: how a renderer puts them on the screen, and how they load from
 * picture files. The drawing tests place sprites in front of a fixed camera, run a frame and read
 * single pixels back, so a changed property is seen only after the next frame. The loading tests
 * write small pictures and JSON sidecars into a resource root of their own, then compare what the
 * loader and the file check make of them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color32;
using engine::SceneObject;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vector3;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

// A 200 × 200 frame over a camera at the origin showing 10 units: 20 pixels per unit, the
// world origin at pixel (100, 100).
class SpriteRendererTest : public render_test::RenderTest {
protected:
    SpriteRendererTest() {
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>().SetOrthographicSize(5);
        cam.GetComponent<engine::Camera>()->SetBackgroundColor(engine::Color::Black());
        // 2 × 2 units at 10 pixels per unit: left half red, right half blue.
        texture =
            render_test::MakeTexture(20, 20, [](int x, int) { return x < 10 ? kRed : kBlue; });
        sprite = Sprite::Create(texture.get(), {0.5f, 0.5f}, 10);
    }

    // The scene object owns the returned renderer, which is only pointed at the fixture's shared
    // sprite; tests may give it another one afterwards.
    SpriteRenderer& MakeSprite(Vector3 position, int order = 0) {
        SceneObject& o = SceneObject::Create("sprite");
        o.GetTransform().SetPosition(position);
        auto& sr = o.AddComponent<SpriteRenderer>();
        sr.SetSprite(sprite.get());
        sr.sortingOrder = order;
        return sr;
    }

    // Declared before the sprite because members are destroyed in reverse order: the sprite, made
    // from a bare pointer to this texture, goes first.
    std::unique_ptr<engine::Texture> texture;
    std::unique_ptr<Sprite> sprite;
};

TEST_F(SpriteRendererTest, DrawsAtTheProjectedPositionWithItsPivotAndScale) {
    MakeSprite({2, 1, 0});  // covers x 1..3, y 0..2: pixels 120..160, 100..140
    Frame();
    EXPECT_EQ(Pixel(125, 120), kRed);
    EXPECT_EQ(Pixel(155, 120), kBlue);
    // Five pixels left of the sprite's edge at 120; the next check is five above its top at 140.
    // Both must still show the black background.
    EXPECT_EQ(Pixel(115, 120), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(Pixel(125, 145), (Color32{0, 0, 0, 255}));
}

TEST_F(SpriteRendererTest, ColourTintsAndPivotMovesTheQuad) {
    auto pivoted = Sprite::Create(texture.get(), {0, 0}, 10);  // bottom-left at the origin
    SpriteRenderer& sr = MakeSprite({0, 0, 0});
    sr.SetSprite(pivoted.get());
    sr.color = engine::Color(1, 1, 1, 1) * engine::Color(0.5f, 0, 0, 1);
    Frame();
    // Half of 255 is 127.5, so the tolerance of one accepts rounding either way.
    EXPECT_NEAR(Pixel(105, 105).r, 128, 1);
    // With the pivot in the middle this pixel would lie inside the sprite, so black here shows
    // that the quad moved.
    EXPECT_EQ(Pixel(95, 105), (Color32{0, 0, 0, 255}));
}

TEST_F(SpriteRendererTest, FullThreeDimensionalTransformIsProjected) {
    struct Case {
        const char* what;
        Vector3 euler;
        Vector3 scale;
        Color32 left, right;  // at x = -0.5 and x = +0.5 units
    };
    const Color32 none{0, 0, 0, 255};
    const Case cases[] = {
        {"plain", {0, 0, 0}, {1, 1, 1}, kRed, kBlue},
        {"mirrored by scale", {0, 0, 0}, {-1, 1, 1}, kBlue, kRed},
        {"turned half about Y", {0, 180, 0}, {1, 1, 1}, kBlue, kRed},
        {"edge-on about Y", {0, 90, 0}, {1, 1, 1}, none, none},
        {"turned about Z", {0, 0, 180}, {1, 1, 1}, kBlue, kRed},
    };
    SpriteRenderer& sr = MakeSprite({0, 0, 0});
    for (const Case& c : cases) {
        sr.GetTransform().SetLocalEulerAngles(c.euler);
        sr.GetTransform().SetLocalScale(c.scale);
        Frame();
        // Ten pixels either side of the origin at pixel 100 is half a unit at 20 pixels per unit,
        // well inside each half of the sprite.
        EXPECT_EQ(Pixel(90, 100), c.left) << c.what;
        EXPECT_EQ(Pixel(110, 100), c.right) << c.what;
    }
}

TEST_F(SpriteRendererTest, SortingOrderThenDistanceDecideWhatIsOnTop) {
    auto white = render_test::MakeTexture(4, 4, [](int, int) { return Color32{}; });
    // Four texels at 2 per unit make 2 units, the same size as the fixture's sprite, so the two
    // cover each other exactly and the pixel read shows which is on top.
    auto plain = Sprite::Create(white.get(), {0.5f, 0.5f}, 2);
    MakeSprite({0, 0, 0}, 5);
    // The camera sits at z -10, so this sprite is 15 units away and the other 10; distance alone
    // would put it underneath.
    SpriteRenderer& high = MakeSprite({0, 0, 5}, 6);  // farther, but a higher order
    high.SetSprite(plain.get());
    high.color = engine::Color(0, 1, 0);
    Frame();
    EXPECT_EQ(Pixel(95, 100), (Color32{0, 255, 0, 255}));
    // Same order: the nearer one (smaller z) is drawn last.
    high.sortingOrder = 5;
    Frame();
    EXPECT_EQ(Pixel(95, 100), kRed);
}

TEST_F(SpriteRendererTest, DisabledOrInactiveSpritesAreNotDrawn) {
    SpriteRenderer& sr = MakeSprite({0, 0, 0});
    sr.SetEnabled(false);
    Frame();
    EXPECT_EQ(Pixel(95, 100), (Color32{0, 0, 0, 255}));
    // Switched back on before the owner is made inactive, so each switch is tested alone.
    sr.SetEnabled(true);
    sr.Owner().SetActive(false);
    Frame();
    EXPECT_EQ(Pixel(95, 100), (Color32{0, 0, 0, 255}));
    sr.Owner().SetActive(true);
    Frame();
    EXPECT_EQ(Pixel(95, 100), kRed);
}

TEST_F(SpriteRendererTest, WorldBoundsFollowTheTransform) {
    SpriteRenderer& sr = MakeSprite({2, 1, 0});
    sr.GetTransform().SetLocalScale({2, 1, 1});
    engine::Bounds b = sr.WorldBounds();
    EXPECT_NEAR(b.center.x, 2, 1e-5);
    // Extents are half sizes: 2 units wide, doubled by the scale, is 4, so 2 each way from the
    // centre. The height stays 2, giving 1.
    EXPECT_NEAR(b.extents.x, 2, 1e-5);
    EXPECT_NEAR(b.extents.y, 1, 1e-5);
}

class SpriteAssetTest : public testing_support::EngineTest {
protected:
    // This fixture has no render system, so it registers the render types itself. The root is set
    // only once the files are in place.
    SpriteAssetTest() {
        engine::RegisterRenderTypes();
        root = dataDir / "res";
        std::filesystem::create_directories(root / "Sprites");
        auto tex = render_test::MakeTexture(40, 20, [](int, int) { return kRed; });
        tex->SavePng(root / "Sprites/plain.png");
        tex->SavePng(root / "Sprites/tuned.png");
        tex->SavePng(root / "Sprites/broken.png");
        std::ofstream(root / "Sprites/tuned.json")
            << R"({ "pivot": [0, 1], "pixelsPerUnit": 20, "rect": [0, 0, 20, 20] })";
        // The picture beside this sidecar is good; only the text where a number belongs can make
        // the load fail.
        std::ofstream(root / "Sprites/broken.json") << R"({ "pixelsPerUnit": "many" })";
        engine::Resources::SetRoot(root);
    }
    // The root is shared through static calls, so it is cleared here to keep it from reaching the
    // next test.
    ~SpriteAssetTest() override { engine::Resources::SetRoot({}); }
    std::filesystem::path root;
};

TEST_F(SpriteAssetTest, LoadsPngWithDefaultsOrItsSidecar) {
    Sprite* plain = engine::Resources::Load<Sprite>("Sprites/plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Pivot(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(plain->PixelsPerUnit(), 100);
    // 40 pixels at the default 100 per unit.
    EXPECT_FLOAT_EQ(plain->Size().x, 0.4f);

    Sprite* tuned = engine::Resources::Load<Sprite>("Sprites/tuned");
    ASSERT_TRUE(tuned);
    EXPECT_EQ(tuned->Pivot(), (engine::Vector2{0, 1}));
    // The sidecar's rect takes 20 of the 40 pixels across: at 20 per unit that is 1 unit, and its
    // right edge lies at 20 / 40 = 0.5 of the texture.
    EXPECT_FLOAT_EQ(tuned->Size().x, 1.0f);
    EXPECT_FLOAT_EQ(tuned->UvMax().x, 0.5f);
    // The picture is shared with the texture asset of the same path.
    EXPECT_EQ(tuned->GetTexture(), engine::Resources::Load<engine::Texture>("Sprites/tuned"));
}

TEST_F(SpriteAssetTest, BadSidecarOrMissingFileGivesNoSpriteAndALogLine) {
    // Must exist before the loads, since the messages it is asked about are logged during them.
    engine::LogCapture log;
    EXPECT_EQ(engine::Resources::Load<Sprite>("Sprites/broken"), nullptr);
    EXPECT_TRUE(log.Contains("broken.json"));
    EXPECT_TRUE(log.Contains("pixelsPerUnit"));
    EXPECT_EQ(engine::Resources::Load<Sprite>("Sprites/none"), nullptr);
}

// The start-up check asks CheckFile on workers and trusts a yes without loading: it must say
// no wherever the loader refuses, and yes wherever it accepts.
TEST_F(SpriteAssetTest, CheckingAPictureAgreesWithLoadingIt) {
    // The rect would end at 30 + 20 = 50 in a picture 40 pixels wide.
    std::ofstream(root / "Sprites/outside.json") << R"({ "rect": [30, 0, 20, 20] })";
    render_test::MakeTexture(40, 20, [](int, int) {
        return kRed;
    })->SavePng(root / "Sprites/outside.png");
    // The JSON breaks off inside the array, so parsing fails before any value can be judged.
    std::ofstream(root / "Sprites/unreadable.json") << R"({ "pivot": [0.5, )";
    render_test::MakeTexture(4, 4, [](int, int) {
        return kRed;
    })->SavePng(root / "Sprites/unreadable.png");
    std::ofstream(root / "Sprites/notapicture.png") << "not a picture at all";
    for (const char* name :
         {"plain", "tuned", "broken", "outside", "unreadable", "notapicture", "none"}) {
        const std::string path = std::string("Sprites/") + name;
        engine::LogCapture quiet;
        const bool loads = engine::Resources::Load<Sprite>(path) != nullptr;
        // The loader takes a path under the root without an extension, the check a full file path
        // with one. Comparing the two answers, rather than a fixed list, keeps the test right if
        // the loader's rules change.
        EXPECT_EQ(Sprite::CheckFile(root / (path + ".png")), loads) << name;
    }
}

}  // namespace
