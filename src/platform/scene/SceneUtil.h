#pragma once
// Small steps components share on scene settings that may be left unset in a scene file, and
// scene loads through the running scene manager.

#include <string>
#include <string_view>
#include <vector>

namespace fp {

class GameObject;

// Shows or hides `o`; an unset setting (nullptr) is skipped.
void setShown(GameObject* o, bool shown);
inline void show(GameObject* o) { setShown(o, true); }
inline void hide(GameObject* o) { setShown(o, false); }
void hideAll(const std::vector<GameObject*>& list);
// True when `o` is set and its own active flag is on.
bool isShown(const GameObject* o);

// Loads a scene at the end of the frame through the running scene manager; without one (a bare
// engine in a test) it logs and does nothing.
void loadScene(std::string_view name);
// The name of the running scene.
std::string currentSceneName();

}  // namespace fp
