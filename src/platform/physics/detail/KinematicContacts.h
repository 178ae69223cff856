#pragma once
// Contacts that Box2D never reports: kinematic bodies touching other kinematic or static
// colliders (Box2D pairs a body only with dynamic ones). After each step every enabled kinematic
// body looks for such colliders over the region it swept, tests the shapes (exactly at the end
// of the step, and along the sweep for fast movers) and reports each pair once when it starts to
// touch; a pair must separate before it is reported again.

#include <functional>
#include <utility>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

namespace fp::detail {

class KinematicContacts {
 public:
  struct Moved {
    b2Body* body;
    b2Transform before;  // pose at the start of the step
  };
  using Filter = std::function<bool(b2Fixture*, b2Fixture*)>;
  // point in metres, normal from a towards b
  using Began = std::function<void(b2Fixture* a, b2Fixture* b, b2Vec2 point, b2Vec2 normal)>;

  void update(b2World& world, const std::vector<Moved>& kinematic, const Filter& filter, const Began& began);
  // A fixture that leaves (destroyed, or its body disabled) ends its pairs.
  void forget(const b2Fixture* f);
  void forget(const b2Body* body);
  size_t touching() const { return touching_.size(); }

 private:
  std::vector<std::pair<b2Fixture*, b2Fixture*>> touching_, now_;
  std::vector<b2Fixture*> candidates_;
};

}  // namespace fp::detail
