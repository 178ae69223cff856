/*
 * Lays out a hierarchy of UI objects, draws it and routes touches to its controls. No layout is
 * stored: each query starts from rootFrame(), applies childFrame() on the way down, and lets
 * toScreen() turn the result into y-down pixels. Drawing and hit testing share walk(), so what is
 * drawn last is also what a touch finds first. A press that pointerDown() keeps in pressed_
 * belongs to that control until pointerUp() or deactivation ends it, wherever the pointer goes
 * meanwhile.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Page.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace fp {

// An object's local rectangle [min, min + size] (design px, relative to its pivot) and the map
// from its local space to canvas space (origin at the canvas' bottom left): origin + scale * p.
struct Canvas::Frame {
  glm::vec2 origin{0.0f};
  glm::vec2 scale{1.0f};
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};
  float turn = 0;  // degrees about z, counter-clockwise, summed down the hierarchy
};

namespace {
Canvas::Frame childFrame(const Canvas::Frame& parent, const GameObject& o) {
  glm::vec2 aMin{0, 0}, aMax{1, 1}, pivot{0.5f, 0.5f}, delta{0, 0};
  if (const auto* rt = o.getComponent<RectTransform>()) {
    aMin = rt->anchorMin;
    aMax = rt->anchorMax;
    pivot = rt->pivot;
    delta = rt->sizeDelta;
  }
  const glm::vec3& lp = o.transform().localPosition();
  const glm::vec3& ls = o.transform().localScale();
  // A turn about x or y (a coin flipping) shows as the rectangle narrowing; a turn about z only
  // turns the object's own picture.
  const glm::vec3 e = glm::radians(o.transform().localEulerAngles());
  Canvas::Frame f;
  // In a parent 1080 wide, anchors 0 and 1 with a delta of -40 give 1040; equal anchors leave just
  // the delta.
  f.size = delta + (aMax - aMin) * parent.size;
  const glm::vec2 ref = parent.min + (aMin + (aMax - aMin) * pivot) * parent.size;
  f.origin = parent.origin + parent.scale * (ref + glm::vec2(lp.x, lp.y));
  // A y turn of 60 degrees halves the width. Past 90 the cosine is negative and mirrors the frame,
  // which toScreen() allows for.
  f.scale = parent.scale * glm::vec2(ls.x * std::cos(e.y), ls.y * std::cos(e.x));
  f.turn = parent.turn + glm::degrees(e.z);
  f.min = -pivot * f.size;
  return f;
}
}  // namespace

float Canvas::scaleFactor() const {
  const float sx = Screen::width() / std::max(1.0f, referenceResolution.x);
  const float sy = Screen::height() / std::max(1.0f, referenceResolution.y);
  // With a 1080x1920 reference, a 1440x1920 screen gives min(1.33, 1) = 1, so size() is 1440x1920.
  // The floor keeps size() from dividing by zero.
  return std::max(1e-4f, std::min(sx, sy));
}

glm::vec2 Canvas::size() const {
  const float s = scaleFactor();
  return {Screen::width() / s, Screen::height() / s};
}

glm::vec2 Canvas::designToScreen(glm::vec2 d) {
  return {d.x * Screen::width() / Screen::kDesignWidth, d.y * Screen::height() / Screen::kDesignHeight};
}

glm::vec2 Canvas::screenToDesign(glm::vec2 s) {
  return {s.x * Screen::kDesignWidth / Screen::width(), s.y * Screen::kDesignHeight / Screen::height()};
}

Canvas::Frame Canvas::rootFrame() const {
  Frame f;
  f.size = size();
  // Puts local (0, 0) at the canvas' centre; the canvas object's own transform plays no part.
  f.origin = f.size * 0.5f;
  f.min = -f.origin;
  return f;
}

bool Canvas::frameOf(const GameObject& object, Frame& out) const {
  std::vector<const GameObject*> chain;
  const GameObject* o = &object;
  for (; o && o != &gameObject(); o = o->parent()) chain.push_back(o);
  // The climb ran past the scene root, so the object is not under this canvas; `out` stays
  // untouched.
  if (!o) return false;
  Frame f = rootFrame();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = childFrame(f, **it);
  out = f;
  return true;
}

ScreenRect Canvas::toScreen(const Frame& f) const {
  const glm::vec2 a = f.origin + f.scale * f.min;
  const glm::vec2 b = f.origin + f.scale * (f.min + f.size);
  // Negative scales swap the corners, so they are sorted to keep width and height from going
  // negative.
  const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  const float s = scaleFactor();
  const float h = size().y;
  return {lo.x * s, (h - hi.y) * s, (hi.x - lo.x) * s, (hi.y - lo.y) * s};
}

ScreenRect Canvas::rectOf(const GameObject& object) const {
  Frame f;
  return frameOf(object, f) ? toScreen(f) : ScreenRect{};
}

float Canvas::pixelScaleOf(const GameObject& object) const {
  Frame f;
  return frameOf(object, f) ? scaleFactor() * std::abs(f.scale.y) : scaleFactor();
}

template <class Visit>
void Canvas::walk(const GameObject& o, const Frame& f, Visit&& visit) const {
  visit(o, f);
  for (size_t i = 0; i < o.childCount(); ++i) {
    const GameObject* c = o.child(i);
    // Skipping a child skips its whole subtree. The starting object is not tested here; callers
    // check the canvas first.
    if (!c->activeInHierarchy() || c->getComponent<Canvas>()) continue;
    walk(*c, childFrame(f, *c), visit);
  }
}

Graphic* Canvas::raycast(glm::vec2 screen) const {
  if (!isActiveAndEnabled()) return nullptr;
  Graphic* top = nullptr;
  walk(gameObject(), rootFrame(), [&](const GameObject& o, const Frame& f) {
    // No early exit: a later hit is drawn over an earlier one and must replace it.
    for (Graphic* g : o.getComponents<Graphic>())
      if (g->raycastTarget && g->isActiveAndEnabled() && toScreen(f).contains(screen)) top = g;
  });
  return top;
}

void Canvas::buildPass(UiPass& list) const {
  if (!isActiveAndEnabled()) return;
  const float s = scaleFactor();
  walk(gameObject(), rootFrame(), [&](const GameObject& o, const Frame& f) {
    for (Graphic* g : o.getComponents<Graphic>()) {
      if (!g->isActiveAndEnabled()) continue;
      const size_t first = list.quads.size();
      g->draw(list, toScreen(f), s * std::abs(f.scale.y));
      // Brings the summed turn into -180..180, so a full 360 counts as none. Only the quads this
      // graphic just appended are turned.
      const float turn = std::remainder(f.turn, 360.0f);
      if (std::abs(turn) > 1e-3f)
        for (size_t i = first; i < list.quads.size(); ++i) list.quads[i].rotationDegrees = -turn;
    }
  });
}

bool Canvas::pointerDown(glm::vec2 screen) {
  Graphic* hit = raycast(screen);
  if (!hit) return false;
  pressed_ = nullptr;
  // A page still in its guard time swallows the press: true keeps it from the world behind, while
  // pressed_ stays null so no control reacts.
  for (const GameObject* o = &hit->gameObject(); o; o = o->parent())
    if (const Page* page = o->getComponent<Page>(); page && !page->takesPresses()) {
      log::debug("ui: press on '{}' ignored: the pop-up has just opened", page->gameObject().path());
      return true;
    }
  Selectable* target = hit->gameObject().getComponentInParent<Selectable>();
  pressed_ = nullptr;
  if (target && target->IsInteractable()) {
    pressed_ = target;
    target->pointerDown(screen);
  }
  return true;
}

void Canvas::pointerMove(glm::vec2 screen) {
  if (Selectable* p = pressed_.get()) p->pointerMove(screen);
}

bool Canvas::pointerUp(glm::vec2 screen) {
  Selectable* p = pressed_.get();
  if (!p) return false;
  // Cleared before the control is told: if its reaction deactivates this canvas, onDeactivate()
  // must not send a second pointerUp().
  pressed_ = nullptr;
  Graphic* hit = raycast(screen);
  // Releasing over a child graphic, such as a button's label, still counts, since the nearest
  // Selectable above it is compared.
  const bool inside = hit && hit->gameObject().getComponentInParent<Selectable>() == p;
  p->pointerUp(screen, inside);
  return true;
}

void Canvas::onDeactivate() {
  if (Selectable* p = pressed_.get()) p->pointerUp({-1, -1}, false);
  pressed_ = nullptr;
}

}  // namespace fp
