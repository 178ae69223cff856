#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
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
  std::optional<std::uint64_t> lastDigest;  // of the picture on the screen now

  void track(Component& c) {
    if (auto* m = dynamic_cast<SpriteMask*>(&c))
      lists.masks.insert(m);
    else if (auto* r = dynamic_cast<Renderer*>(&c))
      lists.renderers.insert(r);
    else if (auto* l = dynamic_cast<Light2D*>(&c))
      lists.lights.insert(l);
    else if (auto* cam = dynamic_cast<Camera*>(&c)) {
      allCameras.insert(cam);
      cameraSerial.try_emplace(cam, nextCameraSerial++);
    }
  }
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
  log::info("render: {}x{} on '{}', {} ({})", w, h, impl_->window->driver(),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

RenderSystem::~RenderSystem() {
  if (gCurrent == this) gCurrent = nullptr;
  if (!impl_->device) return;
  detail::RenderTexturePool::instance().clear();
  Texture::clearCache();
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
  if (auto* cam = c.gameObject().getComponent<Camera>())
    if (auto it = impl_->cameras.find(cam); it != impl_->cameras.end()) it->second = {};
}

void RenderSystem::drawScreenQuad(const Texture* texture, glm::vec4 rectPx, Color tint, glm::vec4 uv) {
  queued_.drawScreenQuad(texture, rectPx, tint, uv);
}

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


// A digest of everything a frame's pixels follow from: the screen's size, each camera that may
// draw (a disabled one too: an image hook may draw it), every sprite, mask and light it can see,
// and the UI's quads. Equal digests draw equal pictures. Sprites with an effect or a material of
// their own and live particles may change with time alone: they make every frame differ.
class FrameDigest {
 public:
  template <class T> void add(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* b = reinterpret_cast<const unsigned char*>(&v);
    for (size_t i = 0; i < sizeof(T); ++i) h_ = (h_ ^ b[i]) * 0x100000001b3ull;
  }
  void addTexture(const Texture* t) { add(t ? t->contentVersion() : 0ull); }
  void changing() { changing_ = true; }
  bool changing() const { return changing_; }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
  bool changing_ = false;
};

}  // namespace

