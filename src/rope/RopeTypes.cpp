#include "src/rope/RopeTypes.h"

#include "engine/core/TypeRegistry.h"
#include "src/foundation/OnMouseEventEmitter.h"
#include "src/rope/Box.h"
#include "src/rope/Collision2DComponent.h"
#include "src/rope/HandDrag.h"
#include "src/rope/HandPressArea.h"
#include "src/rope/InputController.h"
#include "src/rope/Rope2D.h"

namespace ropemaze {

void RegisterRopeTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<InputController>();
    TypeRegistry::RegisterComponent<Collision2DComponent>();
    TypeRegistry::RegisterComponent<HandDrag>();
    TypeRegistry::RegisterComponent<HandPressArea>();
    TypeRegistry::RegisterComponent<Box>();
    TypeRegistry::RegisterComponent<Rope2D>();
    // The hand's press area tells listeners (the hint overlay) that the hand was pressed.
    TypeRegistry::RegisterComponent<OnMouseEventEmitter>();
}

}  // namespace ropemaze
