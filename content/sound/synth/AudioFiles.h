#pragma once
// Writing the clips the game loads, and measuring how loud they are. Files carry no dates or
// random stream numbers, so making them twice gives the same bytes.

#include <string>

#include "Dsp.h"

namespace synth {

// 16-bit PCM mono WAV at kRate; samples outside [-1, 1] are clamped. A fixed-seed triangular
// dither keeps quiet tails from turning into steps. False when the file cannot be written.
bool WriteWav(const std::string& path, const Buffer& b, uint32_t ditherSeed);

// Ogg Vorbis mono at `rate`, variable bit rate of the given quality (-0.1 to 1), with a fixed
// stream serial number.
bool WriteOgg(const std::string& path, const Buffer& b, int rate, float quality, uint32_t serial);

// The first channel of an Ogg Vorbis file, decoded; empty when it cannot be read.
Buffer ReadOgg(const std::string& path);

struct Levels {
    double peakDb = -200;      // highest absolute sample
    double rmsDb = -200;       // over the whole clip
    double loudnessDb = -200;  // loudest 400 ms, weighted towards what the ear hears best
    double averageDb = -200;   // weighted, over the whole clip (for music)
};

Levels Measure(const Buffer& b);

}  // namespace synth
