/*
 * Lends out render targets and keeps returned ones for later requests of the same size and depth.
 * take() and give() flip an entry's flag and stamp it with the frame number, and endFrame() uses
 * that stamp to drop idle entries. It must run once a frame for the ages to mean anything.
 */
#include "platform/render/detail/RenderTexturePool.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/detail/GlDevice.h"

namespace fp::detail {

RenderTexturePool& RenderTexturePool::instance() {
  static RenderTexturePool pool;
  return pool;
}

RenderTexture* RenderTexturePool::take(int width, int height, int depthBits) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const unsigned device = GlDevice::generation();
  for (Entry& e : entries_) {
    // An entry from another device generation holds GL names of a context that is not current, so
    // it is skipped here and erased in endFrame().
    if (e.taken || e.device != device || e.depthBits != depthBits) continue;
    if (e.texture->width() != width || e.texture->height() != height) continue;
    e.taken = true;
    e.lastUsed = frame_;
    return e.texture.get();
  }
  Entry e;
  e.texture = std::make_unique<RenderTexture>(width, height, depthBits);
  e.depthBits = depthBits;
  e.taken = true;
  e.device = device;
  e.lastUsed = frame_;
  // The vector may move its entries as it grows, but the targets sit behind unique_ptr, so
  // pointers already lent out stay valid.
  entries_.push_back(std::move(e));
  return entries_.back().texture.get();
}

void RenderTexturePool::give(RenderTexture* texture) {
  if (!texture) return;
  for (Entry& e : entries_) {
    if (e.texture.get() != texture) continue;
    e.taken = false;
    e.lastUsed = frame_;
    return;
  }
  log::warn("render: ReleaseTemporary of a target that is not from the pool");
}

void RenderTexturePool::endFrame() {
  ++frame_;
  bool leaked = false;
  for (Entry& e : entries_) {
    if (e.taken) {
      leaked = true;
      e.taken = false;
    }
  }
  if (leaked) log::warn("render: a temporary target was not released in its frame; taken back");
  const unsigned device = GlDevice::generation();
  std::erase_if(entries_, [&](const Entry& e) {
    // A target last used in frame 10 survives while frame_ is 11 to 13 and is freed when it
    // reaches 14, since 14 - 10 is more than 3.
    return e.device != device || frame_ - e.lastUsed > kKeepFrames;
  });
}

void RenderTexturePool::clear() { entries_.clear(); }

int RenderTexturePool::inUse() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.taken; }));
}

}  // namespace fp::detail
