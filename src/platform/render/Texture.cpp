#include "platform/render/Texture.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "platform/jobs/Threads.h"
#include "platform/log/Log.h"
#include "platform/os/Assets.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/detail/Gl.h"
#include "platform/render/detail/GlDevice.h"
#include "platform/render/detail/ImageFile.h"
#include "platform/scene/Camera.h"

namespace fp {
namespace {

std::unordered_map<std::string, std::shared_ptr<Texture>>& cache() {
  static std::unordered_map<std::string, std::shared_ptr<Texture>> c;
  return c;
}

std::string resolvePath(const std::string& path) {
  namespace fs = std::filesystem;
  if (fs::path(path).is_relative()) {
    fs::path underAssets = Assets::root() / path;
    std::error_code ec;
    if (fs::exists(underAssets, ec)) return underAssets.string();
  }
  return path;
}

// Straight RGBA rows from the top as GL takes them: premultiplied, bottom row first (so v = 0 is
// the bottom).
std::vector<std::uint8_t> glPixels(int width, int height, const std::uint8_t* src) {
  std::vector<std::uint8_t> px(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* s = src + static_cast<size_t>(y) * width * 4;
    std::uint8_t* d = px.data() + static_cast<size_t>(height - 1 - y) * width * 4;
    for (int x = 0; x < width; ++x) {
      const unsigned a = s[x * 4 + 3];
      for (int c = 0; c < 3; ++c) d[x * 4 + c] = static_cast<std::uint8_t>((s[x * 4 + c] * a + 127) / 255);
      d[x * 4 + 3] = static_cast<std::uint8_t>(a);
    }
  }
  return px;
}

// Bytes uploaded under the running device; textures of a device that has gone are not counted.
std::size_t& gpuBytes() {
  static std::size_t bytes = 0;
  static unsigned generation = 0;
  if (generation != detail::GlDevice::generation()) {
    generation = detail::GlDevice::generation();
    bytes = 0;
  }
  return bytes;
}

}  // namespace

Texture::~Texture() {
  if (name_ && device_ == detail::GlDevice::generation()) {
    glDeleteTextures(1, &name_);
    gpuBytes() -= bytes_;
  }
}

std::size_t Texture::gpuMemory() { return gpuBytes(); }

glm::vec4 Texture::uvOf(const glm::ivec4& r) const {
  if (width_ <= 0 || height_ <= 0 || r.z <= r.x || r.w <= r.y) return {0, 0, 0, 0};
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  return {r.x / w, 1.0f - r.w / h, r.z / w, 1.0f - r.y / h};
}

glm::vec4 Texture::opaqueRect() const { return uvOf(opaqueRect_); }
glm::vec4 Texture::flatRect() const { return uvOf(flatRect_); }
glm::vec4 Texture::contentRect() const {
  if (!contentKnown_) return {0, 0, 1, 1};
  return uvOf(contentRect_);
}

namespace {

// The opaque rectangle grown from the picture's centre: the opaque run of the middle row (or
// column), then as many rows (columns) either side as are opaque across it; the larger of the two.
glm::ivec4 opaqueRectOf(const std::uint8_t* px, int w, int h) {
  auto solid = [&](int x, int y) { return px[(static_cast<size_t>(y) * w + x) * 4 + 3] == 255; };
  auto grow = [&](bool rows) {
    const int n = rows ? w : h, m = rows ? h : w, mid = m / 2;
    auto at = [&](int i, int j) { return rows ? solid(i, j) : solid(j, i); };
    int a = n / 2, b = n / 2;
    if (!at(a, mid)) return glm::ivec4(0);
    while (a > 0 && at(a - 1, mid)) --a;
    while (b + 1 < n && at(b + 1, mid)) ++b;
    auto whole = [&](int j) {
      for (int i = a; i <= b; ++i)
        if (!at(i, j)) return false;
      return true;
    };
    int lo = mid, hi = mid;
    while (lo > 0 && whole(lo - 1)) --lo;
    while (hi + 1 < m && whole(hi + 1)) ++hi;
    return rows ? glm::ivec4(a, lo, b + 1, hi + 1) : glm::ivec4(lo, a, hi + 1, b + 1);
  };
  const glm::ivec4 r = grow(true), c = grow(false);
  auto area = [](glm::ivec4 q) { return static_cast<long long>(q.z - q.x) * (q.w - q.y); };
  return area(r) >= area(c) ? r : c;
}

// Pictures up to this many texels are searched for their largest opaque and flat rectangles at
// upload (about a millisecond each at the most); larger ones are backgrounds, which do not move.
constexpr long long kFlatSearchTexels = 512 * 1024;
constexpr int kFlatMinSide = 32;

// The largest rectangle of texels that `in` accepts, by the largest rectangle under each row's
// histogram of accepted texels; empty when it is thinner than kFlatMinSide.
template <class In>
glm::ivec4 largestRectOf(int w, int h, In in) {
  std::vector<int> height(static_cast<size_t>(w) + 1, 0);  // a zero past the end empties the stack
  std::vector<int> stack;
  stack.reserve(static_cast<size_t>(w) + 1);
  glm::ivec4 best{0, 0, 0, 0};
  long long bestArea = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) height[static_cast<size_t>(x)] = in(x, y) ? height[static_cast<size_t>(x)] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= w; ++x) {
      while (!stack.empty() && height[static_cast<size_t>(stack.back())] >= height[static_cast<size_t>(x)]) {
        const int top = height[static_cast<size_t>(stack.back())];
        stack.pop_back();
        const int x0 = stack.empty() ? 0 : stack.back() + 1;
        if (const long long a = static_cast<long long>(top) * (x - x0);
            a > bestArea && top >= kFlatMinSide && x - x0 >= kFlatMinSide) {
          bestArea = a;
          best = {x0, y + 1 - top, x, y + 1};
        }
      }
      stack.push_back(x);
    }
  }
  return best;
}

