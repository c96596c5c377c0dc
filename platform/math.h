/*
 * Supplies the vector, rotation, colour and scalar arithmetic that other platform headers take and
 * return by value. Operators build new values and leave their operands alone, except += and -=,
 * which assign the result of + or - back to the left side. Longer formulas rest on shorter ones:
 * Distance and normalized go through magnitude, and rotating a vector goes through Cross.
 * Comparison with == is exact to the bit pattern's value, so computed floats need
 * Mathf::Approximately instead.
 */
#pragma once
// Value types shared by every kind: vectors, rotations, colours, gradients.
// Plain values with no engine state: usable on any thread.
#include <algorithm>
#include <cmath>
#include <vector>

namespace prowl {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vector2 a, Vector2 b) = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }

  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vector3 operator*(float s, Vector3 a) { return a * s; }
  friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  // ShapeField uses this to decide whether a write counts as an edit, so even a tiny difference in
  // one component counts.
  friend bool operator==(Vector3 a, Vector3 b) = default;

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // A vector no longer than 1e-6 gives zero instead of being divided by a length near zero, so
  // callers can't count on a unit result.
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-6f ? *this / m : zero();
  }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, as swapping the arguments flips the sign: Cross(right(), up()) is forward().
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
  }
  // t outside 0..1 runs past the ends: 1.5 lands half the distance beyond b.
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  // Degrees; applied z, then x, then y (yaw last).
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  static Quaternion AngleAxis(float deg, Vector3 axis);
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  // Negating x, y and z undoes a rotation only at unit length; the length is not divided out here.
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static float Angle(Quaternion a, Quaternion b);
  Vector3 eulerAngles() const;

  // The right operand acts first: (a * b) * v turns v by b, then by a.
  friend Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // Expects a unit q, and saves building a matrix. A 90 degree yaw, about (0, 0.707, 0, 0.707), on
  // forward (0, 0, 1) gives t = (1.414, 0, 0); adding t * w = (1, 0, 0) and Cross(u, t) = (0, 0,
  // -1) yields (1, 0, 0), which is right.
  friend Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
  }
  // Compares components, not rotations: q and its full negation turn vectors alike yet are
  // unequal.
  friend bool operator==(Quaternion a, Quaternion b) = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static Color Lerp(Color x, Color y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  friend bool operator==(Color x, Color y) = default;
};

// Colour keys over 0..1, blended linearly; alpha follows the colour keys.
struct Gradient {
  struct Key {
    float time = 0;
    Color color;
  };
  std::vector<Key> keys;  // sorted by time
  Color Evaluate(float t) const;
};

// A bit set of the 32 layers.
struct LayerMask {
  unsigned value = 0;
  // The range test must come before the shift, which is undefined for a negative count or one of
  // 32 and up. Value 5 holds layers 0 and 2.
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
};

namespace Mathf {
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float cur, float target, float maxDelta) {
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
// The tolerance is 1e-5 up to magnitude 1 and grows with the larger value beyond: around 1000 it
// is about 0.01.
inline bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)}); }
}  // namespace Mathf

}  // namespace prowl
