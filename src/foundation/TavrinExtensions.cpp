// The popup zoom, collection and position helpers and the hop; text and time formatting
// are in TavrinExtensionsText.cpp, the screen mapping in TavrinExtensionsScreen.cpp.

#include "src/foundation/TavrinExtensions.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/CoroutineRunner.h"

namespace ropemaze {

using engine::Tween;
using engine::Vector3;

// RoutineJump multiplies this curve by its lift and adds it to the straight path, so the value
// must stay 0 at times 0 and 1, or the jumper would leave and land off its end points.
const engine::KeyframeCurve TavrinExtensions::jumpingCurve({
    {0.0f, 0.0f, 6.2f, 6.2f, 0.333f, 0.17f},
    {0.5f, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f},
    {1.0f, 0.0f, -6.2f, -6.2f, 0.17f, 0.333f},
});

// The map is const and has entries for levels 0 to 2, so look a level up with find or at; at
// throws for another level.
const std::map<int, engine::Color> TavrinExtensions::colorByLevel = {
    {0, {1, 1, 1, 1}}, {1, {0.25f, 1, 0.3f, 1}}, {2, {0.9f, 0.25f, 1, 1}}};

const std::map<int, std::string> TavrinExtensions::frameByLevel = {
    {0, "frame_0"}, {1, "frame_1"}, {2, "frame_2"}};

namespace {

constexpr float kZoomSeconds = 0.15f;

// The parameters are taken by value because the routine outlives the call that starts it. The
// jumper is held as a reference that can be tested, as the object may be destroyed while the
// routine waits for a frame.
engine::Routine RoutineJump(engine::Ref<engine::SceneObject> jumper, Vector3 endPos, float height,
                            float jumpTime, std::function<void()> actionEnd,
                            std::optional<Vector3> startPos) {
    // With no jumper the end action still runs, so a caller that waits for it is not left hanging.
    if (!jumper) {
        if (actionEnd) actionEnd();
        co_return;
    }
    float elapsed = 0;
    engine::Transform& first = jumper->GetTransform();
    // The vertical distance is measured from where the jumper stands now, before startPos is
    // applied. From y 0 to y 2 with height 1 the lift is 3; at mid-time the straight path is at 1,
    // so the jumper is at 4.
    const float lift = height + std::fabs(first.Position().y - endPos.y);
    const Vector3 start = startPos.value_or(first.Position());
    first.SetPosition(start);
    for (;;) {
        // This test comes before the division below, so a jumpTime of 0 ends the hop on the first
        // pass. The end action runs before the final position is set, and it may destroy the
        // jumper, hence the second check.
        if (elapsed >= jumpTime) {
            if (actionEnd) actionEnd();
            if (jumper) jumper->GetTransform().SetPosition(endPos);
            co_return;
        }
        if (!jumper) {
            if (actionEnd) actionEnd();
            co_return;
        }
        const float t = elapsed / jumpTime;
        const float along = std::clamp(t, 0.0f, 1.0f);
        // Straight motion from start to end plus the vertical arc: at t 0.5 the jumper is halfway
        // along and raised by the full lift.
        jumper->GetTransform().SetPosition(start + (endPos - start) * along +
                                           Vector3::Up() *
                                               (TavrinExtensions::jumpingCurve.Evaluate(t) * lift));
        // Time is added after the position is set, so the first pass shows the jumper at t 0,
        // exactly at its start.
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
}

}  // namespace

// --- popups and panels ---------------------------------------------------------------------

Tween TavrinExtensions::DoOpen(engine::RectTransform* rct, std::function<void()> actOnComplete) {
    // A null rectangle also drops actOnComplete without running it, so callers must not rely on
    // the callback here.
    if (!rct) return Tween{};
    engine::SceneObject& object = rct->Owner();
    // Animations on both the rectangle and its object are stopped first; one still running could
    // write over the zero scale set below.
    Tween::KillTarget(*rct);
    Tween::KillTarget(object);
    // The scale goes to zero before activation, so the popup does not flash at its old size.
    object.GetTransform().SetLocalScale(Vector3::Zero());
    object.SetActive(true);
    // Unscaled time lets the zoom play while the game is paused with a time scale of 0.
    return Tween::Scale(object.GetTransform(), 1, kZoomSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUnscaled()
        .OnComplete(std::move(actOnComplete));
}

// The zoom starts from whatever scale the rectangle has now. As in DoOpen, a null rectangle means
// actOnComplete does not run, so hiding done there is skipped too.
Tween TavrinExtensions::DoClose(engine::RectTransform* rct, std::function<void()> actOnComplete) {
    if (!rct) return Tween{};
    return Tween::Scale(rct->GetTransform(), 0, kZoomSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUnscaled()
        .OnComplete(std::move(actOnComplete));
}

engine::RectTransform* TavrinExtensions::AsRectTransform(engine::Transform& tr) {
    return engine::RectTransform::Of(tr.Owner());
}

// --- numbers and values --------------------------------------------------------------------

int TavrinExtensions::GetAgenTypeIDByName(const std::string& agentTypeName) {
    const int count = engine::NavMesh::GetSettingsCount();
    for (int i = 0; i < count; ++i) {
        engine::NavMeshBuildSettings settings = engine::NavMesh::GetSettingsByIndex(i);
        if (settings.name == agentTypeName) return settings.agentTypeID;
    }
    return -1;
}

// sizeBox reaches out to both sides of the centre, so the box is twice as wide as it: centre 5
// with size 2 accepts 3 to 7. A negative size accepts nothing.
bool TavrinExtensions::IsInside(Vector3 me, Vector3 posBox, Vector3 sizeBox) {
    auto within = [](float v, float centre, float half) {
        return v >= centre - half && v <= centre + half;
    };
    return within(me.x, posBox.x, sizeBox.x) && within(me.y, posBox.y, sizeBox.y) &&
           within(me.z, posBox.z, sizeBox.z);
}

bool TavrinExtensions::IsInside(Vector2Int me, Vector2Int min, Vector2Int max) {
    return me.x >= min.x && me.x <= max.x && me.y >= min.y && me.y <= max.y;
}

engine::Collider2D* TavrinExtensions::GetNearest(std::span<engine::Collider2D* const> found,
                                                 Vector3 pos) {
    engine::Collider2D* nearest = nullptr;
    // Starting at infinity lets the first collider at a finite distance win. Squared distances
    // sort like real ones without a square root, and the strict comparison below keeps the earlier
    // of two equals.
    float best = INFINITY;
    for (engine::Collider2D* c : found) {
        if (!c) continue;
        float d = (c->GetTransform().Position() - pos).SqrMagnitude();
        if (d < best) {
            best = d;
            nearest = c;
        }
    }
    return nearest;
}

// The child is not activated here; calling again before the caller activates it returns the same
// child.
engine::Transform* TavrinExtensions::GetFirstInactiveChild(engine::Transform& parent) {
    engine::SceneObject& owner = parent.Owner();
    for (size_t i = 0; i < owner.ChildCount(); ++i)
        if (!owner.Child(i).ActiveSelf()) return &owner.Child(i).GetTransform();
    return nullptr;
}

Vector3 TavrinExtensions::GetPositionOnArc(Vector3 center, Vector3 forward, Vector3 right,
                                           float arcAngle, float radius, int total, int index) {
    // A single point goes straight ahead, and the early return keeps total - 1 below from being
    // zero.
    if (total <= 1) return center + forward * radius;
    // Angles run evenly from minus half the arc to plus half: an arc of 90 with 3 points gives
    // -45, 0 and 45 degrees.
    const float degrees = -arcAngle / 2 + arcAngle * static_cast<float>(index) / (total - 1);
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    // The tangent shifts the point along right while the forward part stays one radius, so at 45
    // degrees the offset is one radius each way. Keep arcAngle below 180, as the tangent grows
    // without bound towards 90 degrees.
    const Vector3 direction = forward + right * std::tan(radians);
    return center + direction * radius;
}

Vector3 TavrinExtensions::GetPositionSurround(Vector3 center, Vector3 forward, Vector3 right,
                                              float radius, int total, int index) {
    // A total of 0 or less also ends here, since no index fits it, so the division below has a
    // total of at least 2.
    if (index < 0 || index >= total) {
        engine::Log::Warning("Cannot find position, index is out of range! total = " +
                             std::to_string(total) + "; index = " + std::to_string(index));
        return center;
    }
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    // A lone point gets a random angle in the world's x-z plane; forward and right are not used,
    // and repeated calls differ.
    if (total == 1) {
        const float angle = engine::Random::Range(0.0f, kTurn);
        return center + Vector3{std::cos(angle), 0, std::sin(angle)} * radius;
    }
    // Index 0 lies along right and a quarter turn later along forward: 4 points give right,
    // forward, back and left. Forward is normalized but right is not, so pass a unit right for a
    // round circle.
    const float angle = static_cast<float>(index) * kTurn / static_cast<float>(total);
    return center + (right * std::cos(angle) + forward.Normalized() * std::sin(angle)) * radius;
}

bool TavrinExtensions::SameName(std::string_view a, std::string_view b, bool ignoreCase) {
    // Equal lengths are required first, which also keeps b[i] in range in the loop.
    if (a.size() != b.size()) return false;
    if (!ignoreCase) return a == b;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void TavrinExtensions::DrawGizmosCube(Vector3 center, Vector3 extend, engine::Quaternion rot) {
    // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z; an edge joins corners that
    // differ in one bit.
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        Vector3 local{i & 1 ? extend.x : -extend.x, i & 2 ? extend.y : -extend.y,
                      i & 4 ? extend.z : -extend.z};
        corners[i] = center + rot * local;
    }
    // An edge is drawn only from the corner whose bit is clear, so none is drawn twice: corner 0
    // joins 1, 2 and 4, and 8 corners times 3 bits, halved, make 12 edges.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) engine::RenderSystem::DrawDebugLine(corners[i], corners[i | bit]);
}

// --- hop -----------------------------------------------------------------------------------

engine::RoutineHandle TavrinExtensions::JumpTo(engine::Transform& jumper, Vector3 endPos,
                                               float height, float jumpTime,
                                               std::function<void()> actionEnd,
                                               std::optional<Vector3> startPos) {
    // The routine gets the owning object rather than the transform, so it can notice the object's
    // destruction between frames.
    return CoroutineRunner::Run(
        RoutineJump(&jumper.Owner(), endPos, height, jumpTime, std::move(actionEnd), startPos));
}

}  // namespace ropemaze
