/*
 * Renders the view of one camera into a texture or the screen with a batched GL quad drawer. Each
 * draw first builds a sorted list of what the camera can see, with the world corners of each
 * sprite. That list then decides whether masks are drawn, feeds the pixel count, marks which parts
 * of the target were touched and drives the sprite pass. Point lights go on top last. The mask
 * pass shares the batch and the bound target with the main pass, so it has to finish before the
 * main pass binds its target and begins the batch.
 */
#include "platform/render/detail/CameraPass.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/render/Light2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteEffect.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/GlDevice.h"
#include "platform/render/detail/SpriteBatch.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

namespace fp::detail {
namespace {

}  // namespace

// Only the bottom left corner is transformed as a point; the two edges are matrix columns scaled
// by the size, and the other corners are sums. With size (2, 4) and pivot (0.5, 0.5) the local
// start is (-1, -2), so the origin lands in the middle. The corner order is relied on by the
// coverage sum, which takes corners 1 and 2 as the neighbours of corner 0.
void quadCorners(const glm::mat4& m, glm::vec2 size, glm::vec2 pivot, glm::vec2* out) {
  const glm::vec2 lo = -pivot * size;
  const glm::vec2 o = glm::vec2(m * glm::vec4(lo, 0.0f, 1.0f));
  const glm::vec2 ax = glm::vec2(m[0]) * size.x;
  const glm::vec2 ay = glm::vec2(m[1]) * size.y;
  out[0] = o;
  out[1] = o + ax;
  out[2] = o + ay;
  out[3] = o + ax + ay;
}

namespace {

// Compares the box around the corners with the view, so a turned quad may be kept although it
// misses the view, but one that reaches into it is never dropped. Touching an edge counts as
// inside.
bool outside(const glm::vec2* c, glm::vec4 view) {
  const float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
  const float maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  const float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
  const float maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return maxX < view.x || minX > view.z || maxY < view.y || minY > view.w;
}

// Packs layer, order and creation index into one number, so that a single comparison sorts by all
// three. Adding 32768 makes negative values sort first: layer -1 becomes 32767, below layer 0 at
// 32768. Values past either end of the 16-bit range are clamped, and so share a key part instead
// of spilling into the neighbouring bits.
unsigned long long sortKey(const Renderer& r) {
  const auto layer = static_cast<unsigned long long>(std::clamp(r.sortingLayer + 32768, 0, 65535));
  const auto order = static_cast<unsigned long long>(std::clamp(r.orderInLayer + 32768, 0, 65535));
  return (layer << 48) | (order << 32) | (r.creationIndex() & 0xffffffffull);
}

// World rectangle a camera sees (min x, min y, max x, max y), generous for a turned camera.
glm::vec4 viewRect(const Camera& cam) {
  const glm::vec2 half = cam.viewSize() * 0.5f;
  const glm::vec2 p = glm::vec2(cam.transform().position());
  // Half the diagonal reaches the corners at any angle: a 6 by 8 view has half sizes 3 and 4, and
  // turned it is treated as a square reaching 5 each way.
  const float r = std::hypot(half.x, half.y);
  // The w of a unit rotation is the cosine of half its angle, so this threshold is a turn of about
  // 1.6 degrees.
  const bool turned = std::abs(cam.transform().rotation().w) < 0.9999f;
  const glm::vec2 h = turned ? glm::vec2(r) : half;
  return {p.x - h.x, p.y - h.y, p.x + h.x, p.y + h.y};
}

// Target pixels a quad covers: its area, less what falls outside `clip` (judged by its box).
double coverage(const glm::vec2* c, const glm::mat4& vp, glm::ivec2 size, glm::vec4 clip) {
  glm::vec2 p[4];
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 4; ++i) {
    // x, y and w of the corner through the camera (z is not needed), for every sprite each frame.
    const float x = vp[0][0] * c[i].x + vp[1][0] * c[i].y + vp[3][0];
    const float y = vp[0][1] * c[i].x + vp[1][1] * c[i].y + vp[3][1];
    const float w = vp[0][3] * c[i].x + vp[1][3] * c[i].y + vp[3][3];
    // Divides by w, then maps -1..1 to 0..1 and on to target pixels.
    p[i] = (glm::vec2(x, y) / w * 0.5f + 0.5f) * glm::vec2(size);
    lo = glm::min(lo, p[i]);
    hi = glm::max(hi, p[i]);
  }
  const glm::vec2 ax = p[1] - p[0], ay = p[2] - p[0];
  // The cross product of two edges is the area of the parallelogram; its sign depends on the
  // winding, which a mirrored transform reverses, hence the abs.
  const double area = std::abs(static_cast<double>(ax.x) * ay.y - static_cast<double>(ax.y) * ay.x);
  const double box = static_cast<double>(hi.x - lo.x) * (hi.y - lo.y);
  // A quad squeezed to a line or a point has no box area to divide by below.
  if (box <= 0) return 0;
  const glm::vec2 clo = glm::max(lo, glm::vec2(clip)), chi = glm::min(hi, glm::vec2(clip.z, clip.w));
  if (chi.x <= clo.x || chi.y <= clo.y) return 0;
  // The share of the box inside the clip stands for the share of the quad: an area of 50 in a box
  // of 100, with 25 of the box inside, counts as 12.5.
  return area * (static_cast<double>(chi.x - clo.x) * (chi.y - clo.y) / box);
}

double msSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Flipping swaps the ends of the uv range and leaves the corners alone, so culling and coverage
// are the same for a flipped sprite. With flipX, (0, 0, 1, 1) becomes (1, 0, 0, 1).
glm::vec4 spriteUv(const SpriteRenderer& s) {
  glm::vec4 uv = s.uvRect;
  if (s.flipX) std::swap(uv.x, uv.z);
  if (s.flipY) std::swap(uv.y, uv.w);
  return uv;
}

}  // namespace

