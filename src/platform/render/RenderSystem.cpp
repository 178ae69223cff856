#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/log/Log.h"
#include "platform/os/Window.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/CameraPass.h"
#include "platform/render/detail/GlDevice.h"
#include "platform/render/detail/RenderTexturePool.h"
#include "platform/render/detail/SpriteBatch.h"
#include "platform/scene/Camera.h"

namespace fp {
namespace {
RenderSystem* gCurrent = nullptr;
}  // namespace

struct RenderSystem::Impl {
  std::unique_ptr<Window> window;
  std::unique_ptr<detail::GlDevice> device;
  std::unique_ptr<detail::SpriteBatch> batch;
  std::unique_ptr<detail::CameraPass> pass;

  std::unordered_set<Camera*> allCameras;
  // Gives cameras of equal depth a fixed order, which the set of pointers cannot.
  std::unordered_map<const Camera*, unsigned long long> cameraSerial;  // creation order
  unsigned long long nextCameraSerial = 0;
  detail::SceneLists lists;

  struct CameraState {
    bool usesHooks = false;
    bool probed = false;
    std::vector<Component*> hooks;  // the components tried at the last probe
    std::vector<Component*> idle;   // those of them that left their destination untouched
  };
  std::unordered_map<const Camera*, CameraState> cameras;
  long long frame = 0;
  bool screenDrawn = false;
  // Reused every frame, so that a frame allocates nothing once the scene has been drawn.
  std::vector<Camera*> frameCameras;
  std::vector<Component*> frameHooks;
  std::vector<std::shared_ptr<const UiLayer>> frameLayers;
  UiDrawList frameUi;
  UiDrawList nextFrameUi;  // queued while the layers drew
  size_t queuedBeforeLayers = 0;
  // The pieces of the picture on the screen now, and of the frame being judged.
  struct Piece {
    std::uint64_t hash;
    glm::ivec4 box;  // screen pixels from the bottom left (x0, y0, x1, y1); empty: none
    bool hand = false;  // seen by a camera only an image hook draws
    // UI quads: where the quad paints one flat colour, and what that colour follows from (0: none).
    glm::ivec4 flat = {0, 0, 0, 0};
    std::uint64_t flatKey = 0;
  };
  struct Snapshot {
    std::unordered_map<const void*, Piece> world;  // by component
    std::unordered_map<const void*, std::vector<glm::ivec4>> particles;  // each live particle's box
    std::vector<Piece> ui;                         // by place in the list
    std::uint64_t whole = 0;
  };
  Snapshot shown, next;
  bool shownValid = false;  // false: the screen's pixels are unknown, the next frame draws whole
  std::vector<const Camera*> damageCameras, handCameras;
  std::vector<glm::ivec4> damage;  // this frame's boxes to draw again
  std::vector<std::pair<std::ptrdiff_t, glm::ivec4>> opaqueQuads;  // UI quads by place, what they hide
  std::vector<glm::ivec4> pieces, cut, rims;
  std::vector<bool> passHooks;  // per box: its pass runs the cameras' hooks (empty: every pass)
  // In a window the frame is drawn into this and copied to the back buffer, which a swap may
  // leave with any pixels: a frame that redraws part of the picture needs the rest kept.
  std::unique_ptr<RenderTexture> canvas;
  unsigned plainSampler = 0;  // linear, no mipmaps: for UI pictures drawn magnified
  std::optional<std::chrono::steady_clock::time_point> holdingSince;  // frames held for pictures
  int heldFrames = 0;
  // Headless: the fence after the last presented frame, whose pixels the driver may still be
  // finishing while the next frame runs (null: none in flight).
  GLsync inFlight = nullptr;

