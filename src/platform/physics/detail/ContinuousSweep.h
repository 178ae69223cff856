#pragma once
// Continuous collision for the bodies that ask for it. Box2D 3.1's own is per world for every
// dynamic body against static ones (bullets add kinematic and dynamic ones) with no way for a
// body to opt out, and the liquid balls are made to run without it; so the world runs without
// it and a body marked continuous is swept here after the step instead: if it crossed into a
// static or kinematic collider during the step, it is put back where it first touched and loses
// the part of its velocity that points into it.

#include <vector>

#include <box2d/box2d.h>

namespace fp::detail {

class ContinuousSweep {
 public:
  // `before` is the body's pose at the start of the step; `extent` its smallest half size in
  // metres: a body that moved less than that cannot have passed through anything.
  void sweep(b2WorldId world, b2BodyId body, const b2Transform& before, float extent);

 private:
  std::vector<b2ShapeId> candidates_, own_;
};

}  // namespace fp::detail
