#pragma once
// The rig and the animations of a figure, loaded from the resource catalogue as a
// configuration asset (`{ "type": "FigureData", "fields": { ... } }`; the format is described
// in docs/ARCHITECTURE.md, "Animation and figures").
//
// A rig is a tree of parts, each a sprite placed in its parent part's space (figure units;
// a part without a parent is placed in the figure's own space). An animation moves parts
// with keyframed tracks; each track changes one property of one part relative to its setup
// pose: position keys are offsets, rotation keys add degrees, scale keys multiply, colour
// keys multiply, sprite keys replace the picture.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {

struct FigurePart {
    std::string name;
    std::string parent;  // empty: the figure's root
    std::string sprite;  // catalogue path; empty draws nothing for this part
    Vector2 position;
    float rotation = 0;  // degrees, counter-clockwise
    Vector2 scale{1, 1};
    Color color = Color::White();
    int32_t order = 0;  // draw order among the parts (lower first; ties keep list order)

    void Fields(FieldVisitor& v) {
        v("name", name);
        v("parent", parent);
        v("sprite", sprite);
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
        v("color", color);
        v("order", order);
    }
};

struct FigureKey {
    float time = 0;               // seconds from the start of the animation
    std::vector<float> value;     // 1 (rotation), 2 (position, scale) or 4 (colour) numbers
    std::string sprite;           // for sprite tracks
    std::string ease = "linear";  // towards the next key: "linear", "smooth" or "step"

    void Fields(FieldVisitor& v) {
        v("time", time);
        v("value", value);
        v("sprite", sprite);
        v("ease", ease);
    }
};

enum class FigureProperty : int32_t { Position, Rotation, Scale, Color, Sprite, Unknown };

struct FigureTrack {
    std::string part;
    std::string property;         // "position", "rotation", "scale", "color" or "sprite"
    std::vector<FigureKey> keys;  // in ascending time

    FigureProperty Property() const;
    void Fields(FieldVisitor& v) {
        v("part", part);
        v("property", property);
        v("keys", keys);
    }
};

struct FigureAnimation {
    std::string name;
    float duration = 1;  // seconds; a looping animation restarts after it
    std::vector<FigureTrack> tracks;

    void Fields(FieldVisitor& v) {
        v("name", name);
        v("duration", duration);
        v("tracks", tracks);
    }
};

// One part's place and look at a moment.
struct PartPose {
    Vector2 position;
    float rotation = 0;
    Vector2 scale{1, 1};
    Color color = Color::White();
    std::string_view sprite;

    static PartPose Lerp(const PartPose& a, const PartPose& b, float t);
};

class FigureData : public Asset {
    ENGINE_ASSET(FigureData)
public:
    void Fields(FieldVisitor& v) override {
        v("parts", parts);
        v("animations", animations);
    }

    std::vector<FigurePart> parts;  // parents before their children
    std::vector<FigureAnimation> animations;

    // Null when there is none of that name.
    const FigureAnimation* FindAnimation(std::string_view name) const;
    int FindPart(std::string_view name) const;  // -1 when missing

    // The setup pose of every part, in part order.
    void SetupPose(std::vector<PartPose>& out) const;
    // Applies `animation` at `time` seconds (already wrapped or clamped) over `pose`.
    void Apply(const FigureAnimation& animation, float time, std::vector<PartPose>& pose) const;
};

}  // namespace engine
