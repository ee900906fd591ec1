#include "engine/platform/RendererProbe.h"

#include <SDL.h>

#include <cstring>
#include <initializer_list>

namespace engine {

bool DrawsOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;  // opengl and opengles2
    // The renderer leaves its context current once made, so the driver's name can be asked.
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kRendererName = 0x1F01;  // GL_RENDERER
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name =
        getString ? reinterpret_cast<const char*>(getString(kRendererName)) : nullptr;
    return IsCpuRasteriser(name);
}

bool IsCpuRasteriser(const char* glRendererName) {
    if (!glRendererName) return false;
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(glRendererName, cpu)) return true;
    return false;
}

}  // namespace engine
