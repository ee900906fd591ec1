#pragma once
// Builds the shipped level layouts: a maze from MazeGenerator, then what a designer adds —
// the level's kind, where the player starts and from which side, the items to find (or the
// maze-runner goal), traps in side branches and coins along the way and at the ends of
// detours. Everything follows from the level's plan, so a rebuild gives the same layout.

#include <string>
#include <vector>

#include "src/maze/LevelPlan.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace ropemaze {

class LevelBaker {
public:
    // Builds the layout of `plan` as a root object of the active scene; null with `error`
    // set when the templates it needs are missing.
    static engine::SceneObject* Build(const LevelPlan& plan, std::string& error);

    // Builds and checks level N and returns its file text; empty with `why` set when it
    // cannot be built or fails its check (such a level must not be written).
    static std::string BakeText(int index, std::string& why);
    // Problems of the shipped level N: missing or unreadable, failing its check, or not what
    // a rebake gives, byte for byte. Empty when it is sound.
    static std::vector<std::string> CheckShipped(int index);

    // Catalogue path of level N ("LevelPrefabs/level N").
    static std::string LevelPath(int index);
};

}  // namespace ropemaze
