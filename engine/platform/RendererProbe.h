#pragma once
// Whether an SDL renderer that calls itself accelerated really draws on a GPU. On a machine
// without one, SDL's OpenGL renderers still open over the system's software rasteriser
// (Mesa's llvmpipe, softpipe or swrast), which draws a full portrait frame slower than the
// engine's own raster does; the window then draws in memory instead.

struct SDL_Renderer;

namespace engine {

// True when `renderer` is one of SDL's OpenGL renderers and its driver rasterises on the
// CPU; false for every other renderer, SDL's own software one included.
bool DrawsOnCpu(SDL_Renderer* renderer);
// True when an OpenGL driver's renderer name (GL_RENDERER) is one of Mesa's rasterisers that
// run on the CPU.
bool IsCpuRasteriser(const char* glRendererName);

}  // namespace engine
