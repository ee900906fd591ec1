/*
 * Keeps stretched copies of pictures that are drawn again with the same source, size and flips.
 * The first Find only records the request; a later one makes the copy if the budget allows, and
 * EndFrame drops entries left idle.
 */
#include "engine/render/StretchCache.h"

#include <functional>

namespace engine {

size_t StretchCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.image * 0x9E3779B97F4A7C15ull;
    // The flips share one number: 1 for flipX, 2 for flipY, 3 for both.
    for (int32_t v : {k.x0, k.y0, k.x1, k.y1, k.width, k.height,
                      static_cast<int32_t>(k.flipX) | static_cast<int32_t>(k.flipY) << 1})
        h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

const RasterImage* StretchCache::Find(const RasterImage& image, const RasterRect& src, int width,
                                      int height, bool flipX, bool flipY) {
    if (image.id == 0 || width <= 0 || height <= 0) return nullptr;
    const Key key{image.id, src.x0, src.y0, src.x1, src.y1, width, height, flipX, flipY};
    auto [it, added] = entries_.try_emplace(key);
    Entry& e = it->second;
    e.lastFrame = frame_;
    if (added) return nullptr;  // asked for the first time: drawn stretched as it is
    if (e.texels.empty()) {
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        // The entry stays without texels, so a later request tries again once EndFrame has freed
        // room.
        if (bytes_ + bytes > kBudgetBytes) return nullptr;
        e.texels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        resampler_.Resample(image, src, width, height, flipX, flipY, e.texels.data());
        e.image = {e.texels.data(), width, height, width, image.opaque, 0};
        bytes_ += bytes;
    }
    return &e.image;
}

void StretchCache::EndFrame() {
    ++frame_;
    if (frame_ % 30 != 0) return;  // looked over now and then: most frames keep everything
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastFrame > kIdleFrames) {
            // Gives back what Find counted, 20000 bytes for 100 × 50; an entry never filled gives
            // back 0.
            bytes_ -= it->second.texels.size() * sizeof(uint32_t);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
