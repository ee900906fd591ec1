#pragma once
// Checks a level layout for the faults that make a level unplayable: no start, no item or
// goal, no way to the items that avoids every trap, a start or dog off the screen, a trap
// number with no template, no coins, a trap where the dog's head must pass on its way home.

#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "src/game/model/GameEnums.h"

namespace engine {
class SceneObject;
}

namespace ropemaze {

class MazeGraph;

// Where the dog stands, where the hand stands when a find-item level starts (the dog's mouth)
// and where the rope is tied (the dog's collar), as offsets from the centre of the start cell,
// for one entry side. The head, carrying the item, passes from mouth to collar last on its way
// home; a pose whose mouth fell on a wall line beside the opening would make that stretch, and
// the pressed hand, count as the cell next to the opening.
struct HandPose {
    engine::Vector3 dog;
    engine::Vector3 hand;
    engine::Vector3 anchor;
};

// The pose the game's position setups and dog figures give for `side` (a maze cell is one
// world unit).
HandPose ShippedHandPose(CellWallOpen side);

struct LevelCheckOptions {
    float aspect = 1080.0f / 1920.0f;  // portrait screen, width / height
    float margin = 0.05f;              // camera margin as in GameConfig.mazeGameMargin
    // Room the character-position setup takes beside the maze (cells), across and along the
    // entry side: the camera fit adds it to the maze size.
    float setupBreadth = 2.0f;
    HandPose (*handPose)(CellWallOpen side) = ShippedHandPose;
    // How far from its start the walls may push the hand's body when it is pressed (cells):
    // a little more than the body's radius.
    float handReach = 0.15f;
};

class LevelCheck {
public:
    // Problems of the layout under `root` (which carries LevelPrefab), each a sentence;
    // empty when the level is sound.
    static std::vector<std::string> Run(engine::SceneObject& root,
                                        const LevelCheckOptions& options = {});

    // Cells of `g` that the carried item passes on its last stretch home in a find-item level:
    // from the hand's start to the rope's anchor (the pose of `side` around `startPos`). A trap
    // there springs however the player plays.
    static std::vector<int> HomeStretchCells(const MazeGraph& g, engine::Vector3 startPos,
                                             CellWallOpen side,
                                             const LevelCheckOptions& options = {});
    // Cells the hand may stand in once pressed in a find-item level: the walls may push its
    // body a little way from its start, which near a wall line is into the cell beside the
    // opening. The item must be reachable from each.
    static std::vector<int> HandStartCells(const MazeGraph& g, engine::Vector3 startPos,
                                           CellWallOpen side,
                                           const LevelCheckOptions& options = {});
};

}  // namespace ropemaze