std::optional<std::uint64_t> RenderSystem::frameDigest(const UiDrawList& ui) {
  Impl& m = *impl_;
  FrameDigest d;
  d.add(glm::ivec2(Screen::width(), Screen::height()));
  for (const Camera* c : m.allCameras) {
    if (!c->gameObject().activeInHierarchy()) continue;
    d.add(c);
    d.add(c->isActiveAndEnabled());
    d.add(c->viewProjection());
    d.add(c->backgroundColor);
    d.add(c->cullingMask);
    d.add(c->depth);
    d.add(c->targetTexture);
  }
  for (const Renderer* r : m.lists.renderers) {
    if (!r->isActiveAndEnabled()) continue;
    if (const auto* s = dynamic_cast<const SpriteRenderer*>(r)) {
      if (s->color.a <= 0.0f) continue;
      const Texture* t = s->resolvedTexture();
      if (!t) continue;
      if (s->effect() || (!s->materials.empty() && !s->materials[0].isPlain())) return std::nullopt;
      d.add(s);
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
    } else if (const auto* p = dynamic_cast<const ParticleSystem*>(r)) {
      if (p->particleCount() > 0) return std::nullopt;
    }
  }
  for (const SpriteMask* k : m.lists.masks) {
    if (!k->isActiveAndEnabled()) continue;
    d.add(k);
    d.add(k->gameObject().layer());
    d.addTexture(k->resolvedTexture());
    d.add(k->transform().localToWorld());
    d.add(k->localSize());
    d.add(k->pivot);
    d.add(k->alphaCutoff);
    d.add(k->softness);
  }
  for (const Light2D* l : m.lists.lights) {
    if (!l->isActiveAndEnabled()) continue;
    d.add(l);
    d.add(l->gameObject().layer());
    d.add(l->type);
    d.add(l->color);
    d.add(l->intensity);
    d.add(l->radius);
    d.add(l->transform().position());
  }
  for (const UiDrawList::Quad& q : ui.quads()) {
    if (offScreen(q)) continue;
    d.addTexture(q.texture);
    d.add(q.rect);
    d.add(q.tint);
    d.add(q.uv);
    d.add(q.rotationDegrees);
  }
  return d.value();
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

void RenderSystem::drawFrame() {
  Impl& m = *impl_;
  const glm::ivec2 size = m.window->drawableSize();
  Screen::setSize(size.x, size.y);
  std::vector<RenderStats::Pass> passes = std::move(stats_.passes);  // keeps its room
  passes.clear();
  stats_ = {};
  stats_.passes = std::move(passes);
  m.batch->resetStats();
  m.screenDrawn = false;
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
  for (Camera* cam : cams) {
    // Under the cover only cameras that draw into textures of their own still draw.
    if (covered && (!cam->targetTexture || cam->targetTexture->isScreen())) continue;
    std::vector<Component*>& hooks = m.frameHooks;
    hooks.clear();
    for (const auto& c : cam->gameObject().components())
      if (c.get() != cam && c->isActiveAndEnabled()) hooks.push_back(c.get());
    Impl::CameraState& st = m.cameras[cam];
    if (hooks != st.hooks) st.probed = false;  // one was enabled, disabled, added or removed
    if (hooks.empty() || (st.probed && !st.usesHooks)) {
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
  if (!m.screenDrawn && !covered) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    stats_.pixels += static_cast<long long>(Screen::width()) * Screen::height();
  }
  const auto uiStart = std::chrono::steady_clock::now();
  // Quads the cameras' hooks queued draw this frame, after those queued before the frame and
  // before the layers' (under a cover no camera drew, so none were queued).
  if (!queued_.quads().empty()) ui.spliceIn(queuedBeforeLayers, queued_);
  std::swap(queued_, m.nextFrameUi);
  if (!ui.quads().empty()) {
    const glm::mat4 proj = glm::ortho(0.0f, static_cast<float>(Screen::kDesignWidth),
                                      static_cast<float>(Screen::kDesignHeight), 0.0f, -1.0f, 1.0f);
    m.batch->begin(proj, {Screen::width(), Screen::height()}, nullptr, glm::vec3(1.0f), engine_.clock().unscaledTime);
    detail::BatchState st;
    st.program = m.device->program("Sprites/Default");
    const double designToScreen = static_cast<double>(Screen::width()) * Screen::height() /
                                  (static_cast<double>(Screen::kDesignWidth) * Screen::kDesignHeight);
    for (size_t i = firstUi; i < ui.quads().size(); ++i) {
      const UiDrawList::Quad& q = ui.quads()[i];
      if (offScreen(q)) continue;
      stats_.pixels += static_cast<long long>(std::abs(q.rect.z * q.rect.w) * designToScreen);
      st.texture = q.texture;
      m.batch->setState(st);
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
      m.batch->quad(c, uv, detail::packColor(q.tint.r, q.tint.g, q.tint.b, q.tint.a));
    }
    m.batch->flush();
  }
  if (profiling_) {
    glFinish();
    addPass("", "ui", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - uiStart).count());
  }
  stats_.drawCalls = m.batch->drawCalls();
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
  const auto t0 = Clock::now();
  // Pictures read in the background become textures before anything asks for them.
  Texture::uploadPrefetched(kPrefetchUploadMs);
  const glm::ivec2 size = m.window->drawableSize();
  Screen::setSize(size.x, size.y);
  prepareUi();
  if (options_.skipUnchanged) {
    const std::optional<std::uint64_t> digest = frameDigest(m.frameUi);
    if (digest && digest == m.lastDigest) {
      // The picture shown is this frame's already: nothing is drawn, and nothing presented (a
      // window keeps showing its last frame).
      std::swap(queued_, m.nextFrameUi);
      m.nextFrameUi.clear();
      std::vector<RenderStats::Pass> passes = std::move(stats_.passes);
      passes.clear();
      stats_ = {};
      stats_.passes = std::move(passes);
      stats_.unchanged = true;
      stats_.drawMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      detail::RenderTexturePool::instance().endFrame();
      ++m.frame;
      return;
    }
    m.lastDigest = digest;
  }
  drawFrame();
  const auto t1 = Clock::now();
  // An offscreen surface's swap shows nothing and waits for nothing; finishing the frame is what
  // presenting means there (and what a frame time must include).
  if (options_.headless) glFinish();
  const auto tf = Clock::now();
  m.window->swap();
  const auto t2 = Clock::now();
  stats_.swapMs = std::chrono::duration<double, std::milli>(t2 - tf).count();
  stats_.drawMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
  stats_.presentMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
}

void RenderSystem::redrawNext() { impl_->lastDigest.reset(); }

PixelImage RenderSystem::readPixels() {
  PixelImage img;
  if (!impl_->device) return img;
  // The UI queued this frame is spent by render(); the layers draw again.
  prepareUi();
  drawFrame();
  // The screen holds what was drawn now; the next frame compares with it.
  impl_->lastDigest.reset();
  img.width = Screen::width();
  img.height = Screen::height();
  std::vector<std::uint8_t> raw(static_cast<size_t>(img.width) * img.height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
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
