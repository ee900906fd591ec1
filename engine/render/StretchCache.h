#pragma once
// Pictures drawn stretched the same way frame after frame (a maze's floor tiles and walls,
// coins, icons) are stretched once and kept, so drawing them is a copy of whole rows: the
// filtering of a stretch costs several times a copy, and a level draws hundreds of them at
// a few sizes. A stretch is kept from the second time it is asked for (one asked for once
// only, a picture growing in a tween, is not worth keeping), for as long as it is asked for
// again within a few seconds, within a budget of memory.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/RasterImage.h"
#include "engine/render/SoftwareRaster.h"

namespace engine {

class StretchCache {
public:
    // Bytes of stretched pictures kept at most.
    static constexpr size_t kBudgetBytes = size_t{6} << 20;
    // Frames a stretch is kept without being asked for.
    static constexpr uint32_t kIdleFrames = 180;

    // `src` of `image` stretched to width × height, mirrored as asked: the kept copy, or
    // null when there is none (yet). Only named images (RasterImage::id) are kept.
    const RasterImage* Find(const RasterImage& image, const RasterRect& src, int width, int height,
                            bool flipX, bool flipY);
    // Ends a frame: stretches not asked for lately are dropped.
    void EndFrame();

    size_t Bytes() const { return bytes_; }
    size_t Count() const { return entries_.size(); }

private:
    struct Key {
        uint64_t image;
        int32_t x0, y0, x1, y1, width, height;
        bool flipX, flipY;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::vector<uint32_t> texels;  // empty until asked for twice
        RasterImage image;
        uint32_t lastFrame = 0;
    };

    std::unordered_map<Key, Entry, KeyHash> entries_;
    SoftwareRaster resampler_;
    uint32_t frame_ = 0;
    size_t bytes_ = 0;
};

}  // namespace engine
