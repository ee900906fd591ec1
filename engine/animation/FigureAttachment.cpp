/*
 * Places its object from the figure's current pose. Follow looks the part up by name on each call,
 * so a change of figure, data or part name takes effect at the next one.
 */
#include "engine/animation/FigureAttachment.h"

#include <cmath>
#include <numbers>

#include "engine/animation/Figure.h"
#include "engine/core/SceneObject.h"

namespace engine {

void FigureAttachment::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("figure", figure);
    v("part", part);
    v("offset", offset);
    v("followRotation", followRotation);
}

void FigureAttachment::Follow() {
    Figure* f = figure.Get();
    if (!f) f = Owner().GetComponentInParent<Figure>();
    const FigureData* d = f ? f->data.Get() : nullptr;
    int index = d ? d->FindPart(part) : -1;
    // The pose may be shorter than the part list if the data changed since the last Evaluate.
    if (index < 0 || static_cast<size_t>(index) >= f->Pose().size()) return;
    Matrix4x4 m = f->PartToWorld(static_cast<size_t>(index));
    Transform& t = GetTransform();
    Vector3 p = m.MultiplyPoint({offset.x, offset.y, 0});
    // Keeps the object's own z, so its depth is not changed by following.
    t.SetPosition({p.x, p.y, t.Position().z});
    if (followRotation) {
        // The part's x axis on screen gives its turn (a mirrored figure turns the other way).
        Vector3 x = m.MultiplyVector({1, 0, 0});
        float degrees = std::atan2(x.y, x.x) * 180.0f / std::numbers::pi_v<float>;
        // A negative determinant means mirrored. Mirrored in x without a turn, the x axis is (-1,
        // 0), which reads as 180; adding 180 gives 360, so the object stays upright.
        if (m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0] < 0) degrees += 180;
        t.SetRotation(Quaternion::Euler(0, 0, degrees));
    }
}

}  // namespace engine
