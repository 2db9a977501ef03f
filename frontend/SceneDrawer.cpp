#include "frontend/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/DrawBackEnd.h"
#include "frontend/SpriteCache.h"
#include "frontend/TextCache.h"

namespace ss {
namespace {

// A size animation settles on an exact raster after this many frames at one size; a growing one
// rasterises with headroom so it does not rasterise every frame (at least this much, more for a
// fast pop-in: as much as two frames more of the growth it just had, up to the most), and only
// once it outgrows its raster by more than the slack (a pop-in overshooting the size it settles
// at is drawn a little enlarged for those few frames).
constexpr int kSettleFrames = 8;
constexpr float kGrowHeadroom = 1.25f;
constexpr float kMostGrowHeadroom = 2;
constexpr float kGrowSlack = 1.1f;
// A drawing's last settled size is taken for one new on screen at up to this many times its size.
constexpr float kSettledReach = 4;

}  // namespace

SceneDrawer::SceneDrawer(std::unique_ptr<DrawBackEnd> backEnd, SpriteCache& sprites, TextCache& texts)
    : sprites_(&sprites), texts_(&texts), backEnd_(std::move(backEnd)) {}

SceneDrawer::~SceneDrawer() = default;

void SceneDrawer::Draw(const Scene& scene, const Letterbox& box, double wallSeconds) {
  Draw(DrawList::Of(scene, box, wallSeconds));
}

void SceneDrawer::Draw(const DrawList& list) {
  backEnd_->Begin(list);
  ++frame_;
  // Every raster this frame needs is started side by side before the first is drawn.
  std::vector<Vec2> rasters(list.items.size());
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    if (item.kind != DrawItem::Kind::Sprite) continue;
    bool same = false;
    rasters[i] = RasterFor(item, same);
    if (!same && rasters[i].x >= 0.5f && rasters[i].y >= 0.5f) sprites_->Prefetch(item.sprite, rasters[i].x, rasters[i].y);
  }
  // Forget what was not drawn lately (objects gone); pointers may be reused by new ones.
  if (frame_ % 120 == 0) {
    std::erase_if(spriteState_, [this](const auto& kv) { return kv.second.frame + 1 < frame_; });
    std::erase_if(textState_, [this](const auto& kv) { return kv.second.frame + 1 < frame_; });
  }
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    switch (item.kind) {
      case DrawItem::Kind::Sprite:
        if (rasters[i].x >= 0.5f && rasters[i].y >= 0.5f) backEnd_->Sprite(item, rasters[i]);
        break;
      case DrawItem::Kind::Label: backEnd_->Label(item, LinePxFor(item)); break;
      case DrawItem::Kind::Field: backEnd_->Field(item); break;
      case DrawItem::Kind::Trail: backEnd_->Trail(item); break;
    }
  }
}

Vec2 SceneDrawer::RasterFor(const DrawItem& item, bool& same) {
  const Vec2 want = item.size;
  auto [it, added] = spriteState_.try_emplace(item.source);
  SpriteState& st = it->second;
  const bool known = !added && st.frame + 1 == frame_ && st.sprite == item.sprite;
  Sized next{want, want, 0};
  if (!known) {
    st.sprite = item.sprite;
    // New on screen, often mid-animation (popping in): a bigger raster of it may already exist,
    // or the last one of the drawing shows how big it will settle.
    if (const auto larger = sprites_->LargerRaster(item.sprite, want.x, want.y)) {
      next.raster = *larger;
    } else if (const auto settled = lastSettled_.find(item.sprite.asset); settled != lastSettled_.end()) {
      const Vec2 p = settled->second;
      if (p.x > want.x && p.y > want.y && p.x <= want.x * kSettledReach && p.y <= want.y * kSettledReach) next.raster = p;
    }
  } else {
    const Sized& last = st.size;
    next.still = last.want == want ? last.still + 1 : 0;
    next.raster = last.raster;
    const bool settled = SpriteCache::Bucket(last.raster.x) == SpriteCache::Bucket(want.x) &&
                         SpriteCache::Bucket(last.raster.y) == SpriteCache::Bucket(want.y);
    if (next.still == kSettleFrames) lastSettled_[item.sprite.asset] = want;
    const float growth = std::max(want.x / std::max(last.want.x, 1.0f), want.y / std::max(last.want.y, 1.0f));
    if (next.still >= kSettleFrames) next.raster = want;
    else if (settled) next.raster = last.raster;
    else if (want.x > last.raster.x * kGrowSlack || want.y > last.raster.y * kGrowSlack)
      next.raster = want * std::clamp(growth * growth, kGrowHeadroom, kMostGrowHeadroom);
    else if ((want.x < last.raster.x * 0.5f || want.y < last.raster.y * 0.5f) && want.x <= last.want.x && want.y <= last.want.y)
      next.raster = want;  // much smaller and not growing into it
  }
  same = known && SpriteCache::Bucket(next.raster.x) == SpriteCache::Bucket(st.size.raster.x) &&
         SpriteCache::Bucket(next.raster.y) == SpriteCache::Bucket(st.size.raster.y);
  st.size = next;
  st.frame = frame_;
  return next.raster;
}

int SceneDrawer::LinePxFor(const DrawItem& item) {
  const int want = item.text.linePx;
  SizedText next{want, want, 0, frame_};
  auto [it, added] = textState_.try_emplace(item.source);
  if (!added && it->second.frame + 1 == frame_) {
    const SizedText& last = it->second;
    next.still = last.want == want ? last.still + 1 : 0;
    next.linePx = last.linePx;
    if (next.still >= kSettleFrames) next.linePx = want;
    else if (want > last.linePx) next.linePx = static_cast<int>(std::ceil(want * kGrowHeadroom));
    else if (want < last.linePx / 2) next.linePx = want;
  } else if (const int larger = texts_->AdoptedLarger(item.text)) {
    next.linePx = larger;
  }
  it->second = next;
  return next.linePx;
}

}  // namespace ss
