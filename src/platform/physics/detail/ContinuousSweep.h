#pragma once
// Continuous collision for the few bodies that ask for it. Box2D's own is all or nothing per
// world, and on the liquid levels it costs ten times the step itself (each ball against each
// pin and wall, and a scan of every contact per impact), so the world runs without it and a body marked continuous is swept here
// after the step instead: if it crossed into a static or kinematic collider during the step, it
// is put back where it first touched and loses the part of its velocity that points into it.

#include <functional>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

namespace fp::detail {

class ContinuousSweep {
 public:
  using Filter = std::function<bool(b2Fixture*, b2Fixture*)>;

  // `before` is the body's pose at the start of the step; `extent` its smallest half size in
  // metres: a body that moved less than that cannot have passed through anything.
  void sweep(b2World& world, b2Body& body, const b2Transform& before, float extent, const Filter& filter);

 private:
  std::vector<b2Fixture*> candidates_;
};

// The smallest half size over a body's fixtures, metres.
float smallestExtent(const b2Body& body);

}  // namespace fp::detail
