/*
 * Checks which driver names count as drawing on the CPU, then that a live SDL software renderer,
 * which does draw there, still gets false, as does null.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/RendererProbe.h"

namespace {

TEST(RendererProbeTest, OnlyMesasCpuRasterisersCountAsDrawingOnTheCpu) {
    struct Case {
        const char* name;
        bool cpu;
    };
    // "LLVM 15.0.6" stands in both the llvmpipe row and the AMD one, and "Mesa" in a true and a
    // false row, so neither word alone can decide.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::IsCpuRasteriser(c.name), c.cpu) << (c.name ? c.name : "(none)");
}

TEST(RendererProbeTest, SdlsOwnSoftwareRendererIsNotAGpuRendererToReplace) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(engine::DrawsOnCpu(renderer));
    EXPECT_FALSE(engine::DrawsOnCpu(nullptr));
    // The renderer draws into the surface, so it must go first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
