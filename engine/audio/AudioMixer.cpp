/*
 * Turns decibel volumes set by parameter name into linear gains. SetFloat stores a clamped level
 * in each group that exposes the name, and GroupGain multiplies the levels from a group up through
 * its parents. Parents are looked up by name on each call, so list order does not matter.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer() {
    groups_ = {{"Master", "", "", 0.0f},
               {"Music", "Master", "VolumeMusic", 0.0f},
               {"SFX", "Master", "VolumeSFX", 0.0f}};
}

bool AudioMixer::SetFloat(std::string_view name, float db) {
    if (name.empty() || std::isnan(db)) return false;
    bool found = false;
    for (auto& g : groups_) {
        if (g.exposedVolume != name) continue;
        g.volumeDb = std::clamp(db, kMinDb, kMaxDb);
        found = true;
    }
    return found;
}

bool AudioMixer::GetFloat(std::string_view name, float& db) const {
    if (name.empty()) return false;
    for (const auto& g : groups_) {
        if (g.exposedVolume != name) continue;
        db = g.volumeDb;
        return true;
    }
    return false;
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g.name == name) return &g;
    return nullptr;
}

float AudioMixer::GroupGain(std::string_view group) const {
    float gain = 1.0f;
    const AudioMixerGroup* g = FindGroup(group);
    // Bounded by the group count, so a parent loop in content cannot hang the mixer.
    for (size_t depth = 0; g && depth < groups_.size(); ++depth) {
        // Music at -20 dB under Master at -20 dB gives 0.1 * 0.1 = 0.01.
        gain *= DbToGain(g->volumeDb);
        g = g->parent.empty() ? nullptr : FindGroup(g->parent);
    }
    return gain;
}

float AudioMixer::DbToGain(float db) {
    // The formula would give 0.0001 at -80 dB, so the floor is forced to 0.
    if (db <= kMinDb) return 0.0f;
    return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

float AudioMixer::GainToDb(float gain) {
    // Written as a negation so that NaN also gives kMinDb.
    if (!(gain > 0.0f)) return kMinDb;
    return std::clamp(20.0f * std::log10(gain), kMinDb, kMaxDb);
}

}  // namespace engine
