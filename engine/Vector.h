/*
 * Small value types for vectors and colours, plus scalar helpers for angles, clamping and
 * wrapping. Arithmetic takes its operands by value and returns new values; only the compound
 * assignments change their object. Vector2 and Vector3 convert into each other implicitly, so 2D
 * and 3D code can be mixed without casts, at the price of z.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares each float exactly, so results reached by different arithmetic may differ in the
    // last bit; use a distance for nearness.
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths; compare it with the limit squared.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        const float m = magnitude();
        // Lengths up to 1e-5 give the zero vector instead of a division by almost nothing, so
        // callers must expect a zero direction. (3, 4) gives (0.6, 0.8).
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Holds the result between a and b: t = 1.5 gives the same as t = 1.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Signed angle in degrees from +x, counter-clockwise.
    float AngleDegrees() const { return std::atan2(y, x) * 57.29577951308232f; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: mirrors the engine-style implicit widening
    // Drops z silently: (1, 2, 3) passed through a Vector2 and back becomes (1, 2, 0).
    constexpr operator Vector2() const { return {x, y}; }    // NOLINT
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    // Multiplies component by component: (1, 2, 3) by (2, 2, 0) is (2, 4, 0).
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Without the clamp, t outside 0 to 1 goes past the ends: from 0 to 10, t = 1.2 gives 12.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        const Vector3 d = target - current;
        const float m = d.magnitude();
        // Returning the target itself avoids overshoot and rounding, so callers can test for
        // arrival with ==. The zero test still matters when maxDelta is negative, where the first
        // test fails and d / m would divide by zero. From x = 0 to 10 with a step of 3 the result
        // is 3; from 8 it is 10.
        if (m <= maxDelta || m == 0.f) return target;
        return current + d / m * maxDelta;
    }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
};

struct Color {
    // A default Color is opaque white, not transparent.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {
// Pi / 180; Rad2Deg is its reciprocal.
inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;
inline constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Expects lo to be no greater than hi.
inline constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Ping-pong of t between 0 and length.
inline float PingPong(float t, float length) {
    // A zero length would make fmod return NaN.
    if (length <= 0) return 0;
    const float l2 = length * 2;
    float m = std::fmod(t, l2);
    // fmod keeps the sign of t, so negatives are shifted into one period: with length 3, t = -1
    // becomes 5 and the result is 1.
    if (m < 0) m += l2;
    return length - std::fabs(m - length);
}
// Rounding down makes negatives wrap upwards: Repeat(-1, 3) is -1 + 3 = 2. The length must not be
// zero.
inline float Repeat(float t, float length) { return t - std::floor(t / length) * length; }
// The mathematical remainder: Mod(-1, 2) is 1.
inline constexpr int Mod(int a, int m) {
    // In C++ the remainder takes the sign of a, so -5 % 3 is -2 and adding m gives 1. This needs a
    // positive m.
    const int r = a % m;
    return r < 0 ? r + m : r;
}
}  // namespace math

}  // namespace engine
