#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Application;
using engine::AppOptions;
using engine::Color32;

class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest() : dataDir(testing_support::MakeTempDir("ropemaze-app")) {}
    ~ApplicationTest() override {
        engine::Screen::ResetSize();
        engine::Input::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    AppOptions Options(bool headless, int w, int h) {
        AppOptions o;
        o.headless = headless;
        o.width = w;
        o.height = h;
        o.engine.resourceRoot = testing_support::ResourceRoot();
        o.engine.persistentDataPath = dataDir;
        return o;
    }

    std::filesystem::path dataDir;
};

// A white square of 2 × 2 units at the origin under a camera showing 10 units of height.
struct WhiteSquare {
    WhiteSquare() {
        std::vector<uint8_t> px(4 * 4 * 4, 255);
        texture = engine::Texture::FromPixels(4, 4, px);
        sprite = engine::Sprite::Create(texture.get(), {0.5f, 0.5f}, 2);
        engine::SceneObject& cam = engine::SceneObject::Create("Main Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>().SetBackgroundColor(engine::Color::Black());
        engine::SceneObject::Create("square").AddComponent<engine::SpriteRenderer>().SetSprite(
            sprite.get());
    }
    std::unique_ptr<engine::Texture> texture;
    std::unique_ptr<engine::Sprite> sprite;
};

TEST_F(ApplicationTest, HeadlessRunsADeterministicClockAndSavesAnyFrame) {
    Application app(Options(true, 100, 200));
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(engine::Screen::Width(), 100);
    EXPECT_EQ(engine::Screen::Height(), 200);
    WhiteSquare scene;
    app.StepFrames(5, 0.1f);
    EXPECT_EQ(engine::Time::FrameCount(), 5);
    EXPECT_NEAR(engine::Time::Now(), 0.5, 1e-6);

    auto file = dataDir / "frame5.png";
    ASSERT_TRUE(app.SaveScreenshot(file));
    auto png = engine::Texture::LoadFile(file);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->Width(), 100);
    EXPECT_EQ(png->GetPixel(50, 100), (Color32{255, 255, 255, 255}));  // 20 px per unit
    EXPECT_EQ(png->GetPixel(50, 75), (Color32{0, 0, 0, 255}));
    // The headless front end never plays sound on a device.
    ASSERT_TRUE(engine::AudioSystem::Current());
    EXPECT_FALSE(engine::AudioSystem::Current()->HasDevice());
}

TEST_F(ApplicationTest, InstallsEveryModuleAndRegistersTheirTypes) {
    Application app(Options(true, 64, 64));
    ASSERT_TRUE(app.Start());
    engine::Engine& e = app.GetEngine();
    EXPECT_TRUE(e.GetSystem<engine::InputSystem>());
    EXPECT_TRUE(e.GetSystem<engine::UISystem>());
    EXPECT_TRUE(e.GetSystem<engine::PhysicsSystem>());
    EXPECT_TRUE(e.GetSystem<engine::TweenSystem>());
    EXPECT_TRUE(e.GetSystem<engine::AudioSystem>());
    EXPECT_TRUE(e.GetSystem<engine::RenderSystem>());
    for (const char* type :
         {"Camera", "SpriteRenderer", "LineRenderer", "TrailRenderer", "ScreenLine", "AudioSource",
          "RectTransform", "Rigidbody2D", "Animator"})
        EXPECT_TRUE(engine::TypeRegistry::IsComponent(type)) << type;
}