// Rebuilds the per-camera state from nothing, so one pass can serve several cameras in turn.
// Sprites are culled here by their corners.
void CameraPass::collect(Camera& cam, const SceneLists& lists, glm::vec4 view) {
  items_.clear();
  anyMasked_ = false;
  drawsEverywhere_ = false;
  for (Renderer* r : lists.renderers) {
    if (!r->isActiveAndEnabled() || !cam.sees(r->gameObject().layer())) continue;
    Item item{r, nullptr, nullptr, sortKey(*r), {}};
    if (auto* s = dynamic_cast<SpriteRenderer*>(r)) {
      if (s->color.a <= 0.0f) continue;  // hidden poses are fully transparent
      const Texture* t = s->resolvedTexture();
      if (!t) continue;
      item.sprite = s;
      item.texture = t;
      quadCorners(s->transform().localToWorld(), s->localSize(*t), s->pivot, item.corners);
      if (outside(item.corners, view)) continue;
      // Set only after the culling test, so a masked sprite out of view does not cost a mask pass.
      if (s->maskInteraction != SpriteMaskInteraction::None) anyMasked_ = true;
    } else if (auto* p = dynamic_cast<ParticleSystem*>(r)) {
      if (p->particleCount() == 0) continue;
      // A particle system is kept without corners or a view test; its particles are tested one by
      // one when drawn.
      drawsEverywhere_ = true;
    } else {
      continue;
    }
    items_.push_back(item);
  }
  // The renderer list has no meaningful order after removals, so the draw order comes from the key
  // alone.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
}

