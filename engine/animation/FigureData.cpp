/*
 * Samples keyframed animations into poses. A caller fills a pose with SetupPose and then passes it
 * through Apply once per animation; each track finds its part by name, picks the keys around the
 * time and writes one property. Tracks with an unknown part, an unknown property or no keys change
 * nothing.
 */
#include "engine/animation/FigureData.h"

#include <algorithm>

namespace engine {

FigureProperty FigureTrack::Property() const {
    if (property == "position") return FigureProperty::Position;
    if (property == "rotation") return FigureProperty::Rotation;
    if (property == "scale") return FigureProperty::Scale;
    if (property == "color") return FigureProperty::Color;
    if (property == "sprite") return FigureProperty::Sprite;
    return FigureProperty::Unknown;
}

PartPose PartPose::Lerp(const PartPose& a, const PartPose& b, float t) {
    PartPose p;
    p.position = Vector2::Lerp(a.position, b.position, t);
    // Turns by the plain difference in degrees, not the shorter way round: from 350 to 10 it
    // passes through 180.
    p.rotation = a.rotation + (b.rotation - a.rotation) * t;
    p.scale = Vector2::Lerp(a.scale, b.scale, t);
    p.color = Color::Lerp(a.color, b.color, t);
    // Pictures cannot be blended, so the sprite switches halfway.
    p.sprite = t < 0.5f ? a.sprite : b.sprite;
    return p;
}

const FigureAnimation* FigureData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

int FigureData::FindPart(std::string_view name) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == name) return static_cast<int>(i);
    return -1;
}

void FigureData::SetupPose(std::vector<PartPose>& out) const {
    out.resize(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const FigurePart& p = parts[i];
        // The pose's sprite is a view of the part's string, so it is valid only while this data
        // lives unchanged.
        out[i] = {p.position, p.rotation, p.scale, p.color, p.sprite};
    }
}

namespace {

float ValueAt(const FigureKey& k, size_t i, float fallback) {
    return i < k.value.size() ? k.value[i] : fallback;
}

// Interpolation factor between key a and key b at `time`, by a's ease.
float Factor(const FigureKey& a, const FigureKey& b, float time) {
    if (a.ease == "step") return 0;
    float span = b.time - a.time;
    // Two keys at the same time have no span to divide by; the later one counts in full.
    float t = span > 0 ? std::clamp((time - a.time) / span, 0.0f, 1.0f) : 1.0f;
    // Eases in and out while keeping both ends: 0.25 becomes about 0.156, and 0.5 stays 0.5.
    if (a.ease == "smooth") t = t * t * (3 - 2 * t);
    return t;
}

}  // namespace

void FigureData::Apply(const FigureAnimation& animation, float time,
                       std::vector<PartPose>& pose) const {
    for (const FigureTrack& track : animation.tracks) {
        int part = FindPart(track.part);
        if (part < 0 || track.keys.empty() || static_cast<size_t>(part) >= pose.size()) continue;
        // The keys around `time`: before the first key the first holds, after the last the last.
        size_t next = 0;
        while (next < track.keys.size() && track.keys[next].time <= time) ++next;
        const FigureKey& a = track.keys[next == 0 ? 0 : next - 1];
        const FigureKey& b = track.keys[next < track.keys.size() ? next : track.keys.size() - 1];
        // Both are the same key before the first and after the last one, so its value holds.
        float t = (&a == &b) ? 0 : Factor(a, b, time);
        auto mix = [&](size_t i, float fallback) {
            return ValueAt(a, i, fallback) +
                   (ValueAt(b, i, fallback) - ValueAt(a, i, fallback)) * t;
        };
        // A scale key with one number is uniform at that key.
        auto scaleY = [&] {
            // A missing y takes the key's x, and a key without numbers counts as 1: {2} scales
            // both axes by 2.
            float ay = ValueAt(a, 1, ValueAt(a, 0, 1)), by = ValueAt(b, 1, ValueAt(b, 0, 1));
            return ay + (by - ay) * t;
        };
        PartPose& p = pose[static_cast<size_t>(part)];
        const FigurePart& setup = parts[static_cast<size_t>(part)];
        switch (track.Property()) {
            case FigureProperty::Position:
                // Built from the setup pose, not from what `pose` holds, so a later track keying
                // the same property replaces an earlier one instead of adding to it.
                p.position = setup.position + Vector2(mix(0, 0), mix(1, 0));
                break;
            case FigureProperty::Rotation:
                p.rotation = setup.rotation + mix(0, 0);
                break;
            case FigureProperty::Scale:
                p.scale = {setup.scale.x * mix(0, 1), setup.scale.y * scaleY()};
                break;
            case FigureProperty::Color:
                p.color = setup.color * Color(mix(0, 1), mix(1, 1), mix(2, 1), mix(3, 1));
                break;
            case FigureProperty::Sprite:
                // Holds the earlier key's picture until the next key's time, whatever the ease; an
                // empty one hides the part.
                p.sprite = a.sprite;
                break;
            case FigureProperty::Unknown:
                break;
        }
    }
}

}  // namespace engine
