#pragma once
// The coin burst of the level-complete screen and the key-chest panel: each coin image flies in
// from around a centre, turning and shrinking to its place. The two differ only in the settings.

#include <vector>

#include <glm/glm.hpp>

#include "platform/tween/Easing.h"

namespace fp {

class GameObject;

struct CoinBurstSettings {
  float moveTimeMin, moveTimeMax;  // seconds, drawn per image
  EaseType moveEase;
  float moveDelay;
  float scaleFrom;  // both axes
};

// Starts the burst on `imgs` in order. Stops at the first image still being tweened (a burst
// already under way) and returns false then; true when every image was started.
bool startCoinBurst(const std::vector<GameObject*>& imgs, const glm::vec3& centre, const CoinBurstSettings& s);

}  // namespace fp
