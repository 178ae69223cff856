#pragma once
// What a player can act on in a level right now, as --do steps: the pins, gates, valves and
// switches whose collider a press would reach, the draggable props with the places worth
// dragging them to (the level's trigger areas and the other pressables, along the prop's axis),
// and the buttons of the level's own UI (tool choices, a placeholder card's two buttons).
//
// "Reach" is tested as the press would go: the UI takes it first (the intro's cover, a pop-up),
// else the topmost collider under the point as the main camera sees it must be the object's.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace fp {
class Engine;
class GameObject;
}  // namespace fp

namespace fp::app {

class ScriptHost;

struct LevelAction {
  std::string step;  // "press PATH" or "drag PATH X Y"
  GameObject* object = nullptr;
};

// Every action of `level` that a press or drag would reach at this moment, in scene order.
std::vector<LevelAction> levelActions(Engine& engine, GameObject& level, ScriptHost& hands);

}  // namespace fp::app
