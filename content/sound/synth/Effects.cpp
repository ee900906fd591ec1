// The sound effects. One family of colours throughout (wood, marimba, glockenspiel, bells,
// soft noise) in C major, so interface and gameplay sounds belong to the same game: rising
// figures for good news, falling ones for going back or losing, low reedy tones for errors.

#include "Instruments.h"
#include "Recipes.h"

namespace synth {

namespace {

using Shape = NoiseBurst::Shape;

double M(double midi) {
    return NoteHz(midi);
}

// A soft pop with a falling pitch: the generic button press.
Buffer Click() {
    Buffer b;
    Play(b, Blip(), {0, 1250, 0.028, 1.0, 820, 0.028});
    Noise(b, {0, 0.004, 0.25, 3500, 3500, 0.8, Shape::Band, 0.0005, 0.006, 11});
    return b;
}

// Down-swoop with a knock: leaving a screen.
Buffer Back() {
    Buffer b;
    Play(b, Blip(), {0, 880, 0.075, 0.9, 470, 0.075});
    Play(b, Wood(), {0, 900, 0.02, 0.35});
    return b;
}

// Tick-tock of a little mechanism: the settings cog.
Buffer Settings() {
    Buffer b;
    Play(b, Wood(), {0, 1180, 0.03, 0.9});
    Play(b, Wood(), {0.06, 1560, 0.03, 0.7});
    return b;
}

// Two rising marimba notes: sound switched on.
Buffer SoundOn() {
    Buffer b;
    Play(b, Marimba(), {0, M(76), 0.1, 0.8});
    Play(b, Marimba(), {0.075, M(83), 0.25, 0.9});
    return b;
}

// A rising plucked arpeggio: music switched on (a tune, not a beep).
Buffer MusicOn() {
    Buffer b;
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Play(b, Pluck(), {0.055 * i, M(notes[i]), 0.18, 0.7});
    return b;
}

// Two low, reedy "nuh-uh" tones: something cannot be done.
Buffer Error() {
    Buffer b;
    Play(b, Buzz(), {0, M(55), 0.09, 0.8});
    Play(b, Buzz(), {0.14, M(52), 0.14, 0.8});
    LowPass(b, 1800);
    return b;
}

// A pop into a quick rising glockenspiel run with a sparkle: the head grabs the item.
Buffer PickItem() {
    Buffer b;
    Play(b, Blip(), {0, 520, 0.05, 0.6, 1150, 0.05});
    const double notes[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i) Play(b, Glock(), {0.04 + 0.045 * i, M(notes[i]), 0.12, 0.55});
    Noise(b, {0.05, 0.2, 0.12, 7000, 9000, 1.5, Shape::High, 0.02, 0.2, 21});
    return b;
}

// Rising marimba arpeggio landing on a ringing bell chord: the level is won.
Buffer Win() {
    Buffer b;
    const double run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Play(b, Marimba(), {0.1 * i, M(run[i]), 0.15, 0.7});
    for (double n : {84.0, 88.0, 91.0}) Play(b, Bell(), {0.42, M(n), 0.6, 0.32});
    Play(b, Marimba(), {0.42, M(60), 0.5, 0.45});
    Noise(b, {0.42, 0.5, 0.06, 8000, 9500, 1.2, Shape::High, 0.05, 0.5, 31});
    Reverb(b, 0.25);
    return b;
}

// A slow, soft "wah-wah-wah-waah" on a hollow reed: the level is lost (gently comic).
Buffer Lose() {
    Buffer b;
    const double notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) Play(b, Buzz(), {0.26 * i, M(notes[i]), 0.2, 0.6});
    Timbre last = Buzz();
    last.vibratoCents = 35;
    Play(b, last, {0.78, M(64), 0.5, 0.65, M(63.5), 0.5});
    LowPass(b, 1500);
    Reverb(b, 0.2);
    return b;
}

// The two-note coin ding, round rather than square.
Buffer Coin() {
    Buffer b;
    const Timbre coin{{{1, 1, 0.45}, {2, 0.25, 0.3}, {3, 0.12, 0.2}}, 0.001, 0.05};
    Play(b, coin, {0, M(83), 0.06, 0.8});
    Play(b, coin, {0.06, M(88), 0.3, 0.9});
    return b;
}

// One short, bright clink per coin while the counter counts up; it repeats quickly, so it
// is tiny and a little quieter.
Buffer CoinIncrease() {
    Buffer b;
    Play(b, Glock(), {0, M(100), 0.02, 0.8});
    Noise(b, {0, 0.003, 0.2, 6000, 6000, 1.0, Shape::Band, 0.0005, 0.004, 41});
    return b;
}

// A rising whoosh that clicks into place: a skin is put on.
Buffer Equip() {
    Buffer b;
    Noise(b, {0, 0.15, 0.5, 500, 3800, 2.0, Shape::Band, 0.08, 0, 51});
    Play(b, Wood(), {0.15, 520, 0.03, 0.8});
    Play(b, Marimba(), {0.16, M(79), 0.2, 0.45});
    Play(b, Marimba(), {0.16, M(86), 0.2, 0.35});
    return b;
}

// A clear marimba-and-glockenspiel ding: one more item found.
Buffer ItemCounter() {
    Buffer b;
    Play(b, Marimba(), {0, M(84), 0.12, 0.7});
    Play(b, Glock(), {0, M(91), 0.12, 0.45});
    return b;
}

// A metal snap over a dull thud with a sour ring: the trap springs.
Buffer Trap() {
    Buffer b;
    Noise(b, {0, 0.035, 0.8, 5000, 2500, 0.9, Shape::High, 0.0005, 0.05, 61});
    Play(b, Timbre{{{1, 1, 0.3}}, 0.001, 0.05}, {0, 120, 0.2, 0.9, 45, 0.12});
    Play(b, Bell(), {0.01, M(66), 0.25, 0.2});
    Play(b, Bell(), {0.01, M(72), 0.25, 0.18});
    LowPass(b, 5000);
    return b;
}

// The win popup: a quick pickup into a full chord on bells and pad, sparkles on top.
Buffer PopupWin() {
    Buffer b;
    const double pickup[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) Play(b, Pluck(), {0.08 * i, M(pickup[i]), 0.1, 0.6});
    for (double n : {60.0, 64.0, 67.0, 72.0}) Play(b, Pad(), {0.32, M(n), 0.7, 0.16});
    for (double n : {84.0, 88.0, 91.0}) Play(b, Bell(), {0.32, M(n), 0.9, 0.26});
    Play(b, Bass(), {0.32, M(48), 0.8, 0.5});
    const double sparkle[] = {96, 100, 103, 108};
    for (int i = 0; i < 4; ++i) Play(b, Glock(), {0.45 + 0.06 * i, M(sparkle[i]), 0.05, 0.2});
    Reverb(b, 0.3, 0.6);
    return b;
}

// The lose popup: a consoling falling phrase over a soft minor chord, not a punishment.
Buffer PopupLose() {
    Buffer b;
    const double fall[] = {76, 74, 72};
    for (int i = 0; i < 3; ++i) Play(b, Flute(), {0.22 * i, M(fall[i]), 0.18, 0.55});
    Play(b, Flute(), {0.66, M(69), 0.65, 0.6});
    for (double n : {57.0, 60.0, 64.0}) Play(b, Pad(), {0.6, M(n), 0.65, 0.14});
    Play(b, Bass(), {0.6, M(45), 0.7, 0.4});
    Reverb(b, 0.3, 0.6);
    return b;
}

}  // namespace

const std::vector<Recipe>& EffectRecipes() {
    static const std::vector<Recipe> kRecipes = {
        {"ButtonGenericClick", -2, Click},
        {"ButtonGenericBack", -2, Back},
        {"ButtonSettings", -2, Settings},
        {"ButtonSettingsSoundOn", -1, SoundOn},
        {"ButtonSettingsMusicOn", -1, MusicOn},
        {"Error", -2, Error},
        {"SFXPickItem", 0, PickItem},
        {"SFXWin", 0, Win},
        {"SFXLose", -1, Lose},
        {"SFXCoin", -1, Coin},
        {"SFXCoinIncrease", -5, CoinIncrease},
        {"SFXEquip", 0, Equip},
        {"SFXItemCounter", 0, ItemCounter},
        {"SFXTrap", 0, Trap},
        {"PopupWin", 0, PopupWin},
        {"PopupLose", -1, PopupLose},
    };
    return kRecipes;
}

}  // namespace synth
