#pragma once
// Render-internal: whether a command of the software raster paints every pixel of the frame
// with no transparency, so that nothing drawn before it can show. The raster then leaves out
// everything sorted beneath it (see RasterPass): a full-screen backdrop, a level's picture
// or a popup's opaque cover makes the frame cost only what is drawn from it up.

#include <cstdint>

#include "engine/render/DrawList.h"
#include "engine/render/SoftwareRaster.h"

namespace engine::raster {

// Whether the pixels `r` (y down) hold every pixel of a width × height frame.
bool CoversFrame(const RasterRect& r, int width, int height);

// Whether four vertices in two triangles split an upright rectangle along a diagonal that,
// its corners put on whole pixels as the raster puts a triangle's, holds every pixel of a
// width × height frame, and every vertex colour is opaque. The picture drawn on it and the
// clip are the caller's to check.
bool OpaqueQuadCoversFrame(const DrawVertex* vertices, uint32_t vertexCount, const int32_t* indices,
                           uint32_t indexCount, int width, int height);

}  // namespace engine::raster
