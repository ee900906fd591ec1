#pragma once
// Position, rotation and scale of a scene object relative to its parent, with the world
// values derived on demand. World matrices are cached; a change marks the object and its
// descendants dirty (a dirty object's descendants are always dirty, so marking stops early).

#include <cstdint>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& Owner() const { return owner_; }
    Transform* Parent() const;

    Vector3 LocalPosition() const { return localPosition_; }
    Quaternion LocalRotation() const { return localRotation_; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const { return LocalToWorld().Translation(); }
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // Product of the scales up the hierarchy (exact without rotated non-uniform parents).
    Vector3 LossyScale() const;

    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

    const Matrix4x4& LocalToWorld() const;
    Matrix4x4 WorldToLocal() const { return LocalToWorld().InverseAffine(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const {
        return WorldToLocal().MultiplyPoint(world);
    }
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }

    // Turns the object so its +Z points at `target` (a world point).
    void LookAt(Vector3 target, Vector3 up = Vector3::Up());

    // Changes whenever the world matrix changed (this transform or an ancestor moved);
    // lets followers such as physics bodies skip work when nothing moved.
    uint32_t WorldVersion() const {
        LocalToWorld();
        return version_;
    }

    // Followers that mirror many objects which rarely move (physics and its maze walls)
    // watch their transforms instead of polling each one: whenever a watched transform's
    // world matrix goes stale (it or an ancestor moved, or it changed parent) or its object's
    // layer changes, one global count moves on, so an unchanged count means none of them
    // changed. Only a clean transform going stale counts: a follower reads WorldVersion when
    // it starts watching and whenever it acts on a change. Watch and Unwatch calls pair up.
    static uint32_t WatchedChanges() { return watchedChanges_; }
    void Watch() { ++watchers_; }
    void Unwatch() { --watchers_; }
    // A change to the watched object that is not a move (its layer).
    void NoteChange() {
        if (watchers_) ++watchedChanges_;
    }

private:
    friend class SceneObject;
    friend class ObjectBuilder;
    void MarkDirty();

    SceneObject& owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    mutable Matrix4x4 world_;
    mutable bool dirty_ = true;
    mutable uint32_t version_ = 0;
    uint32_t watchers_ = 0;
    inline static uint32_t watchedChanges_ = 0;
};

}  // namespace engine
