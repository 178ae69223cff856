/*
 * Lists what a player could do in a level at this moment, as script step texts paired with the
 * object each acts on. The hierarchy is flattened to its active objects, each is tested for a
 * component that responds, and its centre is found in design px. levelActions then hit-tests that
 * centre against UI and colliders, while actionObjects only asks that it lie on the frame. Results
 * hold raw pointers into the scene, so they describe it only until it changes.
 */
#include "app/LevelActions.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/PointerPicker.h"
#include "platform/physics/Collider2D.h"
#include "platform/os/Display.h"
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
  // A MovePinObject, or failing that a DirectionChanger, settles the answer alone: once it is
  // switched off, no other component on the object is consulted.
  if (auto* g = o.getComponent<MovePinObject>()) return g->isActiveAndEnabled() && g->isActive;
  if (auto* d = o.getComponent<DirectionChanger>()) return d->isActiveAndEnabled() && d->isActive;
  for (Component* c : o.getComponents<Component>())
    if (c->isActiveAndEnabled() && (dynamic_cast<PullPin*>(c) || dynamic_cast<PullPinNormal*>(c) ||
                                    dynamic_cast<PullPinObject*>(c) || dynamic_cast<PullPinRotate*>(c) ||
                                    dynamic_cast<ValveOpen*>(c)))
      return true;
  return false;
}

// A player's finger stays on the 1080x1920 frame: objects beside it are out of reach, and a drag
// towards a place beside it ends at the frame's edge.
bool onScreen(glm::vec2 design) {
  return design.x >= 0 && design.x <= Screen::kDesignWidth && design.y >= 0 && design.y <= Screen::kDesignHeight;
}
// Clamps to 1..width-1 and 1..height-1, so a drag's end stays a pixel inside the bounds onScreen
// accepts.
glm::vec2 intoFrame(glm::vec2 design) {
  return glm::clamp(design, glm::vec2(1.0f), glm::vec2(Screen::kDesignWidth - 1.0f, Screen::kDesignHeight - 1.0f));
}

// True when a press at `design` goes to `target`'s collider.
bool reachesCollider(Engine& engine, const GameObject& target, glm::vec2 design) {
  if (!onScreen(design)) return false;
  const glm::vec2 screen = Input::designToScreen(design);
  // A canvas at this point takes the press before the world does, so the collider beneath counts
  // as out of reach.
  if (UiSystem::of(engine).canvasAt(screen)) return false;
  Camera* cam = Camera::main();
  return cam && PointerPicker::pick(*cam, screen) == &target;
}

// True when a press at `design` clicks `button`.
bool reachesButton(Engine& engine, const Button& button, glm::vec2 design) {
  if (!onScreen(design)) return false;
  const glm::vec2 screen = Input::designToScreen(design);
  Canvas* canvas = UiSystem::of(engine).canvasAt(screen);
  Graphic* hit = canvas ? canvas->raycast(screen) : nullptr;
  // The graphic hit may be a child of the button, such as its label, so the nearest Selectable
  // upwards is compared.
  return hit && hit->gameObject().getComponentInParent<Selectable>() == &button && button.IsInteractable();
}

// Parents come before their children, and an inactive object drops its whole subtree.
void collect(const GameObject& o, std::vector<const GameObject*>& out) {
  if (!o.activeInHierarchy()) return;
  out.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), out);
}

}  // namespace

// Anything under a Canvas uses its rect, even if it also has a collider. `error` is written only
// when nullopt is returned.
std::optional<glm::vec2> designCentre(const GameObject& o, std::string& error) {
  if (Canvas* c = o.getComponentInParent<Canvas>(true)) return Canvas::screenToDesign(c->rectOf(o).center());
  if (auto* col = o.getComponent<Collider2D>()) {
    Camera* cam = Camera::main();
    if (!cam) {
      error = "object '" + o.path() + "' has a collider but the scene has no main camera";
      return std::nullopt;
    }
    // The offset is in the object's local space, so its transform must be applied to reach the
    // collider's real centre.
    const glm::vec3 world = o.transform().transformPoint({col->offset.x, col->offset.y, 0});
    return Canvas::screenToDesign(cam->worldToScreen(world));
  }
  error = "object '" + o.path() + "' has neither a UI rect nor a collider";
  return std::nullopt;
}

// Objects covered by UI or by another collider are still listed here, unlike in levelActions.
std::vector<GameObject*> actionObjects(Engine&, GameObject& level) {
  std::vector<const GameObject*> shown;
  collect(level, shown);
  std::vector<GameObject*> out;
  std::string why;
  for (const GameObject* o : shown) {
    const auto* b = o->getComponent<Button>();
    const auto* d = o->getComponent<dragGameSprite>();
    const bool acts = b ? b->IsInteractable() : o->getComponent<Collider2D>() && (pressable(*o) || (d && d->isActiveAndEnabled()));
    if (!acts) continue;
    if (auto c = designCentre(*o, why); c && onScreen(*c)) out.push_back(const_cast<GameObject*>(o));
  }
  return out;
}

// True while an enabled pull pin is still not open; a disabled PullPin leaves the question to
// PullPinObject.
bool worthRetrying(const GameObject& o) {
  if (const auto* pin = o.getComponent<PullPin>(); pin && pin->isActiveAndEnabled()) return !pin->open;
  if (const auto* pin = o.getComponent<PullPinObject>(); pin && pin->isActiveAndEnabled()) return !pin->open;
  return false;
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
      // A Button is judged as UI only, so its collider, if any, adds no second action.
      continue;
    }
    if (!o->getComponent<Collider2D>()) continue;
    const auto c = designCentre(*o, why);
    if (!c || !reachesCollider(engine, *o, *c)) continue;
    // No `continue` here: an object that is both pressable and draggable yields a press and its
    // drags.
    if (pressable(*o)) out.push_back({"press " + o->path(), self});
    if (auto* d = o->getComponent<dragGameSprite>(); d && d->isActiveAndEnabled()) {
      std::vector<glm::vec2> tried;
      for (glm::vec2 to : spots) {
        // An axis-locked prop keeps its own other coordinate: with pullX at (300, 800), a spot at
        // (1200, 500) becomes (1200, 800), then (1079, 800) once clamped.
        if (d->_pullType == pullType::pullX) to.y = c->y;
        if (d->_pullType == pullType::pullY) to.x = c->x;
        // Rounding matches the whole numbers printed in the step, so the exact comparison with
        // `tried` catches drags whose text would be identical.
        to = glm::round(intoFrame(to));
        // Skips drags that go nowhere, such as to the prop's own spot; rounding alone can shift a
        // point by about 0.7 px, hence the 1 px threshold.
        if (glm::length(to - *c) < 1.0f) continue;
        if (std::find(tried.begin(), tried.end(), to) != tried.end()) continue;  // two places beside one edge
        tried.push_back(to);
        out.push_back({fmt::format("drag {} {:.0f} {:.0f}", o->path(), to.x, to.y), self});
      }
    }
  }
  return out;
}

}  // namespace fp::app
