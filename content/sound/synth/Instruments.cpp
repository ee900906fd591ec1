/*
 * Mixes synthesised voices into a shared sample buffer, adding to what is already there, so notes
 * may overlap and be played in any order. Pitched notes are sums of sine partials, and noise
 * bursts are seeded random samples through a sweeping filter; both use the same rise and decay
 * curves. Drums combine the two, and the palette functions only build settings that a caller can
 * change before playing.
 */
#include "Instruments.h"

#include <algorithm>

namespace synth {

namespace {

constexpr double kLn1000 = 6.907755278982137;  // a fall of 60 dB

// Gives 1 at the start, 1/1000 at t60 and about 0.032 halfway there. A t60 of zero or less never
// falls, which is how sustained partials are marked.
double Decay(double t, double t60) {
    return t60 > 0 ? std::exp(-kLn1000 * t / t60) : 1.0;
}

// Raised-cosine ramp from 0 to 1 over `length` seconds.
double Rise(double t, double length) {
    if (length <= 0 || t >= length) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * t / length);
}

// Adds each step to a running phase instead of computing the sine from t, so glide and vibrato
// bend the pitch without a jump in the wave. The release follows the duration: 0.2 s with a 0.05 s
// release fills 0.25 s.
void PlayOne(Buffer& b, const Timbre& timbre, const Note& note, double detuneCents) {
    const int64_t start = Samples(note.start);
    const double total = note.duration + timbre.release;
    const int64_t n = Samples(total);
    Reserve(b, start + n);
    const double detune = std::pow(2.0, detuneCents / 1200.0);
    std::vector<double> phases(timbre.partials.size(), 0.0);
    double fmPhase = 0;
    for (int64_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        double hz = note.hz;
        // Equal times give equal pitch ratios: from 130 to 48 Hz over 0.08 s, the pitch is about
        // 79 Hz at 0.04 s.
        if (note.glideToHz > 0)
            hz *= std::pow(note.glideToHz / note.hz, std::min(1.0, t / note.glideTime));
        if (timbre.vibratoHz > 0 && t > timbre.vibratoDelay) {
            // Depth grows from zero because the sine runs on t and may be anywhere in its cycle
            // when the delay ends.
            const double depth = std::min(1.0, (t - timbre.vibratoDelay) / 0.2);
            hz *= std::pow(2.0, depth * timbre.vibratoCents / 1200.0 *
                                    std::sin(2 * kPi * timbre.vibratoHz * t));
        }
        hz *= detune;
        double env = Rise(t, timbre.attack);
        if (t > note.duration) env *= 1.0 - Rise(t - note.duration, timbre.release);
        double fm = 0;
        if (timbre.fmRatio > 0) {
            fmPhase += 2 * kPi * hz * timbre.fmRatio / kRate;
            fm = timbre.fmIndex * Decay(t, timbre.fmT60) * std::sin(fmPhase);
        }
        double sum = 0;
        for (size_t p = 0; p < timbre.partials.size(); ++p) {
            const Partial& part = timbre.partials[p];
            const double f = hz * part.ratio;
            if (f > kRate * 0.45) continue;  // above what the clip rate can hold
            phases[p] += 2 * kPi * f / kRate;
            sum += part.amp * Decay(t, part.t60) * std::sin(phases[p] + fm);
        }
        b[static_cast<size_t>(start + i)] += static_cast<float>(sum * env * note.gain);
    }
}

}  // namespace

void Play(Buffer& b, const Timbre& timbre, const Note& note) {
    if (timbre.chorusCents == 0) {
        PlayOne(b, timbre, note, 0);
        return;
    }
    // Half gain each keeps the pair near the level of one voice; 6 cents puts the copies 12 cents
    // apart.
    Note half = note;
    half.gain *= 0.5;
    PlayOne(b, timbre, half, -timbre.chorusCents);
    PlayOne(b, timbre, half, timbre.chorusCents);
}

