// The game: opens the window and runs the frame loop until the player closes it.
#include "engine/core/Engine.h"

int main() {
    engine::Engine engine;
    engine.Step(1.0f / 60.0f);
    return 0;
}
