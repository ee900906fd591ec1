/*
 * Turns layer names and listed pairs into a symmetric bit matrix of colliding layers. BuildMatrix
 * resolves each name through LayerNamed and records the pair through Set, which writes both rows.
 * Layers out of range are ignored when set and collide with nothing when read.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
bool InRange(int layer) {
    return layer >= 0 && layer < kLayerCount;
}
}  // namespace

bool CollisionMatrix::Collides(int a, int b) const {
    if (!InRange(a) || !InRange(b)) return false;
    return (rows_[static_cast<size_t>(a)] >> b) & 1u;
}

void CollisionMatrix::Set(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) return;
    auto set = [collide](uint32_t& row, int bit) {
        if (collide)
            row |= 1u << bit;
        else
            row &= ~(1u << bit);
    };
    set(rows_[static_cast<size_t>(a)], b);
    set(rows_[static_cast<size_t>(b)], a);
}

uint32_t CollisionMatrix::Row(int layer) const {
    return InRange(layer) ? rows_[static_cast<size_t>(layer)] : 0;
}

int PhysicsSettings::LayerNamed(std::string_view name) const {
    // The first of two equal names wins, and names from index 32 on are not found.
    for (size_t i = 0; i < layers.size() && i < kLayerCount; ++i)
        if (!name.empty() && layers[i] == name) return static_cast<int>(i);
    return -1;
}

CollisionMatrix PhysicsSettings::BuildMatrix() const {
    CollisionMatrix m;
    if (collisions.empty()) return m;
    // From here only listed pairs collide: if every listed name is unknown, the matrix stays empty
    // and nothing collides.
    m.Clear();
    for (const LayerCollisions& row : collisions) {
        int a = LayerNamed(row.layer);
        if (a < 0) {
            Log::Error("physics settings: unknown layer \"" + row.layer + "\"");
            continue;
        }
        for (const std::string& other : row.collidesWith) {
            int b = LayerNamed(other);
            if (b < 0)
                Log::Error("physics settings: unknown layer \"" + other + "\"");
            else
                m.Set(a, b, true);
        }
    }
    return m;
}

}  // namespace engine
