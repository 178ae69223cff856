/*
 * Gives each coin image three overlapping tweens for place, turn and size, all of the "from" kind,
 * so the values set here are where a coin starts and its own pose is where it ends.
 */
#include "flow/CoinBurst.h"

#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace fp {

bool startCoinBurst(const std::vector<GameObject*>& imgs, const glm::vec3& centre, const CoinBurstSettings& s) {
  for (GameObject* img : imgs) {
    if (!img) continue;
    if (Tween::isTweening(*img)) return false;
    TweenArgs move;
    // The start is scattered by up to half a unit on each axis: a centre at x = 2 gives 1.5 to
    // 2.5.
    move.x = centre.x + random::range(-0.5f, 0.5f);
    move.y = centre.y + random::range(-0.5f, 0.5f);
    move.time = random::range(s.moveTimeMin, s.moveTimeMax);
    move.easetype = s.moveEase;
    move.delay = s.moveDelay;
    Tween::moveFrom(*img, move);
    TweenArgs turn;
    turn.x = 0.0f;
    turn.y = 90.0f;
    turn.time = random::range(0.1f, 0.5f);
    turn.easetype = EaseType::easeInExpo;
    turn.delay = 0.1f;
    turn.isLocal = true;
    Tween::rotateFrom(*img, turn);
    TweenArgs scale;
    scale.x = s.scaleFrom;
    scale.y = s.scaleFrom;
    scale.time = random::range(1.0f, 1.5f);
    scale.delay = 0.1f;
    Tween::scaleFrom(*img, scale);
  }
  return true;
}

}  // namespace fp
