#pragma once
// A mixer: named groups that sources play into, each with a volume in decibels, nested under
// a parent group. A group's volume can be exposed as a named parameter that game code sets
// ("VolumeMusic" = -80 mutes the music). A configuration asset: content may list its own
// groups; without any, a mixer has Master, and Music and SFX under it.
//
//     { "type": "AudioMixer", "fields": { "groups": [
//         { "name": "Master" },
//         { "name": "Music", "parent": "Master", "exposedVolume": "VolumeMusic" } ] } }

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

struct AudioMixerGroup {
    std::string name;
    std::string parent;         // empty: a top group
    std::string exposedVolume;  // parameter name for volumeDb; empty: not exposed
    float volumeDb = 0;

    void Fields(FieldVisitor& v) {
        v("name", name);
        v("parent", parent);
        v("exposedVolume", exposedVolume);
        v("volumeDb", volumeDb);
    }
};

class AudioMixer : public Asset {
    ENGINE_ASSET(AudioMixer)

public:
    static constexpr float kMinDb = -80.0f;  // silence
    static constexpr float kMaxDb = 20.0f;

    AudioMixer();
    void Fields(FieldVisitor& v) override { v("groups", groups_); }

    // Sets an exposed parameter, clamped to [kMinDb, kMaxDb]. False (nothing changes) when no
    // group exposes `name` or the value is not a number.
    bool SetFloat(std::string_view name, float db);
    // False (value untouched) when no group exposes `name`.
    bool GetFloat(std::string_view name, float& db) const;

    const AudioMixerGroup* FindGroup(std::string_view name) const;
    // Linear gain of a group: its volume times that of every group above it. A group the
    // mixer does not have plays at full gain.
    float GroupGain(std::string_view group) const;

    const std::vector<AudioMixerGroup>& Groups() const { return groups_; }
    void SetGroups(std::vector<AudioMixerGroup> groups) { groups_ = std::move(groups); }

    static float DbToGain(float db);    // kMinDb and below: 0
    static float GainToDb(float gain);  // 0: kMinDb

private:
    std::vector<AudioMixerGroup> groups_;
};

}  // namespace engine
