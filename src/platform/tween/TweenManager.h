#pragma once
// Runs every tween of an engine (step 5 of the frame). See Tween.h for the rules.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/tween/Tween.h"

namespace fp {

class TweenManager {
 public:
  enum class Method { to, from, punch, value };

  void start(GameObject& o, TweenKind kind, Method method, TweenArgs args, glm::vec3 extra = {},
             float valueFrom = 0, float valueTo = 0);
  void stop(const GameObject& o);
  void stop(const GameObject& o, TweenKind kind);
  int count(const GameObject& o) const;
  size_t size() const;

  void advance(float delta, float unscaledDelta);

  // The engine tells of departures so no tween touches a destroyed object. (Callbacks watch
  // their target component themselves.)
  void objectGone(const GameObject* o);
  void prune();

 private:
  struct State {
    GameObject* object;
    TweenKind kind;
    Method method;
    TweenArgs args;
    glm::vec3 punchAmount{0};
    glm::vec3 from{0}, to{0};
    float valueFrom = 0, valueTo = 0;
    float delayLeft = 0;
    float elapsed = 0;
    bool begun = false;    // start values taken
    bool forward = true;   // ping-pong direction
    bool dead = false;
  };

  glm::vec3 read(const State& s) const;
  void write(State& s, const glm::vec3& v) const;
  void begin(State& s) const;
  // Applies fraction `v` (0..1, along the current direction) and reports it.
  float apply(State& s, float v) const;
  void kill(State& s);

  std::vector<std::unique_ptr<State>> tweens_;
  std::unordered_map<const GameObject*, std::vector<State*>> byObject_;
  bool advancing_ = false;
  size_t dead_ = 0;  // killed and not yet pruned
};

}  // namespace fp
