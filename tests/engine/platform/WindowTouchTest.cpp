// Touches on a letterboxed window: SDL hands them over normalised to its renderer's viewport,
// which is the frame between the bars, or the whole output right after a resize. Either way
// a finger must land on the frame pixel under it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/camera/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "tests/support/TestEngine.h"

namespace {

class WindowTouchTest : public ::testing::Test {
protected:
    WindowTouchTest() : dataDir(testing_support::MakeTempDir("ropemaze-touch")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);  // an invisible window through the real code
        engine::AppOptions o;
        o.headless = false;
        o.width = 90;  // a 9:16 frame
        o.height = 160;
        o.engine.resourceRoot = testing_support::ResourceRoot();
        o.engine.persistentDataPath = dataDir;
        app = std::make_unique<engine::Application>(o);
    }
    ~WindowTouchTest() override {
        app.reset();
        engine::Screen::ResetSize();
        engine::Input::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    SDL_Window* NativeWindow() {
        for (uint32_t id = 1; id < 64; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }

    // A finger event as the system queues it: normalised to the window, y down. SDL's
    // renderer rewrites it on the way into the queue.
    static void PushFinger(Uint32 type, float windowX, float windowY, int winW, int winH) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = windowX / static_cast<float>(winW);
        e.tfinger.y = windowY / static_cast<float>(winH);
        e.tfinger.pressure = 1;
        SDL_PushEvent(&e);
    }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::Application> app;
};

struct TouchCase {
    const char* name;
    int winW, winH;          // window size after the resize
    float touchX, touchY;    // window point touched (y down)
    float screenX, screenY;  // frame pixel expected (y up)
};

TEST_F(WindowTouchTest, FingersLandOnTheFramePixelUnderThemWhateverTheBars) {
    const TouchCase cases[] = {
        // 200 × 160: the 90 × 160 frame starts 55 points in.
        {"bars left and right", 200, 160, 100, 20, 45, 140},
        {"bars left and right, frame corner", 200, 160, 55, 160, 0, 0},
        // 90 × 300: the frame starts 70 points down.
        {"bars top and bottom", 90, 300, 30, 110, 30, 120},
        // A finger on a bar is held at the frame's edge nearest to it.
        {"on the left bar", 200, 160, 10, 40, 0, 120},
        {"on the bottom bar", 90, 300, 60, 290, 60, 0},
    };
    ASSERT_TRUE(app->Start()) << app->Error();
    SDL_Window* window = NativeWindow();
    ASSERT_TRUE(window);
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_SetWindowSize(window, c.winW, c.winH);
        app->Step();  // the frame is refitted and drawn between the new bars
        ASSERT_EQ(engine::Screen::Width(), 90);
        ASSERT_EQ(engine::Screen::Height(), 160);

        PushFinger(SDL_FINGERDOWN, c.touchX, c.touchY, c.winW, c.winH);
        app->Step();
        EXPECT_TRUE(engine::Input::PointerDown());
        EXPECT_NEAR(engine::Input::PointerPosition().x, c.screenX, 0.01f);
        EXPECT_NEAR(engine::Input::PointerPosition().y, c.screenY, 0.01f);

        PushFinger(SDL_FINGERUP, c.touchX, c.touchY, c.winW, c.winH);
        app->Step();
        EXPECT_TRUE(engine::Input::PointerUp());
    }
}

TEST_F(WindowTouchTest, ADragQueuedRightAfterAResizeStaysUnderTheFinger) {
    ASSERT_TRUE(app->Start()) << app->Error();
    SDL_Window* window = NativeWindow();
    ASSERT_TRUE(window);
    SDL_SetWindowSize(window, 200, 160);
    app->Step();
    // The finger goes down between the bars, then the window grows taller (the browser's
    // address bar slides away) and the finger moves, all before the next frame.
    PushFinger(SDL_FINGERDOWN, 100, 20, 200, 160);
    SDL_SetWindowSize(window, 200, 400);
    PushFinger(SDL_FINGERMOTION, 100, 320, 200, 400);
    app->Step();
    EXPECT_TRUE(engine::Input::PointerHeld());
    // 200 × 400 holds a 200 × 356 frame 22 points down; 320 is 298 points into it.
    ASSERT_EQ(engine::Screen::Width(), 200);
    ASSERT_EQ(engine::Screen::Height(), 356);
    EXPECT_NEAR(engine::Input::PointerPosition().x, 100, 0.01f);
    EXPECT_NEAR(engine::Input::PointerPosition().y, 356 - 298, 0.01f);
}

}  // namespace
