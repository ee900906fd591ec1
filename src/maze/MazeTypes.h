#pragma once

namespace ropemaze {

// Registers the maze components (and the layout markers the maze templates carry).
void RegisterMazeTypes();

}  // namespace ropemaze
