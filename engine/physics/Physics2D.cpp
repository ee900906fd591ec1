/*
 * Forwards overlap queries to the PhysicsSystem of the current engine, looked up anew on each
 * call, and reports 0 hits when no engine or system exists.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
PhysicsSystem* System() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsSystem>() : nullptr;
}
}  // namespace

int Physics2D::OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results,
                             int32_t layerMask) {
    PhysicsSystem* s = System();
    return s ? s->OverlapCircle(center, radius, results, layerMask) : 0;
}

int Physics2D::OverlapPoint(Vector2 point, std::span<Collider2D*> results, int32_t layerMask) {
    PhysicsSystem* s = System();
    return s ? s->OverlapPoint(point, results, layerMask) : 0;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int32_t layerMask) {
    Collider2D* hit = nullptr;
    // A one-entry span ends the search at the first hit; with none, the entry is left untouched
    // and stays null.
    OverlapPoint(point, std::span<Collider2D*>(&hit, 1), layerMask);
    return hit;
}

}  // namespace engine