// The largest rectangle all of the colour at the picture's centre (the body of a plain panel).
glm::ivec4 flatRectOf(const std::uint8_t* px, int w, int h) {
  auto texel = [&](int x, int y) {
    std::uint32_t v = 0;
    std::memcpy(&v, px + (static_cast<size_t>(y) * w + x) * 4, 4);
    return v;
  };
  const std::uint32_t centre = texel(w / 2, h / 2);
  return largestRectOf(w, h, [&](int x, int y) { return texel(x, y) == centre; });
}

// The largest opaque rectangle: no smaller than the one grown from the centre.
glm::ivec4 largestOpaqueRectOf(const std::uint8_t* px, int w, int h) {
  const glm::ivec4 grown = opaqueRectOf(px, w, h);
  const glm::ivec4 best =
      largestRectOf(w, h, [&](int x, int y) { return px[(static_cast<size_t>(y) * w + x) * 4 + 3] == 255; });
  auto area = [](glm::ivec4 q) { return static_cast<long long>(q.z - q.x) * (q.w - q.y); };
  return area(best) > area(grown) ? best : grown;
}

}  // namespace

glm::vec2 Texture::opaqueBand() const {
  if (height_ <= 0 || opaqueRows_.y <= opaqueRows_.x) return {0, 0};
  // v down from the top, as the UI's uv runs.
  return {1.0f - static_cast<float>(opaqueRows_.y) / height_, 1.0f - static_cast<float>(opaqueRows_.x) / height_};
}

bool Texture::upToDate() const {
  // With no device the size is all a texture can have, so it counts as current; otherwise load()
  // would read the file again on each call.
  return !detail::GlDevice::current() || (name_ != 0 && device_ == detail::GlDevice::generation());
}

void Texture::clearCache() {
  stopPrefetching();
  cache().clear();
}

