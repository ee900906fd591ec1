#pragma once
// Unit quaternion rotations. Euler angles are in degrees and applied about Z, then X, then Y
// (so a rotation about Y is the outermost); a look rotation maps local +Z to `forward`.

#include "engine/core/Vector.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    constexpr bool operator==(const Quaternion&) const = default;
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;  // rotates v

    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Euler angles in degrees in [0, 360), the inverse of Euler() for the same order.
    Vector3 EulerAngles() const;
    // Rotation whose +Z points along forward and whose +Y lies towards up. A zero forward
    // gives the identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static float Angle(Quaternion a, Quaternion b);  // degrees
};

}  // namespace engine
