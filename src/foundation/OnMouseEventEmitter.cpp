/*
 * Passes each pointer press on to the event's current listeners.
 */
#include "src/foundation/OnMouseEventEmitter.h"

namespace ropemaze {

void OnMouseEventEmitter::OnPointerDown() {
    OnMouseDownEvent.Raise();
}

}  // namespace ropemaze
