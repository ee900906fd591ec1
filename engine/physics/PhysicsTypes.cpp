/*
 * Makes the physics components and the settings asset known to TypeRegistry; PhysicsSystem's
 * default constructor calls this before loading its settings, so it runs again for each system
 * built that way.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void RegisterPhysicsTypes() {
    TypeRegistry::RegisterComponent<Rigidbody2D>();
    TypeRegistry::RegisterComponent<CircleCollider2D>();
    TypeRegistry::RegisterComponent<BoxCollider2D>();
    TypeRegistry::RegisterComponent<EdgeCollider2D>();
    TypeRegistry::RegisterAsset<PhysicsSettings>();
}

}  // namespace engine