void Texture::upload(int width, int height, const void* rgba, bool mipmaps) {
  static std::uint64_t nextSerial = 0;
  serial_ = ++nextSerial;
  width_ = width;
  height_ = height;
  opaqueRows_ = {0, 0};
  solidWhite_ = false;
  opaqueRect_ = {0, 0, 0, 0};
  flatRect_ = {0, 0, 0, 0};
  contentRect_ = {0, 0, 0, 0};
  contentKnown_ = rgba != nullptr;
  if (rgba) {
    // Rows come bottom first.
    const auto* px = static_cast<const std::uint8_t*>(rgba);
    const size_t count = static_cast<size_t>(width) * height * 4;
    solidWhite_ = count > 0 && std::all_of(px, px + count, [](std::uint8_t v) { return v == 255; });
    // One pass over the rows: the box of every texel that is not wholly see-through, and the
    // longest run of rows without a see-through one.
    glm::ivec4 content{width, height, 0, 0};
    int run = 0;
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = px + static_cast<size_t>(y) * width * 4;
      bool solid = true;
      int first = -1, last = -1;
      for (int x = 0; x < width; ++x) {
        const std::uint8_t a = row[static_cast<size_t>(x) * 4 + 3];
        solid = solid && a == 255;
        if (a != 0) {
          if (first < 0) first = x;
          last = x;
        }
      }
      if (first >= 0)
        content = {std::min(content.x, first), std::min(content.y, y), std::max(content.z, last + 1), y + 1};
      run = solid ? run + 1 : 0;
      if (run > opaqueRows_.y - opaqueRows_.x) opaqueRows_ = {y + 1 - run, y + 1};
    }
    contentRect_ = content.z > content.x ? content : glm::ivec4(0);
    if (width > 0 && height > 0) {
      // The largest rectangles are searched for only where that stays cheap; the grown one is the
      // largest search's floor.
      const bool search = static_cast<long long>(width) * height <= kFlatSearchTexels;
      opaqueRect_ = search ? largestOpaqueRectOf(px, width, height) : opaqueRectOf(px, width, height);
      if (search) flatRect_ = flatRectOf(px, width, height);
    }
  }
  if (!detail::GlDevice::current()) return;
  device_ = detail::GlDevice::generation();
  glGenTextures(1, &name_);
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // RGBA8, and a third more for a mipmap chain.
  bytes_ = static_cast<std::size_t>(width) * height * 4;
  if (mipmaps && rgba) bytes_ += bytes_ / 3;
  gpuBytes() += bytes_;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmaps && rgba) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
}