  // Waits until the frame in flight is finished; returns the milliseconds waited.
  double finishInFlight() {
    if (!inFlight) return 0;
    const auto t = std::chrono::steady_clock::now();
    glClientWaitSync(inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    glDeleteSync(inFlight);
    inFlight = nullptr;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
  }

  // Files a component under the first kind that matches. Masks are tested first, so a mask does
  // not land among the renderers.
  void track(Component& c) {
    if (auto* m = dynamic_cast<SpriteMask*>(&c))
      lists.masks.insert(m);
    else if (auto* r = dynamic_cast<Renderer*>(&c))
      lists.renderers.insert(r);
    else if (auto* l = dynamic_cast<Light2D*>(&c))
      lists.lights.insert(l);
    else if (auto* cam = dynamic_cast<Camera*>(&c)) {
      allCameras.insert(cam);
      // A camera that is already known keeps its number; the counter may skip values, since just
      // the order matters.
      cameraSerial.try_emplace(cam, nextCameraSerial++);
    }
  }
  // Erasing something that was not tracked does nothing, so each kind can simply be tried.
  void untrack(Component& c) {
    if (auto* m = dynamic_cast<SpriteMask*>(&c)) lists.masks.erase(m);
    if (auto* r = dynamic_cast<Renderer*>(&c)) lists.renderers.erase(r);
    if (auto* l = dynamic_cast<Light2D*>(&c)) lists.lights.erase(l);
    if (auto* cam = dynamic_cast<Camera*>(&c)) {
      cameras.erase(cam);
      allCameras.erase(cam);
      cameraSerial.erase(cam);
    }
  }
  unsigned long long cameraOrder(const Camera* c) const {
    auto it = cameraSerial.find(c);
    return it == cameraSerial.end() ? 0 : it->second;
  }
};

RenderSystem* RenderSystem::current() { return gCurrent; }

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kBrowser = true;
#else
constexpr bool kBrowser = false;
#endif
}  // namespace

RenderSystem::RenderSystem(Engine& engine, RenderOptions options)
    : engine_(engine), options_(std::move(options)), impl_(std::make_unique<Impl>()) {
  for (Component* c : engine_.findAll<Component>(true)) impl_->track(*c);
  gCurrent = this;
  if (options_.backend == RenderOptions::Backend::Null) {
    Screen::setSize(options_.width, options_.height);
    return;
  }
  if (detail::GlDevice::current()) throw std::runtime_error("render: a GL renderer is already running");
  impl_->window = Window::open({.title = options_.title,
                                 .width = options_.width,
                                 .height = options_.height,
                                 .headless = options_.headless,
                                 .vsync = options_.vsync});
  const glm::ivec2 size = impl_->window->drawableSize();
  const int w = size.x, h = size.y;
  Screen::setSize(w, h);
  impl_->device = std::make_unique<detail::GlDevice>();
  impl_->batch = std::make_unique<detail::SpriteBatch>(*impl_->device);
  impl_->pass = std::make_unique<detail::CameraPass>(*impl_->device, *impl_->batch);
  // What a software rasteriser compiles on first use, before the first frame.
  Texture::warmUpDriver(!options_.headless && !kBrowser && options_.skipUnchanged);
  log::info("render: {}x{} on '{}', {} ({})", w, h, impl_->window->driver(),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

RenderSystem::~RenderSystem() {
  if (gCurrent == this) gCurrent = nullptr;
  if (!impl_->device) return;
  impl_->finishInFlight();
  detail::RenderTexturePool::instance().clear();
  Texture::clearCache();
  if (impl_->plainSampler) glDeleteSamplers(1, &impl_->plainSampler);
  impl_->pass.reset();
  impl_->batch.reset();
  impl_->device.reset();
  impl_->window.reset();
}

bool RenderSystem::isNull() const { return !impl_->device; }
Window* RenderSystem::window() const { return impl_->window.get(); }

void RenderSystem::componentAdded(Component& c) {
  impl_->track(c);
  // A component joining a camera's object may be an image hook: look again.
  if (auto* cam = c.gameObject().getComponent<Camera>()) impl_->cameras[cam].probed = false;
}

void RenderSystem::componentRemoved(Component& c) {
  impl_->untrack(c);
  // Looks the state up with find, so that a camera just untracked is not entered again. The reset
  // also drops the stored pointers to the removed component; a new one at the same address would
  // otherwise pass for it.
  if (auto* cam = c.gameObject().getComponent<Camera>())
    if (auto it = impl_->cameras.find(cam); it != impl_->cameras.end()) it->second = {};
}

// Queues the quad for the next drawn frame and for that frame alone.
void RenderSystem::drawScreenQuad(const Texture* texture, glm::vec4 rectPx, Color tint, glm::vec4 uv) {
  queued_.drawScreenQuad(texture, rectPx, tint, uv);
}

// Ids count up and are not reused, so an old id cannot remove a newer layer. Layers draw in the
// order they were added.
int RenderSystem::addUiLayer(UiLayer layer) {
  uiLayers_.emplace_back(nextUiId_, std::make_shared<const UiLayer>(std::move(layer)));
  return nextUiId_++;
}

void RenderSystem::removeUiLayer(int id) {
  std::erase_if(uiLayers_, [id](const auto& l) { return l.first == id; });
}

void RenderSystem::setProfiling(bool on) {
  profiling_ = on;
  if (impl_->pass) impl_->pass->finishPasses = on;
}

void RenderSystem::addPass(const std::string& owner, const char* pass, double ms) {
  if (ms <= 0) return;
  std::string name = owner.empty() ? std::string(pass) : owner + ": " + pass;
  for (RenderStats::Pass& p : stats_.passes)
    if (p.name == name) {
      p.ms += ms;
      return;
    }
  stats_.passes.push_back({std::move(name), ms});
}

void RenderSystem::drawCamera(Camera& camera) {
  if (!impl_->device) return;
  RenderTexture* target = camera.targetTexture;
  const bool toScreen = !target || target->isScreen();
  // A second camera on the screen with a see-through background draws over the first.
  const bool clear = !(toScreen && impl_->screenDrawn && camera.backgroundColor.a <= 0.0f);
  const detail::PassStats s =
      impl_->pass->draw(camera, toScreen ? nullptr : target, impl_->lists, clear, engine_.clock().unscaledTime);
  if (toScreen) impl_->screenDrawn = true;
  stats_.sprites += s.sprites;
  stats_.pixels += s.pixels;
  ++stats_.cameras;
  if (profiling_) {
    const std::string& owner = camera.gameObject().name();
    addPass(owner, "masks", s.masksMs);
    addPass(owner, "sprites", s.spritesMs);
    addPass(owner, "lights", s.lightsMs);
  }
}

// Times a camera's image hooks while profiling, less the cameras they draw (counted as their own).
class RenderSystem::HookTimer {
 public:
  HookTimer(RenderSystem& r, const Camera& cam) : r_(r), cam_(cam) {
    if (!r_.profiling_) return;
    glFinish();
    start_ = std::chrono::steady_clock::now();
    before_ = passTotal();
  }
  ~HookTimer() {
    if (!r_.profiling_) return;
    glFinish();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    r_.addPass(cam_.gameObject().name(), "image hooks", ms - (passTotal() - before_));
  }

 private:
  double passTotal() const {
    double t = 0;
    for (const RenderStats::Pass& p : r_.stats_.passes) t += p.ms;
    return t;
  }
  RenderSystem& r_;
  const Camera& cam_;
  std::chrono::steady_clock::time_point start_;
  double before_ = 0;
};

namespace {

constexpr size_t kNoCover = static_cast<size_t>(-1);
// A frame's time for making textures of pictures read in the background.
constexpr double kPrefetchUploadMs = 3.0;
// A frame held for its pictures uploads for longer (it draws nothing); no hold outlasts kMaxHold
// or kMaxHeldFrames.
constexpr double kHeldUploadMs = 10.0;
constexpr auto kMaxHold = std::chrono::milliseconds(500);
constexpr int kMaxHeldFrames = 30;  // the same at 60 frames a second; runs at full speed hold no longer

// Screen pixels per design pixel, across and up.
glm::vec2 designScale() {
  return {static_cast<float>(Screen::width()) / Screen::kDesignWidth,
          static_cast<float>(Screen::height()) / Screen::kDesignHeight};
}

// `texels` texels of a UI quad's picture as uv, across and up, grown where the quad draws its
// picture smaller (a smaller mipmap's texel reaches further).
glm::vec2 filterReach(const UiDrawList::Quad& q, float texels) {
  const glm::vec2 s = designScale();
  const float tw = static_cast<float>(q.texture->width()), th = static_cast<float>(q.texture->height());
  const float du = q.uv.z - q.uv.x, dv = q.uv.w - q.uv.y;
  return {texels * std::max(1.0f, tw * du / (q.rect.z * s.x)) / tw,
          texels * std::max(1.0f, th * dv / (q.rect.w * s.y)) / th};
}

// A UI quad that lands wholly off the screen (turned about its centre) draws no pixel.
bool offScreen(const UiDrawList::Quad& q) {
  const glm::vec2 half = glm::abs(glm::vec2(q.rect.z, q.rect.w)) * 0.5f;
  const glm::vec2 c = glm::vec2(q.rect.x, q.rect.y) + glm::vec2(q.rect.z, q.rect.w) * 0.5f;
  const glm::vec2 r = q.rotationDegrees != 0.0f ? glm::vec2(glm::length(half)) : half;
  return c.x + r.x <= 0 || c.y + r.y <= 0 || c.x - r.x >= Screen::kDesignWidth || c.y - r.y >= Screen::kDesignHeight;
}

// The last quad that hides the whole screen: opaque texture and tint, upright, over every design
// pixel; kNoCover when none does.
size_t lastScreenCover(const UiDrawList& ui) {
  const auto& quads = ui.quads();
  for (size_t i = quads.size(); i-- > 0;) {
    const UiDrawList::Quad& q = quads[i];
    if (q.tint.a < 1.0f || q.rotationDegrees != 0.0f || q.rect.z <= 0 || q.rect.w <= 0) continue;
    if (q.rect.x > 0 || q.rect.x + q.rect.z < Screen::kDesignWidth) continue;
    float top = q.rect.y, bottom = q.rect.y + q.rect.w;
    if (q.texture) {
      // Only the picture's opaque band counts, less two texels at each edge, where the filter
      // (and a smaller mipmap) blends in the rows beyond.
      const glm::vec2 band = q.texture->opaqueBand();
      const float dv = q.uv.w - q.uv.y;
      if (dv <= 0 || band.y <= band.x) continue;
      const float margin = 2.0f * std::max(1.0f, q.texture->height() * dv / q.rect.w) / q.texture->height();
      const float v0 = band.x > 0 ? band.x + margin : band.x, v1 = band.y < 1 ? band.y - margin : band.y;
      if (q.uv.x < 0 || q.uv.z > 1) continue;  // clamped beyond the picture's columns
      top = q.rect.y + (std::max(v0, q.uv.y) - q.uv.y) / dv * q.rect.w;
      bottom = q.rect.y + (std::min(v1, q.uv.w) - q.uv.y) / dv * q.rect.w;
      if (v0 > q.uv.y && top > 0) continue;
      if (v1 < q.uv.w && bottom < Screen::kDesignHeight) continue;
    }
    if (top > 0 || bottom < Screen::kDesignHeight) continue;
    return i;
  }
  return kNoCover;
}


// A running hash of plain values.
class FrameDigest {
 public:
  template <class T> void add(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* b = reinterpret_cast<const unsigned char*>(&v);
    for (size_t i = 0; i < sizeof(T); ++i) h_ = (h_ ^ b[i]) * 0x100000001b3ull;
  }
  void addTexture(const Texture* t) { add(t ? t->contentVersion() : 0ull); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

constexpr glm::ivec4 kNoBox{INT_MAX, INT_MAX, INT_MIN, INT_MIN};

bool emptyBox(const glm::ivec4& b) { return b.z <= b.x || b.w <= b.y; }

glm::ivec4 unite(const glm::ivec4& a, const glm::ivec4& b) {
  if (emptyBox(a)) return b;
  if (emptyBox(b)) return a;
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

long long area(const glm::ivec4& b) {
  return emptyBox(b) ? 0 : static_cast<long long>(b.z - b.x) * (b.w - b.y);
}

// Screen pixels (from the bottom left) a world quad may touch through a camera, grown by `margin`
// for the filters and the rasteriser's rounding, within the screen.
glm::ivec4 screenBox(const glm::vec2* c, int n, const glm::mat4& vp, float margin) {
  const glm::vec2 size(Screen::width(), Screen::height());
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < n; ++i) {
    const glm::vec4 clip = vp * glm::vec4(c[i], 0, 1);
    if (clip.w <= 0) return {0, 0, Screen::width(), Screen::height()};
    const glm::vec2 p = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * size;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  lo = glm::max(glm::floor(lo - margin), glm::vec2(0));
  hi = glm::min(glm::ceil(hi + margin), size);
  if (!(hi.x > lo.x && hi.y > lo.y)) return kNoBox;
  return {static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x), static_cast<int>(hi.y)};
}

// The same for a UI quad (design pixels, y down, turned about its centre).
glm::ivec4 screenBox(const UiDrawList::Quad& q) {
  if (offScreen(q)) return kNoBox;
  const glm::vec2 half = glm::abs(glm::vec2(q.rect.z, q.rect.w)) * 0.5f;
  const glm::vec2 c = glm::vec2(q.rect.x, q.rect.y) + glm::vec2(q.rect.z, q.rect.w) * 0.5f;
  // Only the part of the rect where its picture is not see-through (grown by what the filter and
  // a smaller mipmap reach), from the centre (design px, y down).
  glm::vec2 lo = -half, hi = half;
  const float du = q.uv.z - q.uv.x, dv = q.uv.w - q.uv.y;
  if (q.texture && q.rect.z > 0 && q.rect.w > 0 && du > 0 && dv > 0 && q.uv.x >= 0 && q.uv.y >= 0 && q.uv.z <= 1 &&
      q.uv.w <= 1) {
    const glm::vec4 k = q.texture->contentRect();
    if (k.z <= k.x || k.w <= k.y) return kNoBox;  // see-through everywhere: draws nothing
    const glm::vec2 reach = filterReach(q, 4.0f);
    const float mu = reach.x, mv = reach.y;
    const float u0 = std::max(k.x - mu, q.uv.x), u1 = std::min(k.z + mu, q.uv.z);
    const float v0 = std::max(k.y - mv, q.uv.y), v1 = std::min(k.w + mv, q.uv.w);
    if (u1 <= u0 || v1 <= v0) return kNoBox;
    lo = glm::vec2((u0 - q.uv.x) / du * q.rect.z, (v0 - q.uv.y) / dv * q.rect.w) - half;
    hi = glm::vec2((u1 - q.uv.x) / du * q.rect.z, (v1 - q.uv.y) / dv * q.rect.w) - half;
  }
  // Turned about the rect's centre, clockwise on the screen (as drawn): the box of the corners.
  glm::vec2 dlo = lo, dhi = hi;
  if (q.rotationDegrees != 0.0f) {
    const float a = glm::radians(q.rotationDegrees), cs = std::cos(a), sn = std::sin(a);
    dlo = glm::vec2(1e30f);
    dhi = glm::vec2(-1e30f);
    for (const glm::vec2 d : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
      const glm::vec2 p(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
      dlo = glm::min(dlo, p);
      dhi = glm::max(dhi, p);
    }
  }
  const glm::vec2 scale = designScale();
  const float h = static_cast<float>(Screen::height());
  glm::vec2 sLo((c.x + dlo.x) * scale.x, h - (c.y + dhi.y) * scale.y);
  glm::vec2 sHi((c.x + dhi.x) * scale.x, h - (c.y + dlo.y) * scale.y);
  constexpr float kMargin = 2.0f;
  sLo = glm::max(glm::floor(sLo - kMargin), glm::vec2(0));
  sHi = glm::min(glm::ceil(sHi + kMargin), glm::vec2(Screen::width(), Screen::height()));
  if (!(sHi.x > sLo.x && sHi.y > sLo.y)) return kNoBox;
  return {static_cast<int>(sLo.x), static_cast<int>(sLo.y), static_cast<int>(sHi.x), static_cast<int>(sHi.y)};
}

// The screen pixels (from the bottom left; empty when none) where an upright UI quad draws only
// the part `inner` (uv, v from the top) of its picture, less `texels` texels (times the picture's
// shrinking) at each inner edge, where the filter (and a smaller mipmap) blends in what lies
// beyond. A flat colour quad's inner part is all of it.
glm::ivec4 innerBox(const UiDrawList::Quad& q, glm::vec4 inner, float texels) {
  if (q.rotationDegrees != 0.0f || q.rect.z <= 0 || q.rect.w <= 0) return kNoBox;
  glm::vec4 r = q.rect;  // design pixels: x, y, width, height
  if (q.texture) {
    glm::vec4 o = inner;
    const float du = q.uv.z - q.uv.x, dv = q.uv.w - q.uv.y;
    if (o.z <= o.x || o.w <= o.y || du <= 0 || dv <= 0) return kNoBox;
    if (q.uv.x < 0 || q.uv.y < 0 || q.uv.z > 1 || q.uv.w > 1) return kNoBox;  // clamped beyond the picture
    const glm::vec2 reach = filterReach(q, texels);
    const float mu = reach.x, mv = reach.y;
    if (o.x > 0) o.x += mu;
    if (o.z < 1) o.z -= mu;
    if (o.y > 0) o.y += mv;
    if (o.w < 1) o.w -= mv;
    const float u0 = std::max(o.x, q.uv.x), u1 = std::min(o.z, q.uv.z);
    const float v0 = std::max(o.y, q.uv.y), v1 = std::min(o.w, q.uv.w);
    if (u1 <= u0 || v1 <= v0) return kNoBox;
    r = {q.rect.x + (u0 - q.uv.x) / du * q.rect.z, q.rect.y + (v0 - q.uv.y) / dv * q.rect.w,
         (u1 - u0) / du * q.rect.z, (v1 - v0) / dv * q.rect.w};
  }
  const float h = static_cast<float>(Screen::height());
  const glm::vec2 scale = designScale();
  const float sx = scale.x, sy = scale.y;
  // Rounded inwards: the pixels wholly inside, whose centres the quad surely covers.
  const int x0 = std::max(0, static_cast<int>(std::ceil(r.x * sx)));
  const int x1 = std::min(Screen::width(), static_cast<int>(std::floor((r.x + r.z) * sx)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(h - (r.y + r.w) * sy)));
  const int y1 = std::min(Screen::height(), static_cast<int>(std::floor(h - r.y * sy)));
  if (x1 <= x0 || y1 <= y0) return kNoBox;
  return {x0, y0, x1, y1};
}

// The screen pixels a UI quad surely paints opaque: its picture's opaque rectangle less two texels.
glm::ivec4 opaqueBox(const UiDrawList::Quad& q) {
  if (q.tint.a < 1.0f) return kNoBox;
  return innerBox(q, q.texture ? q.texture->opaqueRect() : glm::vec4(0, 0, 1, 1), 2.0f);
}

// The screen pixels where a UI quad paints its picture's flat colour (times its tint) and nothing
// else. Four texels of margin: a mipmap's texel averages a block of them, and its filter reaches
// one more.
glm::ivec4 flatBox(const UiDrawList::Quad& q) {
  return innerBox(q, q.texture ? q.texture->flatRect() : glm::vec4(0, 0, 1, 1), 4.0f);
}

bool contains(const glm::ivec4& outer, const glm::ivec4& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.z <= outer.z && inner.w <= outer.w;
}

// `box` less `hole`, as up to four boxes appended to `out`.
void subtract(const glm::ivec4& box, const glm::ivec4& hole, std::vector<glm::ivec4>& out) {
  const glm::ivec4 in{std::max(box.x, hole.x), std::max(box.y, hole.y), std::min(box.z, hole.z),
                      std::min(box.w, hole.w)};
  if (emptyBox(in)) {
    out.push_back(box);
    return;
  }
  if (box.y < in.y) out.push_back({box.x, box.y, box.z, in.y});  // below
  if (in.w < box.w) out.push_back({box.x, in.w, box.z, box.w});  // above
  if (box.x < in.x) out.push_back({box.x, in.y, in.x, in.w});    // left
  if (in.z < box.z) out.push_back({in.z, in.y, box.z, in.w});    // right
}

// How far past a piece an in-place hook's drawing may change, pixels: the liquid image is drawn
// at a quarter of the size and upsampled (a texel and a half of filter: 6 pixels), and its
// surface reads the image's slope (one more).
constexpr float kHookReach = 8.0f;

// A moved quad's still flat middle smaller than this (pixels) is not worth its extra boxes.
constexpr long long kMinStill = 64 * 64;

// An opaque quad that covers less of a box than this (pixels) does not split it.
constexpr long long kMinCovered = 96 * 96;

// A redraw of less than this share of the screen is clipped to the changed boxes; beyond it the
// whole frame is drawn (the clips would save little).
constexpr double kPartialShare = 0.6;
// Each box is a pass over the scene: a few, so that a pass's own cost stays below its fill.
constexpr size_t kMaxClips = 24;
// Two boxes whose union wastes less than this (pixels) are drawn as one.
constexpr long long kMergeSlack = 64 * 64;
// Beyond this many boxes they are first snapped to tiles of kTile pixels.
constexpr size_t kGridFrom = 48;
constexpr int kTile = 32;

// Merges the damaged boxes into at most kMaxClips: those whose union costs little more than the
// two, then, while there are too many, the pair whose union adds the fewest pixels.
void mergeBoxes(std::vector<glm::ivec4>& boxes) {
  if (boxes.size() > kGridFrom) {
    // Many (falling snow): onto a grid of tiles, then runs of tiles in each row, each merged with
    // the same run of the row below.
    const int cols = (Screen::width() + kTile - 1) / kTile, rows = (Screen::height() + kTile - 1) / kTile;
    static std::vector<std::uint8_t> tiles;
    tiles.assign(static_cast<size_t>(cols) * rows, 0);
    for (const glm::ivec4& b : boxes)
      for (int y = b.y / kTile; y <= (b.w - 1) / kTile && y < rows; ++y)
        for (int x = b.x / kTile; x <= (b.z - 1) / kTile && x < cols; ++x) tiles[static_cast<size_t>(y) * cols + x] = 1;
    boxes.clear();
    struct Run {
      int x0, x1;
      size_t box;
    };
    std::vector<Run> below, here;
    for (int y = 0; y < rows; ++y) {
      here.clear();
      for (int x = 0; x < cols;) {
        if (!tiles[static_cast<size_t>(y) * cols + x]) {
          ++x;
          continue;
        }
        const int x0 = x;
        while (x < cols && tiles[static_cast<size_t>(y) * cols + x]) ++x;
        const int top = std::min((y + 1) * kTile, Screen::height());
        size_t at = boxes.size();
        for (const Run& r : below)
          if (r.x0 == x0 && r.x1 == x) at = r.box;
        if (at < boxes.size())
          boxes[at].w = top;
        else
          boxes.push_back({x0 * kTile, y * kTile, std::min(x * kTile, Screen::width()), top});
        here.push_back({x0, x, at});
      }
      std::swap(below, here);
    }
  }
  auto waste = [](const glm::ivec4& a, const glm::ivec4& b) { return area(unite(a, b)) - area(a) - area(b); };
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < boxes.size() && !merged; ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        if (waste(boxes[i], boxes[j]) <= kMergeSlack) {
          boxes[i] = unite(boxes[i], boxes[j]);
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
  }
  while (boxes.size() > kMaxClips) {
    size_t bi = 0, bj = 1;
    long long best = LLONG_MAX;
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        if (const long long w = waste(boxes[i], boxes[j]); w < best) {
          best = w;
          bi = i;
          bj = j;
        }
    boxes[bi] = unite(boxes[bi], boxes[bj]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

// Splits each box where the topmost opaque quad that covers enough of it (but not all: that box
// is drawn from the quad on already) does, into the covered part and the rest, and the rest
// again, up to kMaxClips boxes more than there were.
void splitByOpaque(std::vector<glm::ivec4>& boxes, const std::vector<std::pair<std::ptrdiff_t, glm::ivec4>>& opaque) {
  if (opaque.empty()) return;
  const size_t most = boxes.size() + kMaxClips;
  static std::vector<glm::ivec4> rest;
  for (size_t i = 0; i < boxes.size() && boxes.size() < most; ++i) {
    const glm::ivec4 b = boxes[i];
    for (auto it = opaque.rbegin(); it != opaque.rend(); ++it) {
      const glm::ivec4& o = it->second;
      const glm::ivec4 in{std::max(b.x, o.x), std::max(b.y, o.y), std::min(b.z, o.z), std::min(b.w, o.w)};
      if (area(in) < kMinCovered) continue;
      if (in == b) break;  // covered whole
      rest.clear();
      subtract(b, in, rest);
      boxes[i] = in;
      boxes.insert(boxes.end(), rest.begin(), rest.end());
      break;
    }
  }
}

}  // namespace

// What a frame changes on the screen. The frame is described piece by piece: what every piece's
// pixels follow from (a hash) and where it lands (a box), a sprite, mask or light by its
// component, a UI quad by its place in the list; plus the scene as a whole: the screen's size,
// each camera that may draw (a disabled one too: an image hook may draw it), the global lights and
// the cover. A piece that appeared, left or changed damages its old and its new box; a change of
// the whole, or an image hook that draws into the screen, damages everything. Sprites with an
// effect or a material of their own and live particles may change with time alone: their boxes
// are damaged every frame.
RenderSystem::Damage RenderSystem::frameDamage(const UiDrawList& ui) {
  Impl& m = *impl_;
  Impl::Snapshot& now = m.next;
  now.world.clear();
  now.ui.clear();
  now.particles.clear();
  FrameDigest whole;
  whole.add(glm::ivec2(Screen::width(), Screen::height()));
  const size_t cover = lastScreenCover(ui);
  whole.add(cover);
  bool hooked = false, hookedInPlace = false;
  std::vector<const Camera*>& screenCams = m.damageCameras;
  std::vector<const Camera*>& handCams = m.handCameras;
  screenCams.clear();
  handCams.clear();
  for (const Camera* c : m.allCameras) {
    if (!c->gameObject().activeInHierarchy()) continue;
    whole.add(c);
    whole.add(c->isActiveAndEnabled());
    whole.add(c->viewProjection());
    whole.add(c->backgroundColor);
    whole.add(c->cullingMask);
    whole.add(c->depth);
    whole.add(c->targetTexture);
    if (!c->isActiveAndEnabled()) {
      handCams.push_back(c);  // drawn only by an image hook
      continue;
    }
    if (c->targetTexture && !c->targetTexture->isScreen()) continue;
    if (cover != kNoCover) continue;  // under the cover no camera draws to the screen
    screenCams.push_back(c);
    // A camera whose hooks draw into the screen (or that are not yet known to leave it alone)
    // changes pixels no piece accounts for, unless every hook works in place: then the hooks
    // draw within the frame's clips, and what they draw follows from what the cameras see at
    // about the same place (the liquid surface over its balls).
    auto st = m.cameras.find(c);
    const bool probed = st != m.cameras.end() && st->second.probed;
    bool anyHook = false, allInPlace = true;
    for (const auto& comp : c->gameObject().components())
      if (comp.get() != c && comp->isActiveAndEnabled()) {
        anyHook = true;
        // One seen to leave images alone (a camera script) counts as in place, as when drawn.
        const bool idle = probed && std::find(st->second.idle.begin(), st->second.idle.end(), comp.get()) !=
                                        st->second.idle.end();
        allInPlace = allInPlace && (comp->rendersImageInPlace() || idle);
      }
    if (anyHook && (st == m.cameras.end() || !st->second.probed || st->second.usesHooks)) {
      if (allInPlace && probed)
        hookedInPlace = true;
      else
        hooked = true;
    }
  }
  // A hook may move what its cameras see as it draws (the streaks behind moving balls): while any
  // of that changes, the frame is drawn whole.
  bool handChanged = false;
  auto handSees = [&](int layer) {
    if (!hookedInPlace) return false;
    for (const Camera* cam : handCams)
      if (cam->sees(layer)) return true;
    return false;
  };
  for (const Light2D* l : m.lists.lights) {
    if (!l->isActiveAndEnabled() || l->type == LightType::Point) continue;
    whole.add(l);
    whole.add(l->gameObject().layer());
    whole.add(l->type);
    whole.add(l->color);
    whole.add(l->intensity);
  }
  // Where a world quad lands: through every screen camera that sees its layer.
  auto worldBox = [&](const glm::vec2* c, int n, int layer, float margin) {
    glm::ivec4 box = kNoBox;
    for (const Camera* cam : screenCams)
      if (cam->sees(layer)) box = unite(box, screenBox(c, n, cam->viewProjection(), margin));
    // A hook composes its camera's image over the screen where that camera sees it.
    if (handSees(layer))
      for (const Camera* cam : handCams)
        if (cam->sees(layer)) box = unite(box, screenBox(c, n, cam->viewProjection(), kHookReach));
    return box;
  };
  const std::uint64_t frame = static_cast<std::uint64_t>(m.frame);
  for (const Renderer* r : m.lists.renderers) {
    if (!r->isActiveAndEnabled()) continue;
    FrameDigest d;
    glm::ivec4 box;
    if (const auto* s = dynamic_cast<const SpriteRenderer*>(r)) {
      if (s->color.a <= 0.0f) continue;
      const Texture* t = s->resolvedTexture();
      if (!t) continue;
      if (s->effect() || (!s->materials.empty() && !s->materials[0].isPlain())) d.add(frame);
      d.add(s->creationIndex());
      d.add(s->gameObject().layer());
      d.add(s->sortingLayer);
      d.add(s->orderInLayer);
      d.addTexture(t);
      d.add(s->transform().localToWorld());
      d.add(s->localSize(*t));
      d.add(s->pivot);
      d.add(s->color);
      d.add(s->uvRect);
      d.add(s->flipX);
      d.add(s->flipY);
      d.add(s->maskInteraction);
      glm::vec2 c[4];
      detail::quadCorners(s->transform().localToWorld(), s->localSize(*t), s->pivot, c);
      box = worldBox(c, 4, s->gameObject().layer(), 2.0f);
    } else if (const auto* p = dynamic_cast<const ParticleSystem*>(r)) {
      // Live particles move every frame: each one's box, then and now, is damaged.
      if (p->particleCount() == 0) continue;
      handChanged = handChanged || handSees(p->gameObject().layer());
      std::vector<glm::ivec4>& flakes = now.particles[p];
      for (const ParticleSystem::Particle& q : p->particles()) {
        const float reach = p->sizeOf(q) * 0.7072f;  // half the diagonal: any turn
        const glm::vec2 c[2] = {q.position - reach, q.position + reach};
        if (const glm::ivec4 b = worldBox(c, 2, p->gameObject().layer(), 2.0f); !emptyBox(b)) flakes.push_back(b);
      }
      continue;
    } else {
      continue;
    }
    now.world.emplace(r, Impl::Piece{d.value(), box, handSees(r->gameObject().layer())});
  }
  for (const SpriteMask* k : m.lists.masks) {
    if (!k->isActiveAndEnabled()) continue;
    FrameDigest d;
    d.add(k->gameObject().layer());
    d.addTexture(k->resolvedTexture());
    d.add(k->transform().localToWorld());
    d.add(k->localSize());
    d.add(k->pivot);
    d.add(k->alphaCutoff);
    d.add(k->softness);
    glm::vec2 c[4];
    detail::quadCorners(k->transform().localToWorld(), k->localSize(), k->pivot, c);
    // The mask is drawn at half resolution and read through a filter: a few pixels more.
    now.world.emplace(k, Impl::Piece{d.value(), worldBox(c, 4, k->gameObject().layer(), 6.0f),
                                     handSees(k->gameObject().layer())});
  }
  for (const Light2D* l : m.lists.lights) {
    if (!l->isActiveAndEnabled() || l->type != LightType::Point) continue;
    FrameDigest d;
    d.add(l->gameObject().layer());
    d.add(l->color);
    d.add(l->intensity);
    d.add(l->radius);
    const glm::vec2 p = glm::vec2(l->transform().position());
    d.add(p);
    const glm::vec2 c[2] = {p - l->radius, p + l->radius};
    now.world.emplace(l, Impl::Piece{d.value(), worldBox(c, 2, l->gameObject().layer(), 2.0f),
                                     handSees(l->gameObject().layer())});
  }
  for (const UiDrawList::Quad& q : ui.quads()) {
    FrameDigest d;
    const glm::ivec4 box = screenBox(q);
    Impl::Piece piece{0, box};
    if (!emptyBox(box)) {
      d.addTexture(q.texture);
      d.add(q.texture);
      piece.flat = flatBox(q);
      if (!emptyBox(piece.flat)) {
        FrameDigest f = d;
        f.add(q.tint);
        piece.flatKey = f.value() | 1;
      }
      d.add(q.rect);
      d.add(q.tint);
      d.add(q.uv);
      d.add(q.rotationDegrees);
    }
    piece.hash = d.value();
    now.ui.push_back(piece);
  }
  now.whole = whole.value();

  Damage damage;
  const Impl::Snapshot& last = m.shown;
  std::vector<glm::ivec4>& boxes = m.damage;
  boxes.clear();
  // What an opaque UI quad paints depends on nothing drawn before it: damage below it (the
  // world, or an earlier quad: `level`, -1 for the world) is left out where it covers.
  std::vector<std::pair<std::ptrdiff_t, glm::ivec4>>& opaque = m.opaqueQuads;
  opaque.clear();
  for (size_t i = 0; i < ui.quads().size(); ++i)
    if (const glm::ivec4 o = opaqueBox(ui.quads()[i]); area(o) >= 32 * 32)
      opaque.emplace_back(static_cast<std::ptrdiff_t>(i), o);
  std::vector<glm::ivec4>& pieces = m.pieces;
  std::vector<glm::ivec4>& cut = m.cut;
  std::vector<glm::ivec4>& rims = m.rims;
  auto damaged = [&](const glm::ivec4& b, std::ptrdiff_t level) {
    if (emptyBox(b)) return;
    pieces.assign(1, b);
    for (const auto& [at, hole] : opaque) {
      if (at <= level) continue;
      cut.clear();
      for (const glm::ivec4& p : pieces) subtract(p, hole, cut);
      std::swap(pieces, cut);
      if (pieces.empty()) return;
    }
    boxes.insert(boxes.end(), pieces.begin(), pieces.end());
  };
  if (!m.shownValid || hooked || last.whole != now.whole) {
    damage.full = true;
  } else {
    for (const auto& [key, piece] : now.world) {
      auto it = last.world.find(key);
      if (it == last.world.end()) {
        damaged(piece.box, -1);
        handChanged = handChanged || piece.hand;
      } else if (it->second.hash != piece.hash || it->second.box != piece.box) {
        damaged(piece.box, -1);
        damaged(it->second.box, -1);
        handChanged = handChanged || piece.hand || it->second.hand;
      }
    }
    for (const auto& [key, piece] : last.world)
      if (!now.world.contains(key)) {
        damaged(piece.box, -1);
        handChanged = handChanged || piece.hand;
      }
    for (const Impl::Snapshot* snap : {static_cast<const Impl::Snapshot*>(&now), &last})
      for (const auto& [key, flakes] : snap->particles)
        for (const glm::ivec4& b : flakes) damaged(b, -1);
    for (size_t i = 0; i < std::max(now.ui.size(), last.ui.size()); ++i) {
      const Impl::Piece* a = i < now.ui.size() ? &now.ui[i] : nullptr;
      const Impl::Piece* b = i < last.ui.size() ? &last.ui[i] : nullptr;
      if (a && b && a->hash == b->hash && a->box == b->box) continue;
      const auto level = static_cast<std::ptrdiff_t>(i);
      // The same picture and tint moved a little (a bobbing panel): where both the old and the new
      // place paint its flat colour, the pixels stay as they are.
      if (a && b && a->flatKey != 0 && a->flatKey == b->flatKey) {
        const glm::ivec4 still{std::max(a->flat.x, b->flat.x), std::max(a->flat.y, b->flat.y),
                               std::min(a->flat.z, b->flat.z), std::min(a->flat.w, b->flat.w)};
        if (area(still) >= kMinStill) {
          rims.clear();
          subtract(unite(a->box, b->box), still, rims);
          for (const glm::ivec4& r : rims) damaged(r, level);
          continue;
        }
      }
      if (a) damaged(a->box, level);
      if (b) damaged(b->box, level);
    }
    mergeBoxes(boxes);
    // An in-place hook draws only where its cameras see something (the liquid surface is
    // nothing where no ball is): boxes away from that are drawn without the hooks, and those
    // that meet it in one pass with them, the last, so that the hooks' drawing stays on top.
    m.passHooks.clear();
    if (hookedInPlace) {
      glm::ivec4 wet = kNoBox;
      size_t kept = 0;
      for (const glm::ivec4& b : boxes) {
        bool meets = false;
        for (const auto& [key, piece] : now.world)
          if (piece.hand && !emptyBox(piece.box) && b.x < piece.box.z && piece.box.x < b.z && b.y < piece.box.w &&
              piece.box.y < b.w) {
            meets = true;
            break;
          }
        if (meets)
          wet = unite(wet, b);
        else
          boxes[kept++] = b;
      }
      boxes.resize(kept);
      m.passHooks.assign(kept, false);
      if (!emptyBox(wet)) {
        boxes.push_back(wet);
        m.passHooks.push_back(true);
      }
    }
    // Where an opaque UI quad covers part of a box, that part is a pass of its own, drawn from
    // the quad on: what lies under it is not drawn there at all.
    if (!hookedInPlace) splitByOpaque(boxes, opaque);
    long long total = 0;
    for (const glm::ivec4& b : boxes) total += area(b);
    const long long screen = static_cast<long long>(Screen::width()) * Screen::height();
    damage.none = boxes.empty();
    damage.full = handChanged || static_cast<double>(total) > kPartialShare * static_cast<double>(screen);
  }
  std::swap(m.shown, m.next);
  m.shownValid = true;
  return damage;
}

void RenderSystem::prepareUi() {
  Impl& m = *impl_;
  UiDrawList& ui = m.frameUi;
  ui.clear();
  std::swap(ui, queued_);
  m.queuedBeforeLayers = ui.quads().size();
  // A snapshot: a layer may add or remove layers while it draws.
  m.frameLayers.clear();
  for (const auto& entry : uiLayers_) m.frameLayers.push_back(entry.second);
  for (const auto& layer : m.frameLayers) (*layer)(ui);
  // Quads the layers queued wait for the next frame.
  std::swap(m.nextFrameUi, queued_);
}

void RenderSystem::drawFrame(std::span<const glm::ivec4> clips) {
  Impl& m = *impl_;
  const glm::ivec2 size = m.window->drawableSize();
  Screen::setSize(size.x, size.y);
  std::vector<RenderStats::Pass> passes = std::move(stats_.passes);  // keeps its room
  passes.clear();
  stats_ = {};
  stats_.passes = std::move(passes);
  m.batch->resetStats();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);

  // The UI's quads (prepareUi) first: a full-screen opaque one hides everything drawn before it.
  UiDrawList& ui = m.frameUi;
  const size_t queuedBeforeLayers = m.queuedBeforeLayers;
  size_t firstUi = lastScreenCover(ui);
  const bool covered = firstUi != kNoCover;
  if (!covered) firstUi = 0;

  std::vector<Camera*>& cams = m.frameCameras;
  cams.clear();
  for (Camera* c : m.allCameras)
    if (c->isActiveAndEnabled()) cams.push_back(c);
  // Equal depths keep the order in which the cameras were made (the set has none of its own).
  std::sort(cams.begin(), cams.end(), [&](Camera* a, Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return m.cameraOrder(a) < m.cameraOrder(b);
  });
  // Each clip is a pass of its own over the screen: the cameras and the UI, drawn only there.
  long long redrawn = 0;
  for (size_t pass = 0; pass < std::max<size_t>(clips.size(), 1); ++pass) {
  const glm::ivec4* clip = clips.empty() ? nullptr : &clips[pass];
  m.device->setScreenClip(clip);
  const glm::ivec4 drawn = m.device->screenClip();
  redrawn += area(drawn);
  m.screenDrawn = false;
  // A clip that one opaque quad covers whole is drawn from that quad on, like the screen's cover.
  size_t passUi = firstUi;
  bool passCovered = covered;
  if (clip)
    for (size_t i = ui.quads().size(); i-- > firstUi;)
      if (contains(opaqueBox(ui.quads()[i]), *clip)) {
        passUi = i;
        passCovered = true;
        break;
      }
  for (Camera* cam : cams) {
    const bool toScreen = !cam->targetTexture || cam->targetTexture->isScreen();
    // Under the cover only cameras that draw into textures of their own still draw, and they
    // draw once a frame.
    if (passCovered && toScreen) continue;
    if (pass > 0 && !toScreen) continue;
    std::vector<Component*>& hooks = m.frameHooks;
    hooks.clear();
    for (const auto& c : cam->gameObject().components())
      if (c.get() != cam && c->isActiveAndEnabled()) hooks.push_back(c.get());
    Impl::CameraState& st = m.cameras[cam];
    if (hooks != st.hooks) st.probed = false;  // one was enabled, disabled, added or removed
    const bool hooksHere = clips.empty() || m.passHooks.size() != clips.size() || m.passHooks[pass];
    if (hooks.empty() || (st.probed && !st.usesHooks) || !hooksHere) {
      drawCamera(*cam);
      continue;
    }
    RenderTexture* finalTarget = cam->targetTexture ? cam->targetTexture : &RenderTexture::screen();
    // In place when every hook works in place or was seen to do nothing with images (a camera
    // script beside the liquid pass).
    const bool inPlace = std::all_of(hooks.begin(), hooks.end(), [&](Component* h) {
      return h->rendersImageInPlace() ||
             (st.probed && std::find(st.idle.begin(), st.idle.end(), h) != st.idle.end());
    });
    if (inPlace) {
      // The camera draws into its target, and each hook reads and writes that target.
      drawCamera(*cam);
      bool wrote = false;
      const HookTimer timer(*this, *cam);
      for (Component* h : hooks) {
        const unsigned before = finalTarget->writeCount();
        h->onRenderImage(*finalTarget, *finalTarget);
        wrote = wrote || finalTarget->writeCount() != before;
      }
      st.usesHooks = wrote;
      st.probed = true;
      st.hooks = hooks;
      continue;
    }
    RenderTexture* saved = cam->targetTexture;
    RenderTexture* src = RenderTexture::GetTemporary(finalTarget->width(), finalTarget->height());
    cam->targetTexture = src;
    drawCamera(*cam);
    cam->targetTexture = saved;
    bool wrote = false;
    st.idle.clear();
    const HookTimer timer(*this, *cam);
    for (size_t i = 0; i < hooks.size(); ++i) {
      const bool last = i + 1 == hooks.size();
      RenderTexture* dst = last ? finalTarget : RenderTexture::GetTemporary(src->width(), src->height());
      const unsigned before = dst->writeCount();
      hooks[i]->onRenderImage(*src, *dst);
      if (dst->writeCount() == before) {
        st.idle.push_back(hooks[i]);
        Graphics::blit(*src, *dst);
      } else {
        wrote = true;
      }
      RenderTexture::ReleaseTemporary(src);
      src = dst;
    }
    if (finalTarget->isScreen()) m.screenDrawn = true;
    st.usesHooks = wrote;
    st.probed = true;
    st.hooks = hooks;
  }

  // The UI layer, in design pixels with y down.
  m.device->bindTarget(nullptr);
  if (!m.screenDrawn && !passCovered) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    stats_.pixels += area(drawn);
  }
  const auto uiStart = std::chrono::steady_clock::now();
  // Quads the cameras' hooks queued draw this frame, after those queued before the frame and
  // before the layers' (under a cover no camera drew, so none were queued). A frame with hooks
  // is drawn in one pass.
  if (pass == 0) {
    if (!queued_.quads().empty()) ui.spliceIn(queuedBeforeLayers, queued_);
    std::swap(queued_, m.nextFrameUi);
  }
  if (!ui.quads().empty()) {
    const glm::mat4 proj = glm::ortho(0.0f, static_cast<float>(Screen::kDesignWidth),
                                      static_cast<float>(Screen::kDesignHeight), 0.0f, -1.0f, 1.0f);
    m.batch->begin(proj, {Screen::width(), Screen::height()}, nullptr, glm::vec3(1.0f), engine_.clock().unscaledTime);
    detail::BatchState st;
    st.program = m.device->program("Sprites/Default");
    const double designToScreen = static_cast<double>(Screen::width()) * Screen::height() /
                                  (static_cast<double>(Screen::kDesignWidth) * Screen::kDesignHeight);
    const glm::vec2 designToPixels = designScale();
    bool plainBound = false;
    for (size_t i = passUi; i < ui.quads().size(); ++i) {
      const UiDrawList::Quad& q = ui.quads()[i];
      if (offScreen(q)) continue;
      if (clip) {
        const glm::ivec4 b = screenBox(q);  // grown a little past its pixels
        const glm::ivec4 in{std::max(b.x, drawn.x), std::max(b.y, drawn.y), std::min(b.z, drawn.z),
                            std::min(b.w, drawn.w)};
        if (emptyBox(in)) continue;  // wholly outside what is redrawn
        // The quad's pixels in the clip, as a share of its box's.
        stats_.pixels += static_cast<long long>(std::abs(q.rect.z * q.rect.w) * designToScreen *
                                                static_cast<double>(area(in)) / static_cast<double>(area(b)));
      } else {
        stats_.pixels += static_cast<long long>(std::abs(q.rect.z * q.rect.w) * designToScreen);
      }
      st.texture = q.texture;
      m.batch->setState(st);
      // A picture drawn no smaller than its texels is magnified everywhere: its mipmaps are never
      // read, and a sampler without them saves the rasteriser choosing a level for each pixel.
      const bool magnified = q.texture &&
                             std::abs(q.rect.z) * designToPixels.x >= q.texture->width() * std::abs(q.uv.z - q.uv.x) &&
                             std::abs(q.rect.w) * designToPixels.y >= q.texture->height() * std::abs(q.uv.w - q.uv.y);
      if (magnified != plainBound) {
        m.batch->flush();
        if (!m.plainSampler) {
          glGenSamplers(1, &m.plainSampler);
          glSamplerParameteri(m.plainSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
          glSamplerParameteri(m.plainSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
          glSamplerParameteri(m.plainSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
          glSamplerParameteri(m.plainSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        glBindSampler(0, magnified ? m.plainSampler : 0);
        plainBound = magnified;
      }
      const glm::vec2 c0(q.rect.x, q.rect.y), size(q.rect.z, q.rect.w);
      // Screen y runs down, so the quad's "bottom" corners are the rect's lower edge.
      glm::vec2 c[4] = {c0 + glm::vec2(0, size.y), c0 + size, c0, c0 + glm::vec2(size.x, 0)};
      if (q.rotationDegrees != 0.0f) {
        const glm::vec2 centre = c0 + size * 0.5f;
        const float a = glm::radians(q.rotationDegrees), cs = std::cos(a), sn = std::sin(a);
        for (glm::vec2& p : c) {
          const glm::vec2 d = p - centre;
          p = centre + glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
        }
      }
      // UI uv has v down; textures have v up.
      const glm::vec4 uv{q.uv.x, 1.0f - q.uv.w, q.uv.z, 1.0f - q.uv.y};
      const std::uint32_t color = detail::packColor(q.tint.r, q.tint.g, q.tint.b, q.tint.a);
      if (i == passUi && passCovered) {
        // The quad the pass starts from is opaque wherever the pass draws: its pixels replace
        // what is there, and blending (reading every pixel back) would change nothing.
        m.batch->flush();
        glDisable(GL_BLEND);
        m.batch->quad(c, uv, color);
        m.batch->flush();
        glEnable(GL_BLEND);
        continue;
      }
      m.batch->quad(c, uv, color);
    }
    m.batch->flush();
    if (plainBound) glBindSampler(0, 0);
  }
  if (profiling_) {
    glFinish();
    addPass("", "ui", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - uiStart).count());
  }
  }
  stats_.drawCalls = m.batch->drawCalls();
  stats_.redrawn = static_cast<double>(redrawn) / (static_cast<double>(Screen::width()) * Screen::height());
  m.device->setScreenClip(nullptr);
  detail::RenderTexturePool::instance().endFrame();
  ++m.frame;
}

void RenderSystem::render() {
  if (!impl_->device) {
    queued_.clear();
    return;
  }
  Impl& m = *impl_;
  using Clock = std::chrono::steady_clock;
  // Headless, a frame's pixels are finished by the driver while the next frame runs: its input,
  // physics steps and hooks (which read nothing of them) and the building of its draws. It is
  // waited for before the next one is handed over (below), so that one frame at most is being
  // finished; reading pixels waits by itself. Passes timed one by one start from nothing.
  double waited = profiling_ ? m.finishInFlight() : 0;
  const auto t0 = Clock::now();
  // A frame that draws nothing (held for its pictures, or unchanged): the UI queued for the next
  // one, the stats of an empty frame.
  auto endUndrawnFrame = [&](bool held) {
    std::swap(queued_, m.nextFrameUi);
    m.nextFrameUi.clear();
    std::vector<RenderStats::Pass> passes = std::move(stats_.passes);
    passes.clear();
    stats_ = {};
    stats_.passes = std::move(passes);
    stats_.held = held;
    stats_.unchanged = !held;
    stats_.waitMs = waited;
    stats_.drawMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    detail::RenderTexturePool::instance().endFrame();
    ++m.frame;
  };
  // Pictures read in the background become textures before anything asks for them; a frame
  // after a hold makes none here: it may be the first to draw the whole new scene, and if it is
  // held again it makes them below.
  if (!m.holdingSince) Texture::uploadPrefetched(kPrefetchUploadMs);
  const glm::ivec2 size = m.window->drawableSize();
  Screen::setSize(size.x, size.y);
  // Held back while its pictures are read, so that no frame waits for them.
  const bool mayHold = options_.holdForPictures && Texture::picturesBeingRead() > 0 &&
                       (!m.holdingSince || (t0 - *m.holdingSince < kMaxHold && m.heldFrames < kMaxHeldFrames));
  if (mayHold) Texture::setDeferReads(true);
  prepareUi();
  if (mayHold) {
    Texture::setDeferReads(false);
    bool waiting = Texture::readsDeferred();
    for (const Renderer* r : m.lists.renderers) {
      if (waiting) break;
      if (const auto* sr = dynamic_cast<const SpriteRenderer*>(r))
        waiting = sr->isActiveAndEnabled() && sr->color.a > 0.0f && sr->pictureBeingRead();
    }
    for (const SpriteMask* k : m.lists.masks) waiting = waiting || (k->isActiveAndEnabled() && k->pictureBeingRead());
    if (waiting) {
      if (!m.holdingSince) m.holdingSince = t0;
      ++m.heldFrames;
      // Nothing is drawn: room for more textures, within the frame's share.
      const double spent = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      if (spent < kHeldUploadMs) Texture::uploadPrefetched(kHeldUploadMs - spent);
      endUndrawnFrame(true);
      return;
    }
  }
  if (m.holdingSince) {
    log::info("render: {} frames held over {:.0f} ms while their pictures were read", m.heldFrames,
              std::chrono::duration<double, std::milli>(t0 - *m.holdingSince).count());
    m.holdingSince.reset();
    m.heldFrames = 0;
  }
  // In a browser the page composites the drawing buffer as it likes: frames are drawn whole there
  // (still skipped when nothing changed), with no canvas of our own.
  const bool partial = options_.skipUnchanged && !kBrowser;
  if (partial && !options_.headless) {
    if (!m.canvas || m.canvas->width() != size.x || m.canvas->height() != size.y) {
      m.canvas = std::make_unique<RenderTexture>(size.x, size.y);
      m.shownValid = false;
    }
    m.device->setScreenFramebuffer(m.canvas->glFramebuffer());
  } else if (m.canvas) {
    m.canvas.reset();
    m.device->setScreenFramebuffer(0);
  }
  Damage damage;
  damage.full = true;
  if (options_.skipUnchanged) {
    damage = frameDamage(m.frameUi);
    if (damage.none) {
      // The picture shown is this frame's already: nothing is drawn, and nothing presented (a
      // window keeps showing its last frame).
      endUndrawnFrame(false);
      return;
    }
  }
  // Only the damaged box is drawn; the screen (or the canvas) keeps the rest of the last frame.
  drawFrame(damage.full || !partial ? std::span<const glm::ivec4>() : std::span<const glm::ivec4>(m.damage));
  if (m.canvas) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.canvas->glFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  const auto t1 = Clock::now();
  // An offscreen surface's swap shows nothing and waits for nothing; presenting there means
  // handing the frame to the driver, which finishes it while the next frame runs (above).
  if (options_.headless) {
    waited += m.finishInFlight();
    m.inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
  }
  const auto tf = Clock::now();
  m.window->swap();
  const auto t2 = Clock::now();
  stats_.waitMs = waited;
  stats_.swapMs = std::chrono::duration<double, std::milli>(t2 - tf).count();
  stats_.drawMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
  stats_.presentMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
}

void RenderSystem::redrawNext() { impl_->shownValid = false; }

PixelImage RenderSystem::readPixels() {
  if (!impl_->device) return {};
  // The UI queued this frame is spent by render(); the layers draw again.
  prepareUi();
  drawFrame({});
  // The screen holds what was drawn now, which no snapshot describes: the next frame draws whole.
  impl_->shownValid = false;
  return shownPixels();
}

PixelImage RenderSystem::shownPixels() {
  PixelImage img;
  if (!impl_->device) return img;
  img.width = Screen::width();
  img.height = Screen::height();
  std::vector<std::uint8_t> raw(static_cast<size_t>(img.width) * img.height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, impl_->device->screenFramebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  img.rgba.resize(raw.size());
  const size_t row = static_cast<size_t>(img.width) * 4;
  for (int y = 0; y < img.height; ++y)
    std::copy_n(raw.data() + static_cast<size_t>(img.height - 1 - y) * row, row, img.rgba.data() + y * row);
  return img;
}

bool RenderSystem::screenshot(const std::string& path) {
  if (!impl_->device) {
    log::warn("render: no screenshot '{}' from the null renderer", path);
    return false;
  }
  return readPixels().writePng(path);
}

}  // namespace fp
