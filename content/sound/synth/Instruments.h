#pragma once
// The instruments of the game's sound: additive voices (a list of partials, each with its
// own decay), a noise voice through a sweeping filter, and a few drums. Recipes describe
// each sound as notes played on these.

#include <cstdint>
#include <vector>

#include "Dsp.h"

namespace synth {

struct Partial {
    double ratio = 1;  // frequency as a multiple of the note's
    double amp = 1;
    double t60 = 0;  // seconds to fall by 60 dB; 0 sustains
};

struct Timbre {
    std::vector<Partial> partials;
    double attack = 0.004;  // seconds of the raised-cosine rise
    double release = 0.05;  // seconds of the fall after the note's duration
    double vibratoHz = 0;   // pitch wobble, starting after vibratoDelay seconds
    double vibratoCents = 0;
    double vibratoDelay = 0.15;
    double fmRatio = 0;  // a sine modulator on every partial (0: none), for bell colours
    double fmIndex = 0;
    double fmT60 = 0.3;
    double chorusCents = 0;  // a second, detuned copy of the voice (0: none)
};

struct Note {
    double start = 0;       // seconds
    double hz = 440;        // starting pitch
    double duration = 0.2;  // seconds before the release
    double gain = 1;
    double glideToHz = 0;  // 0: no glide; otherwise an exponential glide over glideTime
    double glideTime = 0.1;
};

// Adds one note of `timbre` into `b`.
void Play(Buffer& b, const Timbre& timbre, const Note& note);

struct NoiseBurst {
    enum class Shape { Band, Low, High };
    double start = 0;
    double duration = 0.1;  // seconds before a 10 ms fall
    double gain = 1;
    double fromHz = 2000;  // filter cutoff, swept exponentially to toHz over the burst
    double toHz = 2000;
    double q = 1;
    Shape shape = Shape::Band;
    double attack = 0.002;
    double t60 = 0;  // 0 sustains for the duration
    uint32_t seed = 1;
};

void Noise(Buffer& b, const NoiseBurst& burst);

// Drums for the music loops.
void Kick(Buffer& b, double start, double gain);
void Hat(Buffer& b, double start, double gain, uint32_t seed, double length = 0.05);
void Snap(Buffer& b, double start, double gain, uint32_t seed);

// The palette: rounded, friendly colours.
Timbre Marimba();
Timbre Bell();   // glassy, long ring
Timbre Glock();  // bright, short
Timbre Pluck();  // soft harp-like pluck
Timbre Pad();    // slow, warm chord bed
Timbre Bass();   // round bass
Timbre Flute();  // breathy sine lead with vibrato
Timbre Blip();   // plain sine for pops and ticks
Timbre Buzz();   // hollow, reedy (odd partials) for errors and the lose phrase
Timbre Wood();   // short wooden knock

}  // namespace synth
