#pragma once
// A small scene shown until the game's own scenes exist: a few sprites (one turning about
// its vertical axis, one mirrored), a world line, and a hand that wanders around with a
// trail whose points feed a textured rope drawn in screen pixels.

namespace ropemaze_app {

// Builds the demo into the active scene (camera included).
void BuildDemoScene();

}  // namespace ropemaze_app
