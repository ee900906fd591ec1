// Makes every clip of the game into <out>/SFX/<name>.wav and <out>/Music/<name>.ogg, brought
// to one loudness, and prints each clip's levels (a stand-in for listening on a phone: the
// numbers show a clip that clips, is too quiet or runs too long).
//
//   synth <out folder>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "AudioFiles.h"
#include "Recipes.h"

namespace {

using namespace synth;

constexpr double kEffectLoudnessDb = -16;  // loudest 400 ms of every effect, weighted
constexpr double kMusicLoudnessDb = -21;   // music sits under the effects
constexpr double kCeilingDb = -1;          // no sample above this
constexpr float kMusicQuality = 0.3f;      // Vorbis quality: about 50 kbit/s mono at 44100 Hz
// Where a music file may begin, in seconds before the loop's first downbeat: in the quiet
// just before the drums, and early enough that the fade-in of the first play covers it.
constexpr double kJoinCandidates[] = {0.03, 0.04, 0.05, 0.06, 0.07};

// Stable per-name number for dither seeds and stream serials (FNV-1a).
uint32_t NameHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// Cuts the silent end of an effect (below -70 dB of its peak), keeping 20 ms of it.
void TrimTail(Buffer& b) {
    float peak = 0;
    for (float s : b) peak = std::max(peak, std::abs(s));
    const float floor = peak * static_cast<float>(DbToGain(-70));
    size_t last = b.size();
    while (last > 0 && std::abs(b[last - 1]) < floor) --last;
    b.resize(std::min(b.size(), last + static_cast<size_t>(Samples(0.02))));
}

// Scales `b` to `targetDb` of the chosen measure, unless that would push its peak over the
// ceiling; returns true when the ceiling held it back.
bool Normalise(Buffer& b, double measuredDb, double targetDb) {
    const Levels l = Measure(b);
    double gainDb = targetDb - measuredDb;
    const bool capped = l.peakDb + gainDb > kCeilingDb;
    if (capped) gainDb = kCeilingDb - l.peakDb;
    const float g = static_cast<float>(DbToGain(gainDb));
    for (float& s : b) s *= g;
    return capped;
}

// How far the samples either side of a loop's join miss the straight line through the two
// before them: a step or kink there is heard as a click on every turn of the loop.
double JoinMiss(const Buffer& x) {
    const size_t n = x.size();
    if (n < 3) return 0;
    const double last = std::abs(x[0] - 2.0 * x[n - 1] + x[n - 2]);
    const double first = std::abs(x[1] - 2.0 * x[0] + x[n - 1]);
    return std::max(last, first);
}

// Writes a seamless period as Ogg Vorbis. Any rotation of it is still seamless, but the
// encoder's noise is not the same on the two sides of the file's join, and where the music
// moves smoothly that difference alone can tick. So the period is written starting at each
// candidate point, decoded back, and the start whose join comes back smoothest is kept.
bool WriteMusic(const std::string& path, const Buffer& period, uint32_t serial) {
    const auto write = [&](double before) {
        Buffer rotated = period;
        const auto shift = static_cast<std::ptrdiff_t>(std::llround(before * 2 * kRate));
        std::rotate(rotated.begin(), rotated.end() - shift, rotated.end());
        return WriteOgg(path, rotated, 2 * kRate, kMusicQuality, serial);
    };
    double best = -1, bestAt = 0;
    for (double before : kJoinCandidates) {
        if (!write(before)) return false;
        const Buffer back = ReadOgg(path);
        if (back.size() != period.size()) return false;
        if (const double miss = JoinMiss(back); best < 0 || miss < best) {
            best = miss;
            bestAt = before;
        }
    }
    if (bestAt != kJoinCandidates[std::size(kJoinCandidates) - 1] && !write(bestAt)) return false;
    std::printf("%-24s starts %.0f ms before its downbeat, join miss %.5f\n", "", bestAt * 1000,
                best);
    return true;
}

void Report(const std::string& name, const Buffer& b, bool capped) {
    const Levels l = Measure(b);
    std::printf("%-24s %6.2f s  peak %6.1f dB  rms %6.1f dB  loud %6.1f dB  avg %6.1f dB%s\n",
                name.c_str(), double(b.size()) / kRate, l.peakDb, l.rmsDb, l.loudnessDb,
                l.averageDb, capped ? "  (held by the peak ceiling)" : "");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: synth <out folder>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out / "SFX");
    std::filesystem::create_directories(out / "Music");
    bool ok = true;

    for (const Recipe& r : EffectRecipes()) {
        Buffer b = r.make();
        TrimTail(b);
        Declick(b);
        const bool capped = Normalise(b, Measure(b).loudnessDb, kEffectLoudnessDb + r.trimDb);
        Report(r.name, b, capped);
        const std::string path = (out / "SFX" / (r.name + ".wav")).string();
        if (!WriteWav(path, b, NameHash(r.name))) {
            std::fprintf(stderr, "synth: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    for (const Recipe& r : MusicRecipes()) {
        Buffer b = r.make();  // a seamless period: no trimming or fades here
        const bool capped = Normalise(b, Measure(b).averageDb, kMusicLoudnessDb + r.trimDb);
        Report(r.name, b, capped);
        const std::string path = (out / "Music" / (r.name + ".ogg")).string();
        if (!WriteMusic(path, UpsampleLoop2x(b), NameHash(r.name))) {
            std::fprintf(stderr, "synth: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
