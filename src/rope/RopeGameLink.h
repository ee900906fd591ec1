#pragma once
// What the hand and its rope read from the level being played: its kind, its phase, its
// layout (for the cell probe), the layers of touchable things, the dog figures and the dog
// skin. The game-scene controller answers by default; tests install a link of their own.

#include <cstdint>

#include "src/game/model/GameEnums.h"

namespace ropemaze {

class LevelPrefab;
class MazeRunnerDogPrefab;
class CollectionItemConfig;

class RopeGameLink {
public:
    virtual ~RopeGameLink() = default;

    virtual GamePlayType GameMode() const = 0;
    virtual GameState State() const = 0;
    // The level's outcome is decided.
    virtual bool IsEnding() const = 0;
    virtual LevelPrefab* CurrentLevelPrefab() const = 0;
    // Layers the hand's cell probe looks at.
    virtual int32_t LayerMaskPickCheck() const = 0;
    // The dog's head carried by the hand (find-item levels), and the dog (runner) figure.
    virtual MazeRunnerDogPrefab* mouth() const = 0;
    virtual MazeRunnerDogPrefab* goDog() const = 0;
    // The dog skin of the level: its body texture and width.
    virtual CollectionItemConfig* currentDogConfig() const = 0;

    // The installed link, else the default one.
    static RopeGameLink& Current();
    // Installs `link` (not owned); null goes back to the default.
    static void Install(RopeGameLink* link);

    bool IsFindItem() const { return GameMode() == GamePlayType::FindItemInMaze; }
    bool IsMazeRunner() const { return GameMode() == GamePlayType::MazeRunner; }
    bool IsPlaying() const { return State() == GameState::Playing; }
};

}  // namespace ropemaze