// Returns null when no usable mask belongs to this camera. When there are some but they lie out of
// view, the result is a cleared mask instead, and the caller treats the two cases differently.
const RenderTexture* CameraPass::drawMasks(Camera& cam, const SceneLists& lists, glm::ivec2 size, glm::vec4 view) {
  std::vector<SpriteMask*>& seen = masksSeen_;
  seen.clear();
  for (SpriteMask* m : lists.masks)
    if (m->isActiveAndEnabled() && cam.sees(m->gameObject().layer()) && m->resolvedTexture()) seen.push_back(m);
  if (seen.empty()) return nullptr;
  // Half resolution is plenty for a soft edge and a quarter of the fill.
  RenderTexture* rt = RenderTexture::GetTemporary(std::max(1, size.x / 2), std::max(1, size.y / 2));
  device_.bindTarget(rt);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  batch_.begin(cam.viewProjection(), {rt->width(), rt->height()}, nullptr, glm::vec3(1.0f), 0);
  ShaderProgram* prog = device_.program("Internal/Mask");
  for (SpriteMask* m : seen) {
    glm::vec2 c[4];
    quadCorners(m->transform().localToWorld(), m->localSize(), m->pivot, c);
    if (outside(c, view)) continue;
    maskMaterial_.setFloat("u_cutoff", m->alphaCutoff);
    maskMaterial_.setFloat("u_softness", std::max(m->softness, 0.001f));
    BatchState st;
    st.program = prog;
    st.texture = m->resolvedTexture();
    // Where masks overlap the larger value stays, so they join into one shape instead of adding
    // up.
    st.blend = Blend::Max;
    st.material = &maskMaterial_;
    batch_.setState(st);
    batch_.quad(c, {0, 0, 1, 1}, 0xffffffffu);
    // Every mask writes its cutoff and softness into the same material, which the batch holds by
    // pointer, so its quad must be drawn before the next mask changes them.
    batch_.flush();
  }
  RenderTexture::ReleaseTemporary(rt);  // read below in this frame only; the pool keeps it
  return rt;
}

void CameraPass::drawItems(Camera& cam, glm::vec4 view) {
  if (!plain_) plain_ = device_.program("Sprites/Default");
  if (!masked_) masked_ = device_.program("Sprites/Masked");
  if (!solid_) solid_ = device_.program("Sprites/Solid");
  ShaderProgram* plain = plain_;
  ShaderProgram* masked = masked_;
  BatchState run;  // the state of the plain sprites drawn last; empty after anything else
  for (const Item& item : items_) {
    if (SpriteRenderer* s = item.sprite) {
      BatchState st;
      st.maskMode = static_cast<int>(s->maskInteraction);
      // The masked program is used only when the sprite asks for it and the batch was begun with a
      // mask; otherwise the sprite draws as a plain one.
      st.program = st.maskMode != 0 && batch_.hasMask() ? masked : plain;
      st.texture = item.texture;
      st.uvRect = s->uvRect;
      const Material* mat = s->materials.empty() ? nullptr : &s->materials[0];
      SpriteEffect* fx = s->effect();
      bool single = false;
      const bool plainSprite = !fx && (!mat || mat->isPlain());
      // Chosen before the run comparison below, so that white pictures form runs under their own
      // program.
      if (plainSprite && st.program == plain && item.texture->solidWhite() && solid_) st.program = solid_;
      // Runs of plain sprites with one picture (the liquid balls) go on without comparing states.
      if (plainSprite && run.texture == st.texture && run.program == st.program && run.maskMode == st.maskMode &&
          run.uvRect == st.uvRect) {
        const Color& c = s->color;
        batch_.quad(item.corners, spriteUv(*s), packColor(c.r, c.g, c.b, c.a));
        continue;
      }
      // A sprite with an effect or a special material ends the run, so the next plain sprite sets
      // its state again even if it shows the same picture.
      run = plainSprite ? st : BatchState{};
      if (!plainSprite) {
        // Works on a copy, so what the effect writes does not stay in the sprite's own material.
        scratch_ = mat ? *mat : Material{};
        if (fx) {
          scratch_.setShader(fx->shaderName());
          fx->apply(scratch_);
        }
        // The default shader keeps the plain-or-masked choice made above.
        if (scratch_.shader() != "Sprites/Default")
          if (ShaderProgram* p = device_.program(scratch_.shader())) st.program = p;
        if (const Texture* t = scratch_.getTexture("_MainTex")) st.texture = t;
        const glm::vec2 off = scratch_.getTextureOffset("_MainTex");
        const glm::vec2 sc = scratch_.getTextureScale("_MainTex");
        st.st = {sc.x, sc.y, off.x, off.y};
        // A shifted or scaled picture can be sampled outside 0..1, where it has to tile instead of
        // smearing its edge.
        st.repeat = off != glm::vec2(0.0f) || sc != glm::vec2(1.0f);
        st.material = &scratch_;
        single = true;
      }
      batch_.setState(st);
      const Color& c = s->color;
      batch_.quad(item.corners, spriteUv(*s), packColor(c.r, c.g, c.b, c.a));
      // The next such sprite overwrites the scratch material, so this quad cannot wait in the
      // batch.
      if (single) batch_.flush();
    } else if (auto* p = dynamic_cast<ParticleSystem*>(item.renderer)) {
      run = BatchState{};
      BatchState st;
      st.program = plain;
      st.texture = p->resolvedTexture();
      st.blend = p->additive ? Blend::Additive : Blend::Alpha;
      batch_.setState(st);
      for (const ParticleSystem::Particle& q : p->particles()) {
        const float h = p->sizeOf(q) * 0.5f;
        const float a = glm::radians(q.rotation);
        const glm::vec2 ax = glm::vec2(std::cos(a), std::sin(a)) * h;
        // The first axis turned a quarter, which keeps the particle square. At size 2 and 90
        // degrees the axes are about (0, 1) and (-1, 0).
        const glm::vec2 ay = glm::vec2(-ax.y, ax.x);
        const glm::vec2 c[4] = {q.position - ax - ay, q.position + ax - ay, q.position - ax + ay,
                                q.position + ax + ay};
        if (outside(c, view)) continue;
        // Particles are counted here because their items hold no corners; sprites are counted
        // before the pass starts.
        pixels_ += coverage(c, cam.viewProjection(), batch_.targetSize(), clip_);
        const Color col = p->colorOf(q);
        batch_.quad(c, {0, 0, 1, 1}, packColor(col.r, col.g, col.b, col.a));
      }
    }
  }
  batch_.flush();
}

