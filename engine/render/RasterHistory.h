#pragma once
// Render-internal: what the last frame drawn without a GPU was made of, so the next one
// draws again only where it differs. Each frame's operations are noted as they are prepared
// (their pictures by name, their vertices copied); comparing them with the last frame's, in
// order, gives the pixels to draw anew: those under an operation that changed, appeared or
// went. Everywhere else every operation that touches a pixel is the same as last frame, in
// the same order, so the pixel would come out as it already is. The same holds for the
// triangles inside one operation, so a long strip that changed at one end (the rope at the
// hand or the collar) damages only the triangles that changed. A picture is known by the
// name of its texels (RasterImage::id), which changes whenever they do.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/RasterDamage.h"
#include "engine/render/RasterOp.h"

namespace engine {

class RasterHistory {
public:
    // Forgets the last frame: the next one is drawn whole.
    void Forget() { valid_ = false; }
    // Starts noting a frame.
    void BeginFrame();
    // Notes the next operation of the frame, drawing from the picture it names.
    void Note(const RasterOp& op);
    // Marks in `damage` what differs from the last frame noted (all of it when there is
    // none) and keeps this frame to compare the next one with.
    void Compare(RasterDamage& damage);

private:
    struct Seen {
        RasterOp op;  // its pointers unused: the vertices are copied below
        uint32_t firstVertex = 0, firstIndex = 0;
    };
    struct Frame {
        std::vector<Seen> ops;
        std::vector<DrawVertex> vertices;
        std::vector<int32_t> indices;
        void Clear();
    };
    // Whether the two draw the same pixels; `apart` leaves out the vertices and indices.
    static bool Same(const Frame& fa, const Seen& a, const Frame& fb, const Seen& b,
                     bool apart = false);
    bool Same(size_t was, size_t is) const;
    // The same triangles at the start and at the end of the two kept; between them, the
    // pixels of every triangle that went or came are damaged.
    void DamageTriangles(const Seen& was, const Seen& is, RasterDamage& damage) const;
    void DamageChanged(const Seen& was, const Seen& is, RasterDamage& damage) const;

    Frame last_, now_;
    bool valid_ = false;
};

}  // namespace engine
