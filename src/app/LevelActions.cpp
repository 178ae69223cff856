#include "app/LevelActions.h"

#include <spdlog/fmt/fmt.h>

#include "platform/input/Input.h"
#include "platform/input/PointerPicker.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"
#include "props/DirectionChanger.h"
#include "props/dragGameSprite.h"
#include "puzzle/MovePinObject.h"
#include "puzzle/PullPin.h"
#include "puzzle/PullPinNormal.h"
#include "puzzle/PullPinObject.h"
#include "puzzle/PullPinRotate.h"
#include "puzzle/ValveOpen.h"

namespace fp::app {
namespace {

// The components a press works on. A gate or a switch that the flow has locked for good says
// so in its isActive flag; the others simply do nothing more once spent.
bool pressable(const GameObject& o) {
  if (auto* g = o.getComponent<MovePinObject>()) return g->isActiveAndEnabled() && g->isActive;
  if (auto* d = o.getComponent<DirectionChanger>()) return d->isActiveAndEnabled() && d->isActive;
  for (Component* c : o.getComponents<Component>())
    if (c->isActiveAndEnabled() && (dynamic_cast<PullPin*>(c) || dynamic_cast<PullPinNormal*>(c) ||
                                    dynamic_cast<PullPinObject*>(c) || dynamic_cast<PullPinRotate*>(c) ||
                                    dynamic_cast<ValveOpen*>(c)))
      return true;
  return false;
}

// True when a press at `design` goes to `target`'s collider.
bool reachesCollider(Engine& engine, const GameObject& target, glm::vec2 design) {
  const glm::vec2 screen = Input::designToScreen(design);
  if (UiSystem::of(engine).canvasAt(screen)) return false;
  Camera* cam = Camera::main();
  return cam && PointerPicker::pick(*cam, screen) == &target;
}

// True when a press at `design` clicks `button`.
bool reachesButton(Engine& engine, const Button& button, glm::vec2 design) {
  const glm::vec2 screen = Input::designToScreen(design);
  Canvas* canvas = UiSystem::of(engine).canvasAt(screen);
  Graphic* hit = canvas ? canvas->raycast(screen) : nullptr;
  return hit && hit->gameObject().getComponentInParent<Selectable>() == &button && button.IsInteractable();
}

void collect(const GameObject& o, std::vector<const GameObject*>& out) {
  if (!o.activeInHierarchy()) return;
  out.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), out);
}

}  // namespace

std::optional<glm::vec2> designCentre(const GameObject& o, std::string& error) {
  if (Canvas* c = o.getComponentInParent<Canvas>(true)) return Canvas::screenToDesign(c->rectOf(o).center());
  if (auto* col = o.getComponent<Collider2D>()) {
    Camera* cam = Camera::main();
    if (!cam) {
      error = "object '" + o.path() + "' has a collider but the scene has no main camera";
      return std::nullopt;
    }
    const glm::vec3 world = o.transform().transformPoint({col->offset.x, col->offset.y, 0});
    return Canvas::screenToDesign(cam->worldToScreen(world));
  }
  error = "object '" + o.path() + "' has neither a UI rect nor a collider";
  return std::nullopt;
}

std::vector<LevelAction> levelActions(Engine& engine, GameObject& level) {
  std::vector<const GameObject*> shown;
  collect(level, shown);
  std::vector<LevelAction> out;
  std::string why;
  // Places a dragged prop may be worth bringing to: trigger areas and other pressables.
  std::vector<glm::vec2> spots;
  for (const GameObject* o : shown)
    if (auto* col = o->getComponent<Collider2D>(); col && col->isActiveAndEnabled() && (col->isTrigger || pressable(*o)))
      if (auto c = designCentre(*o, why)) spots.push_back(*c);

  for (const GameObject* o : shown) {
    auto* self = const_cast<GameObject*>(o);
    if (auto* b = o->getComponent<Button>()) {
      if (auto c = designCentre(*o, why); c && reachesButton(engine, *b, *c))
        out.push_back({"press " + o->path(), self});
      continue;
    }
    if (!o->getComponent<Collider2D>()) continue;
    const auto c = designCentre(*o, why);
    if (!c || !reachesCollider(engine, *o, *c)) continue;
    if (pressable(*o)) out.push_back({"press " + o->path(), self});
    if (auto* d = o->getComponent<dragGameSprite>(); d && d->isActiveAndEnabled()) {
      for (glm::vec2 to : spots) {
        if (d->_pullType == pullType::pullX) to.y = c->y;
        if (d->_pullType == pullType::pullY) to.x = c->x;
        if (glm::length(to - *c) < 1.0f || !Screen::withinPointerReach(to)) continue;  // a step --do would refuse
        out.push_back({fmt::format("drag {} {:.0f} {:.0f}", o->path(), to.x, to.y), self});
      }
    }
  }
  return out;
}

}  // namespace fp::app
