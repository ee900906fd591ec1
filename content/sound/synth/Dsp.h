#pragma once
// The building blocks every sound is made of: a mono sample buffer at the game's clip rate,
// a seeded noise source, filters and a small room reverb. Everything here is deterministic:
// the same recipe always gives the same samples.

#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 22050;  // samples per second of every clip the game ships
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

// Samples for a time in seconds (rounded to the nearest sample).
inline int64_t Samples(double seconds) {
    return std::llround(seconds * kRate);
}
inline double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
inline double GainToDb(double gain) {
    return 20.0 * std::log10(std::max(gain, 1e-9));
}
// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// Grows `b` with silence so that it holds at least `n` samples.
void Reserve(Buffer& b, int64_t n);
// Adds `src` times `gain` into `dst` from sample `at` on (growing `dst`).
void Mix(Buffer& dst, const Buffer& src, int64_t at = 0, double gain = 1.0);

// xorshift32: a tiny noise source with a fixed seed per sound.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double Uniform() { return Next() / 4294967296.0; }  // [0, 1)
    double Bipolar() { return 2.0 * Uniform() - 1.0; }  // [-1, 1)

private:
    uint32_t state_;
};

// State-variable filter (trapezoidal, stays stable at any cutoff below Nyquist).
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out Step(double x, double cutoffHz, double q);

private:
    double ic1_ = 0, ic2_ = 0;
};

// Second-order section in direct form I; coefficients normalised by a0.
class Biquad {
public:
    static Biquad HighPass(double hz, double q);
    static Biquad LowPass(double hz, double q);
    static Biquad HighShelf(double hz, double q, double gainDb);
    double Step(double x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Filters a whole buffer in place.
void LowPass(Buffer& b, double hz, double q = 0.707);
void HighPass(Buffer& b, double hz, double q = 0.707);

// A small, soft room: parallel feedback combs into series all-passes. `wet` is the level of
// the room sound added to the dry signal; `tailSeconds` of silence are added first so the
// room can ring out.
void Reverb(Buffer& b, double wet, double size = 0.5, double damping = 0.4,
            double tailSeconds = 0.5);

// One period of a loop at twice the rate, interpolated with a windowed sinc that wraps
// around the ends, so the result is still one seamless period. Used to ship the music at
// the sound device's own rate: a device that resampled the clip on loading would treat its
// ends as bordered by silence and dent the join.
Buffer UpsampleLoop2x(const Buffer& period);

// Short fades at both ends so no clip starts or stops on a step.
void Declick(Buffer& b, double fadeInSeconds = 0.002, double fadeOutSeconds = 0.01);

}  // namespace synth
