#pragma once
// Liquids that react. Water or ice that meets lava turns, with it, into stone: both balls go and
// a stone block (a solid body that falls and piles) takes their place where they met, so a player
// can wall lava off by pouring water onto it. Water meeting ice, or a liquid meeting its own kind,
// does nothing.
//
// A level opts in by carrying a LiquidReactions component; a level without one pours exactly as
// before. The component names the objects whose active children are the balls of each kind (a
// LiquidGenarate's object, a LiquidSpawner's container), like a LiquidSensor's `liquids`, and a
// stone template (hidden; copied like a liquid ball: its sprite, collider and body). Every
// physics step, balls of kinds that react and whose centres are closer than `reach` meet: each
// lava ball, in the order of its lists, takes the nearest free ball of a kind it reacts with,
// each ball reacting once, at most `perStep` pairs a step (so a crust forms over a few steps
// instead of a heap of stones thrown apart at once), and no more stones than `maxStones`. The
// met balls are hidden, so sensors stop counting them. The same world gives the same stones.

#include <cstddef>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace fp {

class ParticleSystem;
template <class T> class ComponentType;

enum class LiquidKind { water = 0, ice = 1, lava = 2 };
enum class LiquidReaction { none, stone };

// What two liquids make when they meet (either order).
LiquidReaction reactionOf(LiquidKind a, LiquidKind b);

// The pairs (index into `first`, index into `second`) that meet: each ball of `first` in turn takes
// the nearest ball of `second` not taken yet whose centre is closer than `reach`; at most `limit`.
std::vector<std::pair<std::size_t, std::size_t>> meetingPairs(const std::vector<glm::vec2>& first,
                                                              const std::vector<glm::vec2>& second, float reach,
                                                              std::size_t limit);

class LiquidReactions : public Component {
 public:
  std::vector<GameObject*> water;
  std::vector<GameObject*> ice;
  std::vector<GameObject*> lava;
  GameObject* stone = nullptr;      // the template; keep it hidden
  GameObject* container = nullptr;  // the stones' parent; this object when empty
  ParticleSystem* steam = nullptr;  // optional: puffs where a pair meets
  float reach = 0.3f;               // world units between the centres of two balls that meet
  int perStep = 4;
  int maxStones = 150;

  static void describe(ComponentType<LiquidReactions>& t);

  int stonesMade() const { return stonesMade_; }

  void onPhysicsStep() override;

 private:
  int stonesMade_ = 0;
  int stepsSinceSound_ = 1000;
};

}  // namespace fp