void Texture::warmUpDriver(bool canvasCopy) {
  if (!detail::GlDevice::current()) return;
  // llvmpipe builds its mipmap pass once per kind of picture: width and height each a power of
  // two or not (35 to 50 ms each, in the frame that first uploads one of that kind).
  const std::vector<std::uint32_t> px(64 * 64, 0xffffffffu);
  for (const glm::ivec2 size : {glm::ivec2(64, 64), glm::ivec2(48, 64), glm::ivec2(64, 48), glm::ivec2(48, 48)}) {
    GLuint warm = 0;
    glGenTextures(1, &warm);
    glBindTexture(GL_TEXTURE_2D, warm);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glDeleteTextures(1, &warm);
  }
  if (canvasCopy) {
    // The first copy of the canvas to the window's back buffer builds the driver's blit (15 ms).
    // The window shows nothing of it: the first frame copies the whole canvas over it.
    RenderTexture canvas(12, 12);  // not a power of two, as a window's size
    glBindFramebuffer(GL_READ_FRAMEBUFFER, canvas.glFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, 12, 12, 0, 0, 12, 12, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glFinish();
}

void Texture::setWrap(bool repeat) const {
  // repeat_ mirrors the wrap mode held by GL and starts false, matching the clamp set in upload().
  // This skips redundant GL calls, but the calls below act on whatever texture is bound, so bind
  // this one first.
  if (repeat == repeat_ || !name_) return;
  repeat_ = repeat;
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// A picture read and premultiplied off the main thread, waiting for its upload.
struct detail::DecodedPicture {
  bool ok = false;
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // glPixels' form
  std::string why;
};

namespace {

using Decoded = detail::DecodedPicture;

Decoded decode(const std::string& path) {
  Decoded d;
  PixelImage image;
  if (detail::readImageFile(resolvePath(path), image, d.why) && !image.empty()) {
    d.ok = true;
    d.width = image.width;
    d.height = image.height;
    d.pixels = glPixels(image.width, image.height, image.rgba.data());
  }
  return d;
}

// Reads prefetched pictures on two threads of its own, so that a page or level finds its
// pictures decoded when it first draws (a large picture takes 15 to 40 ms to rasterise).
class PictureLoader {
 public:
  static PictureLoader& instance() {
    static PictureLoader l;
    return l;
  }
  ~PictureLoader() { stop(); }

  void queue(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (known_.count(path)) return;
    known_.insert(path);
    todo_.push_back(path);
    if (threads_.empty()) {
      stopping_ = false;
      for (int i = 0; i < kThreads; ++i)
        threads_.emplace_back([this] {
          run();
          detail::imageReaderThreadEnds();
        });
    }
    wake_.notify_one();
  }

  // The decoded picture of `path`: waits when it is being read now; false when it was never
  // queued or is still waiting its turn (dropped from the queue: the caller reads it itself).
  bool take(const std::string& path, Decoded& out) {
    std::unique_lock lock(mutex_);
    if (!known_.count(path)) return false;
    if (auto it = std::find(todo_.begin(), todo_.end(), path); it != todo_.end()) {
      todo_.erase(it);
      known_.erase(path);
      return false;
    }
    done_.wait(lock, [&] { return !busy_.count(path); });
    known_.erase(path);
    auto it = ready_.find(path);
    if (it == ready_.end()) return false;
    out = std::move(it->second);
    ready_.erase(it);
    return true;
  }

  // Queued, being read or read and not yet made into a texture (which costs a few ms more).
  int pending() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(known_.size());
  }
  bool pending(const std::string& path) {
    std::lock_guard lock(mutex_);
    return known_.count(path) > 0;
  }

  // One decoded picture, any; false when none is ready.
  bool takeReady(std::string& path, Decoded& out) {
    std::lock_guard lock(mutex_);
    if (ready_.empty()) return false;
    auto it = ready_.begin();
    path = it->first;
    out = std::move(it->second);
    ready_.erase(it);
    known_.erase(path);
    return true;
  }

  void stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      todo_.clear();
      wake_.notify_all();
    }
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    std::lock_guard lock(mutex_);
    ready_.clear();
    known_.clear();
  }

 private:
  static constexpr int kThreads = 2;
  void run() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [&] { return stopping_ || !todo_.empty(); });
      if (stopping_) return;
      std::string path = std::move(todo_.front());
      todo_.pop_front();
      busy_.insert(path);
      lock.unlock();
      Decoded d = decode(path);
      lock.lock();
      busy_.erase(path);
      ready_[path] = std::move(d);
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::string> todo_;
  std::unordered_set<std::string> known_, busy_;  // known: queued, being read or ready
  std::unordered_map<std::string, Decoded> ready_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace

void Texture::stopPrefetching() { PictureLoader::instance().stop(); }

void Texture::prefetch(const std::string& path) {
  // Without threads (the web build) a picture is read where it is first drawn, as before.
  if (path.empty() || !threadsAvailable() || !detail::GlDevice::current()) return;
  if (auto it = cache().find(path); it != cache().end() && it->second->upToDate()) return;
  PictureLoader::instance().queue(path);
}

int Texture::uploadPrefetched(double budgetMs) {
  const auto start = std::chrono::steady_clock::now();
  int uploaded = 0;
  std::string path;
  Decoded d;
  while (detail::GlDevice::current() && PictureLoader::instance().takeReady(path, d)) {
    auto& c = cache();
    if (auto it = c.find(path); it == c.end() || !it->second->upToDate()) {
      c[path] = fromDecoded(path, std::move(d));
      ++uploaded;
    }
    if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >= budgetMs) break;
  }
  return uploaded;
}

