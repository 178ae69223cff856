/*
 * Keeps the list of live canvases, sends each press to the topmost canvas under it and gathers the
 * canvases' quads into one pass. A press captures its canvas, so moves and the release follow it
 * wherever the pointer goes. Drawing and hit testing share the order from canvases(), walked
 * forwards to draw and backwards to pick.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiInput.h"

namespace fp {

UiSystem& UiSystem::of(Engine& engine) {
  if (UiSystem* s = engine.system<UiSystem>()) return *s;
  UiSystem& s = engine.addSystem<UiSystem>();
  // Canvases that went live before the system existed.
  for (Canvas* c : engine.findAll<Canvas>(true)) s.componentAdded(*c);
  // This calls of() again, so it must come after addSystem: the inner call then finds the system
  // and returns at once.
  connectUiToInput(engine);
  return s;
}

void UiSystem::componentAdded(Component& c) {
  if (auto* canvas = dynamic_cast<Canvas*>(&c))
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::componentRemoved(Component& c) {
  if (auto* canvas = dynamic_cast<Canvas*>(&c)) std::erase(canvases_, canvas);
}

std::vector<Canvas*> UiSystem::canvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled()) out.push_back(c);
  // The stable sort keeps creation order among canvases with equal sortingOrder.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

Canvas* UiSystem::canvasAt(glm::vec2 screen) const {
  const std::vector<Canvas*> all = canvases();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)->raycast(screen)) return *it;
  return nullptr;
}

bool UiSystem::pointerDown(glm::vec2 screen) {
  captured_ = nullptr;
  holding_ = false;
  Canvas* c = canvasAt(screen);
  if (!c) return false;
  c->pointerDown(screen);
  captured_ = c;
  holding_ = true;
  return true;
}

bool UiSystem::pointerMove(glm::vec2 screen) {
  if (!holding_) return false;
  // The canvas may vanish during a press; holding_ is kept apart from the handle so that the rest
  // of the press still stays with the UI.
  if (Canvas* c = captured_.get()) c->pointerMove(screen);
  return true;
}

bool UiSystem::pointerUp(glm::vec2 screen) {
  if (!holding_) return false;
  holding_ = false;
  if (Canvas* c = captured_.get()) c->pointerUp(screen);
  captured_ = nullptr;
  return true;
}

UiPass UiSystem::buildPass() const {
  UiPass list;
  for (Canvas* c : canvases()) c->buildPass(list);
  return list;
}

const UiPass& UiSystem::drawPass() {
  last_ = buildPass();
  ++passes_;
  return last_;
}

}  // namespace fp
