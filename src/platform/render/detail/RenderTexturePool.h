#pragma once
// The pool behind RenderTexture::GetTemporary. A free target is reused when its size and depth
// match; targets left unused for kKeepFrames frames are freed at the end of a frame.

#include <memory>
#include <vector>

namespace fp {
class RenderTexture;
}

namespace fp::detail {

class RenderTexturePool {
 public:
  static RenderTexturePool& instance();

  RenderTexture* take(int width, int height, int depthBits);
  void give(RenderTexture* texture);
  // Called once a frame: frees what has not been used for a while. Targets still taken are
  // reported once (a hook that forgot to release) and given back.
  void endFrame();
  // Frees everything (the GL context is going away).
  void clear();
  int inUse() const;
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  static constexpr int kKeepFrames = 3;
  struct Entry {
    std::unique_ptr<RenderTexture> texture;
    int depthBits = 0;
    bool taken = false;
    unsigned device = 0;
    long long lastUsed = 0;
  };
  std::vector<Entry> entries_;
  long long frame_ = 0;
};

}  // namespace fp::detail
