#pragma once
// Finds the pairs of axis-aligned boxes that overlap, for the physics step's first pass.
//
// Brute force, four boxes at a time: with the few dozen colliders of a scene, testing every pair
// with vector compares beats a sort-and-sweep and Box2D's dynamic tree (bench/README.md has the
// figures), and it yields the pairs already in index order.
#include <cstdint>
#include <utility>
#include <vector>

namespace ss {

/// An axis-aligned box in world units. Touching edges count as overlapping.
struct Aabb {
  float minX, minY, maxX, maxY;
};

class Broadphase {
 public:
  using Pair = std::pair<std::uint32_t, std::uint32_t>;

  /// Forgets the boxes (keeps the memory for the next step).
  void Clear();
  /// Adds a box; its index is the number of boxes added before it.
  void Add(const Aabb& box);
  std::uint32_t Size() const { return size_; }

  /// Replaces `pairs` with every overlapping pair (i, j), i < j, ordered by i, then by j.
  void FindPairs(std::vector<Pair>& pairs) const;

 private:
  // GCC/Clang vector extension: plain SIMD where the target has it, scalar code elsewhere.
  using Lanes = float __attribute__((vector_size(16)));
  struct Block {
    Lanes minX, minY, maxX, maxY;
  };
  std::vector<Block> blocks_;  ///< boxes 4k..4k+3; unused lanes hold a box that overlaps nothing
  std::uint32_t size_ = 0;
};

}  // namespace ss
