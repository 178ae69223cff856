#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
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
  ++stats_.cameras;
}

void RenderSystem::drawFrame() {
  Impl& m = *impl_;
  const glm::ivec2 size = m.window->drawableSize();
  Screen::setSize(size.x, size.y);
  stats_ = {};
  m.batch->resetStats();
  m.screenDrawn = false;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);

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
  if (!m.screenDrawn) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Quads queued so far are drawn now; those queued while the layers draw wait for the next frame.
  UiDrawList& ui = m.frameUi;
  ui.clear();
  std::swap(ui, queued_);
  // A snapshot: a layer may add or remove layers while it draws.
  m.frameLayers.clear();
  for (const auto& entry : uiLayers_) m.frameLayers.push_back(entry.second);
  for (const auto& layer : m.frameLayers) (*layer)(ui);
  if (!ui.quads().empty()) {
    const glm::mat4 proj = glm::ortho(0.0f, static_cast<float>(Screen::kDesignWidth),
                                      static_cast<float>(Screen::kDesignHeight), 0.0f, -1.0f, 1.0f);
    m.batch->begin(proj, {Screen::width(), Screen::height()}, nullptr, glm::vec3(1.0f), engine_.clock().unscaledTime);
    detail::BatchState st;
    st.program = m.device->program("Sprites/Default");
    for (const UiDrawList::Quad& q : ui.quads()) {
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
  stats_.drawCalls = m.batch->drawCalls();
  detail::RenderTexturePool::instance().endFrame();
  ++m.frame;
}

void RenderSystem::render() {
  if (!impl_->device) {
    queued_.clear();
    return;
  }
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  drawFrame();
  const auto t1 = Clock::now();
  // An offscreen surface's swap shows nothing and waits for nothing; finishing the frame is what
  // presenting means there (and what a frame time must include).
  if (options_.headless) glFinish();
  const auto tf = Clock::now();
  impl_->window->swap();
  const auto t2 = Clock::now();
  stats_.swapMs = std::chrono::duration<double, std::milli>(t2 - tf).count();
  stats_.drawMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
  stats_.presentMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
}

PixelImage RenderSystem::readPixels() {
  PixelImage img;
  if (!impl_->device) return img;
  // The UI queued this frame is spent by render(); the layers draw again.
  drawFrame();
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
