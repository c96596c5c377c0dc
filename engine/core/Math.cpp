/*
 * Builds, blends and takes apart rotations held as quaternions, and looks up colours in a
 * gradient. Angles are degrees at the interface and radians inside. Inputs that leave a direction
 * or a divisor undefined get branches of their own, and blended results are brought back to unit
 * length.
 */
#include <algorithm>
#include <cmath>

#include "platform/math.h"

namespace prowl {

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  Vector3 n = axis.normalized();
  // Quaternions hold half the angle: 90 degrees about y gives y = w = 0.707.
  float half = deg * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // The rightmost factor acts first: roll, then pitch, then yaw. eulerAngles() undoes this very
  // order, so the two must change together.
  return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() < 1e-12f) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  // Looking straight along up makes the cross product vanish, so the forward axis takes the place
  // of up.
  if (r.sqrMagnitude() < 1e-12f) r = Vector3::Cross(Vector3::forward(), f).normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // In each branch s is four times the component it is built from. A positive trace means w
  // exceeds 0.5; otherwise the largest diagonal entry picks the largest of x, y and z, which keeps
  // the divisor away from zero. The identity has trace 3, so s = 4 and w = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q;
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  // Opposite directions have no single axis between them; any perpendicular one serves. Crossing
  // with right fails when a lies along it, hence the second try.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // This is the wanted quaternion scaled by twice the cosine of the half angle, so normalising
  // finishes it without trigonometry. At a right angle d = 0 and n = 1.414, giving w = 0.707.
  Quaternion q{c.x, c.y, c.z, 1.0f + d};
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping b takes the shorter way round.
  if (cosom < 0) {
    cosom = -cosom;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  float s0, s1;
  // Near zero angle sinom approaches zero too, so plain linear weights replace the division.
  if (cosom > 0.9995f) {
    s0 = 1 - t;
    s1 = t;
  } else {
    float omega = std::acos(cosom), sinom = std::sin(omega);
    s0 = std::sin((1 - t) * omega) / sinom;
    s1 = std::sin(t * omega) / sinom;
  }
  Quaternion q{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w};
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  // Rounding can push d just above 1, where acos gives NaN.
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): yaw (y), pitch (x), roll (z), degrees in [0, 360).
  float sinp = 2 * (w * x - y * z);
  float pitch = std::fabs(sinp) >= 1 ? std::copysign(kPi / 2, sinp) : std::asin(sinp);
  float yaw = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
  float roll = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
  auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
  return {wrap(pitch * kRad2Deg), wrap(yaw * kRad2Deg), wrap(roll * kRad2Deg)};
}

Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return Color{};
  t = std::clamp(t, 0.0f, 1.0f);
  if (t <= keys.front().time) return keys.front().color;
  // Relies on keys being in ascending time order. With keys at 0.2 and 0.6, t = 0.3 blends a
  // quarter of the way.
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float span = b.time - a.time;
      return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
    }
  }
  return keys.back().color;
}

}  // namespace prowl
