// The two music loops: a calm home-screen tune and a lighter, busier groove for the levels.
// Each is written on a beat grid whose length is a whole number of samples; notes that ring
// past the end are folded back onto the start, and the room is run over two periods so the
// second one (which is kept) already carries the first one's echoes. The loop therefore
// joins itself exactly: no fade, no gap, no click.

#include <algorithm>
#include <array>

#include "Instruments.h"
#include "Recipes.h"

namespace synth {

namespace {

struct Grid {
    double bpm;
    int bars;  // of four beats
    double At(double beat) const { return beat * 60.0 / bpm; }
    double Beats(double beats) const { return beats * 60.0 / bpm; }
    int64_t Length() const { return Samples(At(bars * 4.0)); }
};

struct Tone {
    double midi, beat, beats;
};

using Chord = std::array<double, 3>;  // root position triad, MIDI numbers

void Melody(Buffer& b, const Grid& g, const Timbre& t, const std::vector<Tone>& tones, double gain,
            double offsetBeats = 0) {
    for (const Tone& n : tones)
        Play(b, t, {g.At(offsetBeats + n.beat), NoteHz(n.midi), g.Beats(n.beats) * 0.9, gain});
}

// Folds what rings past one period back onto its start, then runs the room and a rumble
// filter over two periods and keeps the second: the result is one seamless period.
Buffer MakeLoop(Buffer dry, int64_t period, double reverbWet) {
    Reserve(dry, period);
    for (size_t i = static_cast<size_t>(period); i < dry.size(); ++i)
        dry[i % static_cast<size_t>(period)] += dry[i];
    dry.resize(static_cast<size_t>(period));
    Buffer twice = dry;
    twice.insert(twice.end(), dry.begin(), dry.end());
    Reverb(twice, reverbWet, 0.55, 0.45, 0.0);
    HighPass(twice, 35);
    return Buffer(twice.begin() + period, twice.end());
}

Buffer Home() {
    const Grid g{100, 8};
    const Chord chords[] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                            {60, 64, 67}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}};
    Buffer b;
    for (int bar = 0; bar < g.bars; ++bar) {
        const Chord& c = chords[bar];
        const double b0 = bar * 4.0;
        for (double n : c) Play(b, Pad(), {g.At(b0), NoteHz(n), g.Beats(3.8), 0.07});
        // Bass on one and three, a pickup on the fifth before the next bar.
        Play(b, Bass(), {g.At(b0), NoteHz(c[0] - 12), g.Beats(1.5), 0.32});
        Play(b, Bass(), {g.At(b0 + 2), NoteHz(c[0] - 12), g.Beats(1), 0.26});
        Play(b, Bass(), {g.At(b0 + 3.5), NoteHz(c[2] - 12), g.Beats(0.4), 0.2});
        // Marimba broken chord in eighths.
        const double pattern[] = {c[0], c[2], c[1] + 12, c[2], c[0] + 12, c[2], c[1] + 12, c[2]};
        for (int i = 0; i < 8; ++i)
            Play(b, Marimba(),
                 {g.At(b0 + 0.5 * i), NoteHz(pattern[i] + 12), g.Beats(0.4),
                  i % 2 == 0 ? 0.12 : 0.08});
        // Light brushes: a soft shaker, a gentle kick on one, a finger snap on four.
        for (int i = 0; i < 8; ++i)
            Hat(b, g.At(b0 + 0.5 * i), i % 2 ? 0.05 : 0.03, uint32_t(100 + bar * 8 + i), 0.04);
        Kick(b, g.At(b0), 0.25);
        Snap(b, g.At(b0 + 3), 0.06, uint32_t(300 + bar));
    }
    const std::vector<Tone> tune = {
        {76, 0, 1},  {79, 1, 1},   {81, 2, 0.5},   {79, 2.5, 1.5},                   // C
        {76, 4, 1},  {72, 5, 1},   {74, 6, 2},                                       // Am
        {72, 8, 1},  {74, 9, 0.5}, {76, 9.5, 0.5}, {77, 10, 1},    {81, 11, 1},      // F
        {79, 12, 3},                                                                 // G
        {76, 16, 1}, {79, 17, 1},  {84, 18, 1},    {83, 19, 0.5},  {81, 19.5, 0.5},  // C
        {79, 20, 1}, {76, 21, 1},  {81, 22, 2},                                      // Am
        {77, 24, 1}, {76, 25, 1},  {74, 26, 1},    {77, 27, 1},                      // Dm
        {74, 28, 2}, {67, 30, 1},  {71, 31, 1},                                      // G
    };
    Melody(b, g, Flute(), tune, 0.2);
    return MakeLoop(std::move(b), g.Length(), 0.28);
}