void Noise(Buffer& b, const NoiseBurst& burst) {
    constexpr double kFall = 0.01;
    const int64_t start = Samples(burst.start);
    const int64_t n = Samples(burst.duration + kFall);
    Reserve(b, start + n);
    Rng rng(burst.seed);
    Svf filter;
    for (int64_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // The floor keeps a zero duration from dividing by zero. Halfway from 500 to 3800 Hz the
        // filter is near 1378 Hz, and it stays at toHz during the closing fall.
        const double sweep = std::min(1.0, t / std::max(burst.duration, 1e-3));
        const double hz = burst.fromHz * std::pow(burst.toHz / burst.fromHz, sweep);
        const Svf::Out o = filter.Step(rng.Bipolar(), hz, burst.q);
        double x = burst.shape == NoiseBurst::Shape::Band  ? o.band
                   : burst.shape == NoiseBurst::Shape::Low ? o.low
                                                           : o.high;
        double env = Rise(t, burst.attack) * Decay(t, burst.t60);
        if (t > burst.duration) env *= 1.0 - Rise(t - burst.duration, kFall);
        b[static_cast<size_t>(start + i)] += static_cast<float>(x * env * burst.gain);
    }
}

void Kick(Buffer& b, double start, double gain) {
    Timbre body{{{1, 1, 0.35}}, 0.001, 0.05};
    Play(b, body, {start, 130, 0.25, gain, 48, 0.08});
    Noise(b, {start, 0.01, gain * 0.3, 3000, 3000, 0.7, NoiseBurst::Shape::Low, 0.0005, 0.02, 7});
}

void Hat(Buffer& b, double start, double gain, uint32_t seed, double length) {
    Noise(b, {start, length, gain, 7000, 6000, 0.9, NoiseBurst::Shape::High, 0.001, length, seed});
}

void Snap(Buffer& b, double start, double gain, uint32_t seed) {
    Noise(b, {start, 0.12, gain, 1800, 1400, 1.2, NoiseBurst::Shape::Band, 0.001, 0.12, seed});
    Play(b, Timbre{{{1, 1, 0.08}}, 0.001, 0.02}, {start, 210, 0.06, gain * 0.4, 170, 0.05});
}

Timbre Marimba() {
    return {{{1, 1, 0.9}, {3.93, 0.25, 0.18}, {9.2, 0.06, 0.05}}, 0.002, 0.08};
}

Timbre Bell() {
    Timbre t{{{1, 1, 2.2}, {2.76, 0.35, 0.9}, {5.4, 0.15, 0.4}, {8.93, 0.06, 0.2}}, 0.002, 0.3};
    // The modulation dies away within 0.25 s while the main partial rings for 2.2 s, so it colours
    // the strike and leaves the tail plain.
    t.fmRatio = 3.5;
    t.fmIndex = 0.6;
    t.fmT60 = 0.25;
    return t;
}

Timbre Glock() {
    return {{{1, 1, 0.7}, {2.0, 0.2, 0.25}, {5.2, 0.12, 0.08}}, 0.001, 0.06};
}

Timbre Pluck() {
    Timbre t{{}, 0.003, 0.12};
    // Higher partials are weaker and shorter: k = 1 gives amplitude 1 and 0.9 s, k = 2 about 0.32
    // and 0.52 s.
    for (int k = 1; k <= 8; ++k)
        t.partials.push_back({double(k), 1.0 / (k * k * 0.7 + 0.3), 0.9 / std::pow(k, 0.8)});
    return t;
}

Timbre Pad() {
    Timbre t{{{1, 1, 0}, {2, 0.25, 0}, {3, 0.1, 0}, {4, 0.04, 0}}, 0.35, 0.6};
    t.chorusCents = 6;
    return t;
}

Timbre Bass() {
    return {{{1, 1, 1.4}, {2, 0.35, 0.5}, {3, 0.1, 0.25}}, 0.006, 0.08};
}

Timbre Flute() {
    Timbre t{{{1, 1, 0}, {2, 0.12, 0}, {3, 0.05, 0}}, 0.04, 0.12};
    t.vibratoHz = 5.2;
    t.vibratoCents = 14;
    t.vibratoDelay = 0.18;
    return t;
}

Timbre Blip() {
    return {{{1, 1, 0}, {2, 0.08, 0.05}}, 0.002, 0.03};
}

Timbre Buzz() {
    Timbre t{{{1, 1, 0}, {3, 0.3, 0}, {5, 0.12, 0}, {7, 0.05, 0}}, 0.01, 0.08};
    t.vibratoHz = 6;
    t.vibratoCents = 20;
    t.vibratoDelay = 0.1;
    return t;
}

Timbre Wood() {
    return {{{1, 1, 0.09}, {2.57, 0.4, 0.04}, {4.2, 0.2, 0.02}}, 0.0008, 0.02};
}

}  // namespace synth
