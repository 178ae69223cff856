#pragma once
// Small steps the game's flow components share: showing and hiding scene settings that may be
// left unset, loading scenes by name, and the calls into the advert front and the toast that
// the flow makes as the last step of an operation.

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
bool isShown(const GameObject* o);

// Loads a scene at the end of the frame through the running scene manager.
void loadScene(std::string_view name);
// The name of the running scene.
std::string currentSceneName();

// An interstitial through the advert front, if one is ready. The front lives in the first scene;
// a game started straight into a level (the --level option, tests) has none, which is logged.
void requestInterstitial();
// A short message over the game through the advert scheduler's toast.
void showToast(const std::string& msg);

// A uniform random number in [lo, hi] (the coin bursts and chest rewards).
float randomRange(float lo, float hi);
int randomInt(int lo, int hiInclusive);

}  // namespace fp