TEST_F(ApplicationTest, WindowKeepsThePortraitFrameWithBarsAndMapsThePointer) {
    // SDL's offscreen video driver, asked for explicitly, opens an invisible window through
    // the same code as a real one.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    AppOptions options = Options(false, 90, 160);
    options.keepFrames = true;
    Application app(options);
    ASSERT_TRUE(app.Start()) << app.Error();
    WhiteSquare scene;
    app.Step();
    EXPECT_EQ(engine::Screen::Width(), 90);
    EXPECT_EQ(engine::Screen::Height(), 160);
    // The window draws the same frame as the offscreen target: 16 px per unit here.
    EXPECT_EQ(app.Render()->ReadPixel({45, 80}), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(app.Render()->ReadPixel({45, 97}), (Color32{0, 0, 0, 255}));

    SDL_Window* window = SDL_GetWindowFromID(1);
    for (uint32_t id = 1; !window && id < 64; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_TRUE(window);
    // What the window itself shows, not only the frame kept for reading: the square's
    // middle and the black above it.
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_TRUE(shown);
    auto shownAt = [&](int x, int y) {
        uint8_t r = 0, g = 0, b = 0;
        const auto* row = static_cast<const uint8_t*>(shown->pixels) + y * shown->pitch;
        SDL_GetRGB(reinterpret_cast<const uint32_t*>(row)[x], shown->format, &r, &g, &b);
        return Color32{r, g, b, 255};
    };
    EXPECT_EQ(shownAt(45, 160 - 1 - 80), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(shownAt(45, 160 - 1 - 97), (Color32{0, 0, 0, 255}));
    // Wider: bars left and right. (SDL's offscreen driver does not redraw a resized window
    // faithfully, so only the frame's placement is checked from here on.)
    SDL_SetWindowSize(window, 200, 160);
    app.Step();
    EXPECT_EQ(engine::Screen::Width(), 90);
    EXPECT_EQ(engine::Screen::Height(), 160);

    // A click at window point (55 + 45, 20): the frame starts 55 points in; y turns upwards.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 20;
    SDL_PushEvent(&down);
    app.Step();
    EXPECT_TRUE(engine::Input::PointerDown());
    EXPECT_NEAR(engine::Input::PointerPosition().x, 45, 1e-3);
    EXPECT_NEAR(engine::Input::PointerPosition().y, 140, 1e-3);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(app.Run(1000), 0);  // returns at the quit, long before 1000 frames
    EXPECT_LT(engine::Time::FrameCount(), 10);
}

struct StartShape {
    const char* name;
    int winW, winH;      // the window's size at start, in points
    int frameX, frameY;  // where the 9:16 frame sits in it
    int frameW, frameH;
};

TEST_F(ApplicationTest, TheFirstFrameIsPortraitBetweenBarsWhateverTheWindowsStartShape) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const StartShape shapes[] = {
        {"portrait, the frame's own aspect", 90, 160, 0, 0, 90, 160},
        {"landscape: bars left and right", 200, 160, 55, 0, 90, 160},
        {"square: bars left and right", 160, 160, 35, 0, 90, 160},
        {"tall: bars top and bottom", 90, 300, 0, 70, 90, 160},
    };
    for (const StartShape& c : shapes) {
        SCOPED_TRACE(c.name);
        Application app(Options(false, c.winW, c.winH));
        ASSERT_TRUE(app.Start()) << app.Error();
        // The screens read the size before the first step lays them out.
        EXPECT_EQ(engine::Screen::Width(), c.frameW);
        EXPECT_EQ(engine::Screen::Height(), c.frameH);
        app.Step();
        const engine::Window& window = *app.GetWindow();
        EXPECT_EQ(window.FrameX(), c.frameX);
        EXPECT_EQ(window.FrameY(), c.frameY);
        EXPECT_EQ(window.FrameWidth(), c.frameW);
        EXPECT_EQ(window.FrameHeight(), c.frameH);
        EXPECT_EQ(engine::Screen::Width(), c.frameW);
        EXPECT_EQ(engine::Screen::Height(), c.frameH);
    }
}

TEST_F(ApplicationTest, WithoutADisplayTheWindowedStartFailsWithOneClearLine) {
    std::string saved = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    Application app(Options(false, 90, 160));
    bool started = app.Start();
    int code = app.Run(5);  // tries to start again, and fails the same way
    if (!saved.empty()) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    EXPECT_FALSE(started);
    EXPECT_NE(app.Error().find("no display"), std::string::npos) << app.Error();
    EXPECT_NE(app.Error().find("--headless"), std::string::npos) << app.Error();
    EXPECT_EQ(app.Error().find('\n'), std::string::npos);
    EXPECT_EQ(code, 1);
}

}  // namespace
