/*
 * Keeps a local position, rotation and scale and derives world values through the owner's parent
 * chain. Setters store a local value and mark the subtree stale; LocalToWorld rebuilds a stale
 * matrix on the next read. World setters convert into the parent's space and then use the local
 * setters.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {

Transform* Transform::Parent() const {
    SceneObject* p = owner_.Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::MarkDirty() {
    if (dirty_) return;  // descendants of a dirty transform are dirty already
    dirty_ = true;
    // Reached only on the change from clean to dirty, so several moves between two reads count
    // once for a watcher.
    NoteChange();
    for (size_t i = 0; i < owner_.ChildCount(); ++i) owner_.Child(i).GetTransform().MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4x4& Transform::LocalToWorld() const {
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        const Transform* parent = Parent();
        // Asking the parent first also cleans every stale ancestor, which keeps the rule that a
        // clean transform has no dirty ancestor.
        world_ = parent ? parent->LocalToWorld() * local : local;
        dirty_ = false;
        ++version_;
    }
    return world_;
}

void Transform::SetPosition(Vector3 p) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->WorldToLocal().MultiplyPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    Quaternion q = localRotation_;
    // Each ancestor is multiplied on the left, from the nearest outwards, giving root * ... *
    // parent * local.
    for (const Transform* t = Parent(); t; t = t->Parent()) q = t->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quaternion q) {
    const Transform* parent = Parent();
    // Solves parent * local = q for local. Normalising keeps rounding errors from building up over
    // repeated calls.
    SetLocalRotation(parent ? (parent->Rotation().Inverse() * q).Normalized() : q);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = Parent(); t; t = t->Parent()) s = Vector3::Scale(t->localScale_, s);
    return s;
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    SetRotation(Quaternion::LookRotation(target - Position(), up));
}

}  // namespace engine
