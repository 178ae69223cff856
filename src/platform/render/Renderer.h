#pragma once
// What every drawn component shares: its materials, its place in the drawing order and its
// world bounds. Drawing order: sortingLayer, then orderInLayer, then creation order.

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace fp {

// An axis-aligned box in world units.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};
  glm::vec3 min() const { return center - size * 0.5f; }
  glm::vec3 max() const { return center + size * 0.5f; }
};

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  int sortingLayer = 0;   // higher layers draw later (in front)
  int orderInLayer = 0;   // within a layer, higher draws later
  // The renderer's own material instances; entry 0 draws it. Never empty unless emptied.
  std::vector<Material> materials{Material{}};

  Material* material() { return materials.empty() ? nullptr : &materials[0]; }
  // The world-space box around what it draws.
  virtual Bounds bounds() const = 0;

  // Sorts equal orders by creation.
  unsigned long long creationIndex() const { return creation_; }

 private:
  unsigned long long creation_;
};

}  // namespace fp
