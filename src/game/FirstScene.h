#pragma once
// The scene a front end (desktop or browser) opens the game on: the splash scene, which goes
// on to the home screen through the loading screen, or, for development, straight into a
// level. Both front ends start through here so they cannot drift apart.

#include <string>

namespace engine {
class SceneManager;
}

namespace ropemaze {

class FirstScene {
public:
    // The splash scene for a level below 0; otherwise the game scene, with `level` (0-based)
    // made the profile's current level and saved at once, so the scene plays it and the next
    // start remembers it. The furthest level reached is left as it was.
    static FirstScene Choose(int level);

    const char* Name() const { return name_; }

    // Loads the scene; "" on success, else the one line for the player (the log has the why).
    std::string Load(engine::SceneManager& scenes) const;

private:
    explicit FirstScene(const char* name) : name_(name) {}

    const char* name_;
};

}  // namespace ropemaze
