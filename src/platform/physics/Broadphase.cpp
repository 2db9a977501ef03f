/*
 * Stores boxes in blocks of four, one vector per bound, and tests each box against whole blocks
 * from its successor on. A box's index gives its place: index 6 is lane 2 of block 1.
 */
#include "platform/physics/Broadphase.h"

#include <limits>

namespace ss {

namespace {
constexpr std::uint32_t kLanes = 4;
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

void Broadphase::Clear() {
  blocks_.clear();
  size_ = 0;
}

void Broadphase::Add(const Aabb& box) {
  const std::uint32_t lane = size_ % kLanes;
  // An inverted infinite box: every comparison with it fails, so padding lanes never pair.
  if (lane == 0) {
    const Lanes high{kInf, kInf, kInf, kInf}, low = -high;
    blocks_.push_back(Block{high, high, low, low});
  }
  Block& b = blocks_.back();
  b.minX[lane] = box.minX;
  b.minY[lane] = box.minY;
  b.maxX[lane] = box.maxX;
  b.maxY[lane] = box.maxY;
  ++size_;
}

void Broadphase::FindPairs(std::vector<Pair>& pairs) const {
  using Words = std::uint64_t __attribute__((vector_size(16)));
  pairs.clear();
  const Block* blocks = blocks_.data();  // a local, so storing pairs cannot make it reload
  const std::uint32_t count = static_cast<std::uint32_t>(blocks_.size());
  // Written as i + 1 < size_ because size_ - 1 would wrap around when there are no boxes.
  for (std::uint32_t i = 0; i + 1 < size_; ++i) {
    const Block& self = blocks[i / kLanes];
    const std::uint32_t lane = i % kLanes;
    const float ax0 = self.minX[lane], ay0 = self.minY[lane], ax1 = self.maxX[lane], ay1 = self.maxY[lane];
    // Starts at the block of box i + 1: block 1 for i = 3, but block 0 for i = 1, where j > i
    // drops lanes 0 and 1.
    for (std::uint32_t k = (i + 1) / kLanes; k < count; ++k) {
      const Block& b = blocks[k];
      const auto hit = (b.minX <= ax1) & (b.maxX >= ax0) & (b.minY <= ay1) & (b.maxY >= ay0);
      // A hit lane is all ones and a miss all zeros, so two 64-bit words show whether any lane
      // hit.
      const Words any = reinterpret_cast<Words>(hit);
      if (!(any[0] | any[1])) continue;  // the usual case: four misses
      for (std::uint32_t l = 0; l < kLanes; ++l) {
        const std::uint32_t j = k * kLanes + l;
        if (hit[l] && j > i) pairs.emplace_back(i, j);
      }
    }
  }
}

}  // namespace ss
