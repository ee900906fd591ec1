#pragma once
// The way a finger would take through the level in play, for the page's tests and tools:
// from the hand to the nearest item still to bring back (or the runner's goal), planned by
// the autoplay driver's planner over the level's own maze, so a test follows whatever the
// current layout is. Screen points [x, y] (pixels, y up), the hand's place first; an empty
// list outside a level or when nothing can be reached.

#include <string>

namespace ropemaze_app {

std::string WebRouteJson();

}  // namespace ropemaze_app
