/*
 * Clears a slot for reuse while its generation carries over unchanged.
 */
#include "engine/tween/TweenRecord.h"

namespace engine {

void TweenRecord::Reset() {
    uint32_t keep = generation;
    *this = TweenRecord{};
    generation = keep;
}

}  // namespace engine
