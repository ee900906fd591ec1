#pragma once
// Checks a level layout for the faults that make a level unplayable: no start, no item or
// goal, no way to the items that avoids every trap, a start or dog off the screen, a trap
// number with no template, no coins.

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace ropemaze {

struct LevelCheckOptions {
    float aspect = 1080.0f / 1920.0f;  // portrait screen, width / height
    float margin = 0.05f;              // camera margin as in GameConfig.mazeGameMargin
    // Room the character-position setup takes beside the maze (cells), across and along the
    // entry side: the camera fit adds it to the maze size.
    float setupBreadth = 2.0f;
};

class LevelCheck {
public:
    // Problems of the layout under `root` (which carries LevelPrefab), each a sentence;
    // empty when the level is sound.
    static std::vector<std::string> Run(engine::SceneObject& root, const LevelCheckOptions& options = {});
};

}  // namespace ropemaze