// Adds one square per point light, with sides of twice the radius. Global lights are left out, as
// they are already in the tint given to the batch.
void CameraPass::drawLights(Camera& cam, const SceneLists& lists) {
  ShaderProgram* prog = device_.program("Internal/Light");
  for (Light2D* l : lists.lights) {
    if (l->type != LightType::Point || !l->isActiveAndEnabled() || !cam.sees(l->gameObject().layer())) continue;
    if (l->intensity <= 0.0f || l->radius <= 0.0f) continue;
    BatchState st;
    st.program = prog;
    st.blend = Blend::Light;
    batch_.setState(st);
    const glm::vec2 p = glm::vec2(l->transform().position());
    const float r = l->radius;
    const glm::vec2 c[4] = {p + glm::vec2(-r, -r), p + glm::vec2(r, -r), p + glm::vec2(-r, r), p + glm::vec2(r, r)};
    const float i = l->intensity;
    pixels_ += coverage(c, cam.viewProjection(), batch_.targetSize(), clip_);
    // Intensity scales the colour only; alpha stays 1.
    batch_.quad(c, {0, 0, 1, 1}, packColor(l->color.r * i, l->color.g * i, l->color.b * i, 1.0f));
  }
  batch_.flush();
}

PassStats CameraPass::draw(Camera& cam, RenderTexture* target, const SceneLists& lists, bool clear, float time) {
  using Clock = std::chrono::steady_clock;
  PassStats stats;
  pixels_ = 0;
  device_.bindTarget(target);
  const glm::ivec2 size = device_.boundSize();
  // In GL pixels of the target: a texture is drawn whole, the screen only within the device's
  // clip.
  clip_ = target ? glm::vec4(0, 0, size.x, size.y) : glm::vec4(device_.screenClip());
  glm::vec4 view = viewRect(cam);
  // A turned camera keeps its wide view, since two opposite clip corners would not bound the clip
  // in world space.
  if (clip_ != glm::vec4(0, 0, size.x, size.y) && std::abs(cam.transform().rotation().w) >= 0.9999f) {
    // Drawing into part of the screen: only what reaches the clip (grown for the filters, the
    // half-resolution mask) is drawn at all.
    constexpr float kReach = 8.0f;
    const glm::mat4 inv = glm::inverse(cam.viewProjection());
    auto world = [&](float x, float y) {
      // Goes from a pixel back to the world: in a target 1000 wide, x = 750 is 0.5 in clip space,
      // which the inverse matrix then maps to the world.
      const glm::vec4 p = inv * glm::vec4(x / size.x * 2.0f - 1.0f, y / size.y * 2.0f - 1.0f, 0.0f, 1.0f);
      return glm::vec2(p) / p.w;
    };
    const glm::vec2 a = world(clip_.x - kReach, clip_.y - kReach), b = world(clip_.z + kReach, clip_.w + kReach);
    view = {std::max(view.x, std::min(a.x, b.x)), std::max(view.y, std::min(a.y, b.y)),
            std::min(view.z, std::max(a.x, b.x)), std::min(view.w, std::max(a.y, b.y))};
  }
  // Has to run before the masks, because it finds out whether a visible sprite needs them.
  collect(cam, lists, view);
  auto t = Clock::now();
  const RenderTexture* mask = anyMasked_ ? drawMasks(cam, lists, size, view) : nullptr;
  if (finishPasses && mask) {
    // GL may return before the work is done, so without this wait the time would cover little more
    // than issuing the calls.
    glFinish();
    stats.masksMs = msSince(t);
  }
  t = Clock::now();
  // The mask pass leaves its own target bound, so the real one is bound again before the clear.
  device_.bindTarget(target);
  RenderTexture& into = target ? *target : RenderTexture::screen();
  if (clear) {
    const Color& bg = cam.backgroundColor;
    // The target holds premultiplied colour: (1, 0.5, 0, 0.5) is cleared as (0.5, 0.25, 0, 0.5).
    glClearColor(bg.r * bg.a, bg.g * bg.a, bg.b * bg.a, bg.a);
    glClear(GL_COLOR_BUFFER_BIT);  // sprites never test depth
    into.markCleared(bg.a <= 0.0f);
    pixels_ += static_cast<double>(clip_.z - clip_.x) * (clip_.w - clip_.y);
  }
  into.markWritten();
  const glm::mat4& vp = cam.viewProjection();
  for (const Item& item : items_)
    if (item.sprite) pixels_ += coverage(item.corners, vp, size, clip_);
  // Kept for targets only: the screen is read by no pass.
  if (drawsEverywhere_ || (!target && !items_.empty())) {
    // Particles have no stored corners, so the whole target is marked as drawn.
    into.markDrawn({0, 0, 1, 1});
  } else if (!items_.empty()) {
    // Where each sprite lands, through the camera, in the target's uv, widened by what a linear
    // filter reading the target reaches past the pixels drawn (a texel, and half of one for the
    // pixels an edge only grazes).
    auto uv = [&](glm::vec2 w) {
      const glm::vec4 clip = vp * glm::vec4(w, 0, 1);
      return glm::vec2(clip) / clip.w * 0.5f + 0.5f;
    };
    // In uv, so it depends on the target: at 300 pixels wide it is 0.005.
    const glm::vec2 reach = 1.5f / glm::vec2(size);
    for (const Item& item : items_) {
      glm::vec2 lo(1e30f), hi(-1e30f);
      for (const glm::vec2& c : item.corners) {
        const glm::vec2 p = uv(c);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      into.markDrawn({lo - reach, hi + reach});
    }
  }
  glm::vec3 tint(0.0f);
  bool global = false;
  for (Light2D* l : lists.lights)
    if (l->type == LightType::Global && l->isActiveAndEnabled() && cam.sees(l->gameObject().layer())) {
      tint += glm::vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
      // Tells a scene without global lights, which is drawn at full brightness, from one whose
      // global lights add up to black.
      global = true;
    }
  if (!global) tint = glm::vec3(1.0f);
  // Begun only now because the mask pass used the same batch with another size and tint.
  batch_.begin(vp, size, mask ? mask->texture() : nullptr, tint, time);
  // Masked sprites with no mask in view: inside-mask ones vanish, outside-mask ones show whole.
  if (anyMasked_ && !mask)
    std::erase_if(items_, [](const Item& i) {
      // Particle systems have a null sprite and stay in the list.
      return i.sprite && i.sprite->maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    });
  drawItems(cam, view);
  if (finishPasses) {
    glFinish();
    stats.spritesMs = msSince(t);
  }
  t = Clock::now();
  drawLights(cam, lists);
  if (finishPasses) {
    glFinish();
    stats.lightsMs = msSince(t);
  }
  // Counted after the removal above; a particle system counts as one, however many particles it
  // has.
  stats.sprites = static_cast<int>(items_.size());
  stats.pixels = static_cast<long long>(pixels_);
  return stats;
}
}  // namespace fp::detail
