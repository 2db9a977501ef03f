/*
 * These are plain aggregates passed by value, with componentwise arithmetic and no clamping.
 * Equality compares the floats exactly, so values reached by different arithmetic may differ in
 * the last bit and compare unequal.
 */
#pragma once
// Small value types shared by the engine and the game: 2D/3D vectors and RGBA colours.
#include <cmath>

namespace ss {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec2 XY() const { return {x, y}; }
};

/// Channels from 0 to 1.
struct Color {
  // The default, opaque white, is the identity of operator*: multiplying by it leaves a tint
  // unchanged.
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color p, Color q) = default;
  friend Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  /// 0xRRGGBB, opaque.
  static constexpr Color Hex(unsigned rgb) {
    // Each byte is masked out and divided by 255, so 0xff gives exactly 1 and 0xfdf6e3 gives a red
    // of 253/255, about 0.992. Bits above the low 24 are ignored.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
  }
};

}  // namespace ss
