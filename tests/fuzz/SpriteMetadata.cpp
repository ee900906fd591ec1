// libFuzzer target for sprite sidecars: the first four bytes give the picture's width and
// height (1 to 8192 each), the rest is the sidecar's text. A sidecar that reads must give a
// rectangle inside the picture, a positive scale and a border inside the rectangle.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/ContentFile.h"
#include "engine/render/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const int w = 1 + ((data[0] | data[1] << 8) % 8192);
    const int h = 1 + ((data[2] | data[3] << 8) % 8192);
    const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
    engine::Json doc;
    std::string error;
    if (!engine::ParseContentJson(text, doc, error)) return 0;
    engine::SpriteMetadata m;
    if (!engine::Sprite::ReadMetadata(doc, w, h, m, error)) {
        if (error.empty()) {
            std::fprintf(stderr, "refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    const engine::SpriteRect& r = m.rect;
    const bool inside = r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 &&
                        r.x + r.width <= static_cast<float>(w) &&
                        r.y + r.height <= static_cast<float>(h);
    const bool border =
        m.border.left + m.border.right <= r.width && m.border.bottom + m.border.top <= r.height;
    if (!inside || !border || !(m.pixelsPerUnit > 0)) {
        std::fprintf(stderr, "accepted a sidecar outside its picture\n");
        std::abort();
    }
    return 0;
}