std::shared_ptr<Texture> Texture::fromDecoded(const std::string& path, detail::DecodedPicture&& d) {
  std::shared_ptr<Texture> t(new Texture());
  t->path_ = path;
  if (d.ok) {
    // Small pictures (balls, particles) are drawn near their own size: bilinear is enough and
    // cheaper per pixel than trilinear on a software rasteriser. Pictures as wide or as tall as
    // the design frame are backgrounds and covers, drawn across the screen, never much smaller:
    // a mipmap chain would be a third more memory for nothing.
    const bool frameSized = d.width >= Screen::kDesignWidth || d.height >= Screen::kDesignHeight;
    const bool mipmaps = std::max(d.width, d.height) > 32 && !frameSized;
    t->upload(d.width, d.height, d.pixels.data(), mipmaps);
  } else {
    log::warn("render: cannot load the picture '{}': {}", resolvePath(path), d.why);
    const std::uint32_t magenta = 0xffff00ffu;
    t->upload(1, 1, &magenta, false);
  }
  return t;
}

static Texture::FileLoads& fileLoadsRef() {
  static Texture::FileLoads loads;
  return loads;
}

Texture::FileLoads Texture::fileLoads() { return fileLoadsRef(); }

namespace {
bool gDeferReads = false;
bool gDeferred = false;
}  // namespace

int Texture::picturesBeingRead() { return PictureLoader::instance().pending(); }
bool Texture::beingRead(const std::string& path) { return PictureLoader::instance().pending(path); }

void Texture::setDeferReads(bool on) {
  gDeferReads = on;
  if (on) gDeferred = false;
}

bool Texture::readsDeferred() { return gDeferred; }

std::shared_ptr<Texture> Texture::load(const std::string& path) {
  auto& c = cache();
  if (auto it = c.find(path); it != c.end()) {
    // A texture loaded before the GL renderer started knows only its size: load it again.
    if (it->second->upToDate()) return it->second;
  }
  if (gDeferReads && PictureLoader::instance().pending(path)) {
    gDeferred = true;
    static const std::uint32_t clear = 0;
    static std::shared_ptr<Texture> standIn;
    if (!standIn || !standIn->upToDate()) standIn = std::shared_ptr<Texture>(fromPixels(1, 1, &clear).release());
    return standIn;
  }
  const auto start = std::chrono::steady_clock::now();
  struct Count {
    std::chrono::steady_clock::time_point start;
    ~Count() {
      ++fileLoadsRef().count;
      fileLoadsRef().ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
  } count{start};
  Decoded d;
  if (!PictureLoader::instance().take(path, d)) d = decode(path);
  std::shared_ptr<Texture> t = fromDecoded(path, std::move(d));
  c[path] = t;
  return t;
}

std::unique_ptr<Texture> Texture::fromPixels(int width, int height, const void* rgba) {
  std::unique_ptr<Texture> t(new Texture());
  if (width <= 0 || height <= 0) {
    log::warn("render: a texture of {}x{} pixels cannot be made", width, height);
    return t;
  }
  // Flip to bottom-first and premultiply, as for files.
  const std::vector<std::uint8_t> px = glPixels(width, height, static_cast<const std::uint8_t*>(rgba));
  t->upload(width, height, px.data(), false);
  return t;
}

bool SpriteTexture::waiting(const std::shared_ptr<const Texture>& set, const std::string& sprite) const {
  if (set || sprite.empty()) return false;
  if (loaded_ && loaded_->path() == sprite && loaded_->upToDate()) return false;
  return Texture::beingRead(sprite);
}

const Texture* SpriteTexture::resolve(const std::shared_ptr<const Texture>& set, const std::string& sprite) const {
  if (set) return set.get();
  if (sprite.empty()) return nullptr;
  // The cached texture keeps its own path: one string all the sprites showing it share.
  if (!loaded_ || loaded_->path() != sprite || !loaded_->upToDate()) loaded_ = Texture::load(sprite);
  return loaded_.get();
}

}  // namespace fp