Buffer Battle() {
    const Grid g{120, 12};
    const Chord chords[] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62},
                            {57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62},
                            {53, 57, 60}, {55, 59, 62}, {57, 60, 64}, {55, 59, 62}};
    Buffer b;
    for (int bar = 0; bar < g.bars; ++bar) {
        const Chord& c = chords[bar];
        const double b0 = bar * 4.0;
        for (double n : c) Play(b, Pad(), {g.At(b0), NoteHz(n), g.Beats(3.8), 0.05});
        // Bouncing eighth-note bass, an octave up for the last beat of the bar.
        for (int i = 0; i < 8; ++i) {
            const double n = c[0] - 12 + (i >= 6 ? 12 : 0);
            Play(b, Bass(), {g.At(b0 + 0.5 * i), NoteHz(n), g.Beats(0.35), i % 2 ? 0.2 : 0.3});
        }
        // Plucked arpeggio ostinato.
        const double up[] = {c[0], c[1], c[2], c[0] + 12, c[2], c[1], c[2], c[0] + 12};
        for (int i = 0; i < 8; ++i)
            Play(b, Pluck(),
                 {g.At(b0 + 0.5 * i), NoteHz(up[i] + 12), g.Beats(0.45), i % 4 == 0 ? 0.14 : 0.1});
        // Drums: kick on one and three (and the and of three every other bar), snap on two
        // and four, hats on the eighths.
        Kick(b, g.At(b0), 0.45);
        Kick(b, g.At(b0 + 2), 0.4);
        if (bar % 2 == 1) Kick(b, g.At(b0 + 2.5), 0.25);
        Snap(b, g.At(b0 + 1), 0.12, uint32_t(500 + bar * 2));
        Snap(b, g.At(b0 + 3), 0.12, uint32_t(501 + bar * 2));
        for (int i = 0; i < 8; ++i)
            Hat(b, g.At(b0 + 0.5 * i), i % 2 ? 0.07 : 0.04, uint32_t(700 + bar * 8 + i));
    }
    // The first four bars are the groove alone; the tune comes in for the other eight.
    const std::vector<Tone> tune = {
        {81, 0, 0.5},    {84, 0.5, 0.5}, {88, 1, 1},     {86, 2, 0.5}, {84, 2.5, 0.5},
        {83, 3, 1},      {81, 4, 1.5},   {77, 5.5, 0.5}, {81, 6, 0.5}, {84, 6.5, 1.5},
        {79, 8, 0.5},    {76, 8.5, 0.5}, {79, 9, 1},     {84, 10, 1},  {88, 11, 1},
        {86, 12, 2},     {83, 14, 1},    {79, 15, 1},    {81, 16, 1},  {84, 17, 1},
        {89, 18, 2},     {86, 20, 1},    {83, 21, 1},    {79, 22, 2},  {84, 24, 0.5},
        {83, 24.5, 0.5}, {81, 25, 1},    {76, 26, 1},    {81, 27, 1},  {83, 28, 1},
        {86, 29, 1},     {79, 30, 2},
    };
    Melody(b, g, Marimba(), tune, 0.2, 16);
    Melody(b, g, Bell(), tune, 0.05, 16);
    return MakeLoop(std::move(b), g.Length(), 0.2);
}

}  // namespace

const std::vector<Recipe>& MusicRecipes() {
    static const std::vector<Recipe> kRecipes = {
        {"music_home", 0, Home},
        {"music_battle", 0, Battle},
    };
    return kRecipes;
}

}  // namespace synth
