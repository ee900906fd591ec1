#pragma once
// What the browser page can read of the running game, as one JSON object:
//   frame    frames run so far
//   scene    the active scene's name
//   level    the profile's current level (0-based)
//   state    the game scene's "Wait", "Playing" or "End" ("" outside a level)
//   ending   the level has an outcome; won: whether it was a win
//   gold     the coin balance
//   screen   [width, height] of the frame in pixels
//   hand     the hand's screen point [x, y] (pixels, y up), when a level is loaded
//   held     a finger holds the hand
//   carrying the hand has taken an item; returning: it is on its way back along the rope
//   items    the screen points of the items still to bring back
//   hint     a level's hint overlay is showing (a press on the hand or its button hides it)
//   play     on the home screen: the screen point of its play button
// Tests drive the page with real touches and check the game through this.

#include <string>

namespace ropemaze_app {

std::string WebStateJson();

}  // namespace ropemaze_app
