#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/FramePresenter.h"

namespace {

// An invisible window (SDL's offscreen driver) whose surface is plain memory the test reads.
class FramePresenterTest : public ::testing::Test {
protected:
    FramePresenterTest() {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("frame", 0, 0, 10, 8, SDL_WINDOW_HIDDEN);
    }
    ~FramePresenterTest() override {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The surface pixel at (x, y) as R, G, B (its alpha bits, if any, left out).
    uint32_t Shown(int x, int y) const {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(reinterpret_cast<const uint32_t*>(row)[x], s->format, &r, &g, &b);
        return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
    }

    // A frame of w × h pixels, R, G, B, A bytes, each pixel's colour from its place.
    static std::vector<uint32_t> Frame(int w, int h) {
        std::vector<uint32_t> px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t r = 20u * x + 1, g = 30u * y + 2, b = 7u * (x + y) + 3, a = 128;
                px.push_back(a << 24 | b << 16 | g << 8 | r);
            }
        return px;
    }
    static uint32_t Rgb(uint32_t framePixel) {
        return (framePixel & 0xFF) << 16 | (framePixel & 0xFF00) | ((framePixel >> 16) & 0xFF);
    }

    // Every window pixel: the frame's colour inside it (placed at fx, fy), black around it.
    void ExpectWindowShows(const std::vector<uint32_t>& frame, int w, int h, int fx, int fy) {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const bool inside = x >= fx && x < fx + w && y >= fy && y < fy + h;
                const uint32_t want =
                    inside ? Rgb(frame[static_cast<size_t>((y - fy) * w + (x - fx))]) : 0;
                ASSERT_EQ(Shown(x, y), want) << "window pixel " << x << ", " << y;
            }
    }

    SDL_Window* window = nullptr;
};

TEST_F(FramePresenterTest, TheWindowShowsTheFrameExactlyWithBlackBarsRound) {
    ASSERT_TRUE(window) << SDL_GetError();
    engine::FramePresenter presenter(window);
    const std::vector<uint32_t> frame = Frame(6, 4);
    // Leave garbage where the bars go, as a fresh surface may hold.
    SDL_Surface* s = SDL_GetWindowSurface(window);
    ASSERT_TRUE(s);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 100, 50));
    ASSERT_TRUE(presenter.Show(frame.data(), 6, 4, 2, 3));
    ExpectWindowShows(frame, 6, 4, 2, 3);
    EXPECT_EQ(presenter.LastRowsSent(), 8);  // the first frame is sent whole

    // Moved (the window's frame placed anew): the old place turns black.
    ASSERT_TRUE(presenter.Show(frame.data(), 6, 4, 0, 1));
    ExpectWindowShows(frame, 6, 4, 0, 1);
}

TEST_F(FramePresenterTest, OnlyTheRowsThatChangedAreSentAgain) {
    ASSERT_TRUE(window) << SDL_GetError();
    engine::FramePresenter presenter(window);
    std::vector<uint32_t> frame = Frame(6, 4);
    ASSERT_TRUE(presenter.Show(frame.data(), 6, 4, 2, 3));

    struct Case {
        const char* what;
        int changeRow, changeRow2;  // frame rows to change, -1 for none
        bool invalidate;
        int rowsSent;
    };
    const Case cases[] = {
        {"the same frame", -1, -1, false, 0},
        {"one pixel of one row", 2, -1, false, 1},
        {"two rows apart", 0, 3, false, 2},
        {"nothing changed, but the window lost its picture", -1, -1, true, 8},
    };
    for (const Case& c : cases) {
        if (c.changeRow >= 0) frame[static_cast<size_t>(c.changeRow * 6 + 5)] ^= 0x00010101u;
        if (c.changeRow2 >= 0) frame[static_cast<size_t>(c.changeRow2 * 6)] ^= 0x00000100u;
        if (c.invalidate) presenter.Invalidate();
        ASSERT_TRUE(presenter.Show(frame.data(), 6, 4, 2, 3)) << c.what;
        EXPECT_EQ(presenter.LastRowsSent(), c.rowsSent) << c.what;
        ExpectWindowShows(frame, 6, 4, 2, 3);
    }
    // A change in alpha alone changes nothing the window shows.
    frame[0] ^= 0x01000000u;
    ASSERT_TRUE(presenter.Show(frame.data(), 6, 4, 2, 3));
    EXPECT_EQ(presenter.LastRowsSent(), 0);
}

TEST_F(FramePresenterTest, AResizedWindowGetsTheWholeFrameInItsNewSurface) {
    ASSERT_TRUE(window) << SDL_GetError();
    engine::FramePresenter presenter(window);
    const std::vector<uint32_t> frame = Frame(6, 4);
    ASSERT_TRUE(presenter.Show(frame.data(), 6, 4, 2, 3));
    SDL_SetWindowSize(window, 14, 6);
    // A frame larger than the window (placed before the resize was seen) is cut to it.
    ASSERT_TRUE(presenter.Show(frame.data(), 6, 4, 10, 3));
    EXPECT_EQ(presenter.LastRowsSent(), 6);
    SDL_Surface* s = SDL_GetWindowSurface(window);
    ASSERT_EQ(s->w, 14);
    for (int y = 3; y < 6; ++y)
        for (int x = 10; x < 14; ++x)
            EXPECT_EQ(Shown(x, y), Rgb(frame[static_cast<size_t>((y - 3) * 6 + (x - 10))]));
    EXPECT_EQ(Shown(9, 3), 0u);
    EXPECT_EQ(Shown(10, 2), 0u);
}

}  // namespace
