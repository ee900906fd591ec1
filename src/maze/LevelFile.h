#pragma once
// The file text of a baked level layout. The tree goes through the template writer; then
// each maze cell becomes a copy of the cell template with only its opened walls overridden
// (a cell written out in full is two dozen objects' worth of text, and a big level has
// hundreds of cells), and numbers lose the last-bit noise of the rotated maze frame. Short
// arrays and small records stay on one line. The text reads back into an equal tree.

#include <string>

#include "engine/core/ContentJson.h"

namespace engine {
class SceneObject;
}

namespace ropemaze {

class LevelFile {
public:
    // Catalogue path of the cell template the maze cells are copies of.
    static constexpr const char* kCellTemplate = "MazeCell";

    static std::string ToText(engine::SceneObject& root);
    // Rounds local positions (to 1/10000) and rotations (to 1e-6) through the tree; a level
    // is snapped before markers are placed, so their positions are clean too.
    static void Snap(engine::SceneObject& root);
    // Two-space indented JSON with arrays of plain values and one-member objects inline.
    static std::string Format(const engine::Json& document);
};

}  // namespace ropemaze
