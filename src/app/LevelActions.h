#pragma once
// What a player can act on in a level right now, as --do steps: the pins, gates, valves and
// switches whose collider a press would reach, the draggable props with the places worth
// dragging them to (the level's trigger areas and the other pressables, along the prop's axis),
// and the buttons of the level's own UI (tool choices, a placeholder card's two buttons).
//
// "Reach" is tested as the press would go: the point lies on the 1080x1920 frame, the UI takes it
// first (the intro's cover, a pop-up), else the topmost collider under the point as the main camera
// sees it must be the object's. A drag ends on the frame too (at its edge for a place beside it).

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace fp {
class Engine;
class GameObject;
}  // namespace fp

namespace fp::app {

struct LevelAction {
  std::string step;  // "press PATH" or "drag PATH X Y"
  GameObject* object = nullptr;
};

// Every action of `level` that a press or drag would reach at this moment, in scene order.
std::vector<LevelAction> levelActions(Engine& engine, GameObject& level);

// Everything of `level` a player could still act on, whether or not a press at its centre would
// reach it now (a spider standing on a gate hides its centre, not the gate): the shown pressables
// not locked for good, draggable props and enabled buttons, with their centre on the frame.
std::vector<GameObject*> actionObjects(Engine& engine, GameObject& level);

// Whether acting on `object` again may still change the level after it has been acted on once:
// a pin that sprang back or was pushed back in may be pulled again.
bool worthRetrying(const GameObject& object);

// Where a script's press on `object` goes down, in design px: the centre of its UI rect, or of
// its 2D collider as the main camera sees it. Nothing, with the reason, when it has neither.
std::optional<glm::vec2> designCentre(const GameObject& object, std::string& error);

}  // namespace fp::app
