#pragma once
// Project-wide physics settings, the asset "ProjectSettings/Physics": gravity, the names of
// the object layers and which layers collide. The physics system reads it once when it is
// created and names the layers (engine::Layers) so content can use the names. Without the
// asset every layer collides with every layer and there is no gravity.
//
//   { "type": "PhysicsSettings", "fields": {
//       "gravity": [0, 0],
//       "layers": ["Default", "Wall", "Hand"],
//       "collisions": [ { "layer": "Hand", "collidesWith": ["Default", "Wall"] } ] } }
//
// "layers" names layers 0, 1, 2... in order. "collisions" lists, per layer, the layers it
// collides with; the matrix is symmetric, so a pair needs listing from one side only. When
// "collisions" is present, pairs it does not list do not collide.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Vector.h"

namespace engine {

inline constexpr int kLayerCount = 32;
inline constexpr int32_t kAllLayers = -1;  // a layer mask with every bit set

// Which layer pairs collide: row i has bit j set when layers i and j collide.
class CollisionMatrix {
public:
    CollisionMatrix() { rows_.fill(0xFFFFFFFFu); }
    bool Collides(int a, int b) const;
    void Set(int a, int b, bool collide);
    // Layers that layer collides with, as a mask.
    uint32_t Row(int layer) const;
    void Clear() { rows_.fill(0); }

private:
    std::array<uint32_t, kLayerCount> rows_{};
};

class PhysicsSettings final : public Asset {
    ENGINE_ASSET(PhysicsSettings)
public:
    static constexpr const char* kPath = "ProjectSettings/Physics";

    struct LayerCollisions {
        std::string layer;
        std::vector<std::string> collidesWith;
        void Fields(FieldVisitor& v) {
            v("layer", layer);
            v("collidesWith", collidesWith);
        }
    };

    void Fields(FieldVisitor& v) override {
        v("gravity", gravity);
        v("layers", layers);
        v("collisions", collisions);
    }

    // The layer named `name` in `layers`, or -1.
    int LayerNamed(std::string_view name) const;
    // The matrix these settings describe; unknown layer names are logged and skipped.
    CollisionMatrix BuildMatrix() const;

    Vector2 gravity;
    std::vector<std::string> layers{"Default"};
    std::vector<LayerCollisions> collisions;
};

}  // namespace engine
