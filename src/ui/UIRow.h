#pragma once
// A row of small markers (page dots) of which only some show: the shown ones sit centred on
// the row, so a lone dot, or two of five, are not left where the full row would have put them.

namespace engine {
class SceneObject;
}

namespace ropemaze {

// Lays the children of `row` out along x at the equal steps they stand at, the active ones
// centred on the row's origin and the inactive ones after them. Rows of fewer than two
// children are left as they are.
void CentreActiveChildren(engine::SceneObject& row);

}  // namespace ropemaze
