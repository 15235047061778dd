/*
 * Declares the matrix type that composes transforms, applies them to points and vectors, and
 * inverts them; a default-constructed one is already the identity.
 */
#pragma once
// Column-major 4x4 matrix (m[column][row]) for placements and projections.

#include "engine/math/Quaternion.h"

namespace Engine {

struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, const Quaternion& r, Vector3 s);

    // Arguments are row first, storage is column first, so (0, 3) reads m[3][0].
    float operator()(int row, int col) const { return m[col][row]; }
    float& operator()(int row, int col) { return m[col][row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;

    Vector3 MultiplyPoint(Vector3 p) const;    // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const; // affine
    Vector3 MultiplyVector(Vector3 v) const;
    Vector4 operator*(Vector4 v) const;
    Matrix4x4 inverse() const;
};

} // namespace Engine
