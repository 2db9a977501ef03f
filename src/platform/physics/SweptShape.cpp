#include "platform/physics/SweptShape.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

namespace ss {

namespace {

Vec2 Min(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vec2 Max(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

/// Half size of the shape's axis-aligned bounds.
Vec2 Extent(const SweptShape& s) {
  if (s.kind == SweptShape::Kind::Circle) return {s.radius, s.radius};
  return {std::abs(s.axisX.x) * s.half.x + std::abs(s.axisY.x) * s.half.y,
          std::abs(s.axisX.y) * s.half.x + std::abs(s.axisY.y) * s.half.y};
}

/// The GJK vertex cloud of `s` as seen from `origin`, shifted by `-back` a second time when the
/// shape moves: the convex hull of the two copies is the area it sweeps. Returns the count.
int Cloud(const SweptShape& s, Vec2 origin, Vec2 back, b2Vec2* out) {
  const Vec2 c = s.center - origin;
  int n = 0;
  if (s.kind == SweptShape::Kind::Circle) {
    out[n++] = {c.x, c.y};
  } else {
    const Vec2 ex = s.axisX * s.half.x, ey = s.axisY * s.half.y;
    for (Vec2 p : {c + ex + ey, c - ex + ey, c - ex - ey, c + ex - ey}) out[n++] = {p.x, p.y};
  }
  if (back.x != 0 || back.y != 0) {
    const int base = n;
    for (int i = 0; i < base; ++i) out[n++] = {out[i].x - back.x, out[i].y - back.y};
  }
  return n;
}

}  // namespace

Aabb SweptShape::Bounds() const {
  const Vec2 e = Extent(*this);
  const Vec2 start = center - sweep;
  const Vec2 lo = Min(center, start) - e, hi = Max(center, start) + e;
  return {lo.x, lo.y, hi.x, hi.y};
}

bool Touching(const SweptShape& a, const SweptShape& b) {
  // In a's frame a stands still at its end pose and b moves by the difference of the sweeps.
  const Vec2 rel = b.sweep - a.sweep;
  if (a.kind == SweptShape::Kind::Circle && b.kind == SweptShape::Kind::Circle) {
    // Distance from a's centre to the segment b's centre travels.
    const Vec2 end = b.center - a.center, start = end - rel;
    const float len2 = Dot(rel, rel);
    const float t = len2 > 0 ? std::clamp(Dot(Vec2{} - start, rel) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec2 closest = start + rel * t;
    const float reach = a.radius + b.radius;
    return Dot(closest, closest) <= reach * reach;
  }
  // GJK on the two vertex clouds (with the circles' radii), around a's centre for precision.
  b2Vec2 va[4], vb[8];
  b2DistanceInput in;
  in.proxyA.Set(va, Cloud(a, a.center, {}, va), a.kind == SweptShape::Kind::Circle ? a.radius : 0);
  in.proxyB.Set(vb, Cloud(b, a.center, rel, vb), b.kind == SweptShape::Kind::Circle ? b.radius : 0);
  in.transformA.SetIdentity();
  in.transformB.SetIdentity();
  in.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out.distance <= 10.0f * b2_epsilon;
}

}  // namespace ss
