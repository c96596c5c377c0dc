#pragma once
// Column-major 4x4 matrices as OpenGL takes them, built from the engine's
// left-handed frame (x right, y up, z forward).
#include <array>
#include <cmath>

#include "platform/math.h"

namespace prowl::frontend {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  const float* data() const { return m.data(); }

  friend Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, c);
        r.at(row, c) = s;
      }
    return r;
  }

  Vector3 TransformPoint(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  }
  // x, y, z, w of the projected point.
  std::array<float, 4> Project(Vector3 p) const {
    std::array<float, 4> out{};
    for (int row = 0; row < 4; ++row)
      out[row] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
    return out;
  }

  // Translation * rotation * scale.
  static Mat4 TRS(Vector3 t, Quaternion q, Vector3 s) {
    Mat4 r;
    Vector3 x = q * Vector3{s.x, 0, 0};
    Vector3 y = q * Vector3{0, s.y, 0};
    Vector3 z = q * Vector3{0, 0, s.z};
    r.at(0, 0) = x.x, r.at(1, 0) = x.y, r.at(2, 0) = x.z;
    r.at(0, 1) = y.x, r.at(1, 1) = y.y, r.at(2, 1) = y.z;
    r.at(0, 2) = z.x, r.at(1, 2) = z.y, r.at(2, 2) = z.z;
    r.at(0, 3) = t.x, r.at(1, 3) = t.y, r.at(2, 3) = t.z;
    return r;
  }

  // World to view: the camera looks down -z of view space, as GL expects,
  // so the engine's forward maps to -z.
  static Mat4 View(Vector3 eye, Quaternion rotation) {
    Vector3 r = rotation * Vector3::right();
    Vector3 u = rotation * Vector3::up();
    Vector3 f = rotation * Vector3::forward();
    Mat4 v;
    v.at(0, 0) = r.x, v.at(0, 1) = r.y, v.at(0, 2) = r.z, v.at(0, 3) = -Vector3::Dot(r, eye);
    v.at(1, 0) = u.x, v.at(1, 1) = u.y, v.at(1, 2) = u.z, v.at(1, 3) = -Vector3::Dot(u, eye);
    v.at(2, 0) = -f.x, v.at(2, 1) = -f.y, v.at(2, 2) = -f.z, v.at(2, 3) = Vector3::Dot(f, eye);
    return v;
  }

  static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    Mat4 p;
    p.m.fill(0);
    const float f = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    p.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
    p.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
    p.at(3, 2) = -1;
    return p;
  }

  // Pixels with the origin at the bottom left, as the UI lays out.
  static Mat4 Ortho(float width, float height) {
    Mat4 o;
    o.at(0, 0) = 2 / width;
    o.at(1, 1) = 2 / height;
    o.at(2, 2) = -1;
    o.at(0, 3) = -1;
    o.at(1, 3) = -1;
    return o;
  }
};

}  // namespace prowl::frontend
