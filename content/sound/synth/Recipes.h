#pragma once
// Every clip the game ships, as a recipe: a name (the file's stem, which is the sound id's
// name for effects), a level trim against the common loudness, and the code that plays it.

#include <string>
#include <vector>

#include "Dsp.h"

namespace synth {

struct Recipe {
    std::string name;
    double trimDb = 0;  // louder (+) or quieter (-) than the common effect loudness
    Buffer (*make)();
};

// The sound effects, one per sound id; written as 16-bit WAV.
const std::vector<Recipe>& EffectRecipes();
// The two music loops; each buffer is exactly one period long and joins its own start.
const std::vector<Recipe>& MusicRecipes();

}  // namespace synth
