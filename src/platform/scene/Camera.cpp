/*
 * Converts between screen pixels, design-frame pixels and world points, and builds the matrix for
 * drawing. The pixel conversions and viewProjection() share viewSize() and the object's position
 * and rotation; change them together, or pointer hits drift from the picture. Cameras enter a
 * global list on creation and must leave it on destruction, as it holds raw pointers.
 */
#include "platform/scene/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

#include "platform/scene/Engine.h"

namespace fp {
namespace {
// Every live camera, so that finding the main one does not walk every component of a big level.
std::vector<Camera*> gCameras;
int gScreenWidth = Screen::kDesignWidth;
int gScreenHeight = Screen::kDesignHeight;
}  // namespace

int Screen::width() { return gScreenWidth; }
int Screen::height() { return gScreenHeight; }
void Screen::setSize(int width, int height) {
  // A zero size, as from a minimised window, is ignored, so aspect() never divides by zero.
  if (width > 0 && height > 0) {
    gScreenWidth = width;
    gScreenHeight = height;
  }
}

void Camera::onCreate() { gCameras.push_back(this); }

void Camera::onDestroy() { std::erase(gCameras, this); }

// The list is shared between engines, hence the engine check; the earliest created match wins.
Camera* Camera::main() {
  Engine* e = Engine::current();
  for (Camera* c : gCameras)
    if (c->engine() == e && c->isActiveAndEnabled() && c->gameObject().tag() == "MainCamera") return c;
  return nullptr;
}

// In a 540x960 window, design (540, 960) becomes pixel (270, 480), the centre.
glm::vec3 Camera::designToWorld(glm::vec2 design) const {
  return screenToWorld({design.x * Screen::width() / Screen::kDesignWidth,
                        design.y * Screen::height() / Screen::kDesignHeight});
}

glm::vec2 Camera::worldToDesign(const glm::vec3& world) const {
  const glm::vec2 s = worldToScreen(world);
  return {s.x * Screen::kDesignWidth / Screen::width(), s.y * Screen::kDesignHeight / Screen::height()};
}

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

glm::vec3 Camera::screenToWorld(glm::vec2 screen) const {
  const glm::vec2 size = viewSize();
  // At 1080x1920 and size 9.6 the view is 10.8 by 19.2, so pixel (0, 0) gives the offset (-5.4,
  // 9.6); y is flipped.
  const glm::vec2 ndc{screen.x / Screen::width() - 0.5f, 0.5f - screen.y / Screen::height()};
  // Rotation of the camera about z is honoured; a tilted camera is not a thing in this game.
  const glm::vec3 offset{ndc.x * size.x, ndc.y * size.y, 0.0f};
  glm::vec3 p = transform().position() + transform().rotation() * offset;
  p.z = 0.0f;
  return p;
}

glm::vec2 Camera::worldToScreen(const glm::vec3& world) const {
  const glm::vec2 size = viewSize();
  const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  return {(local.x / size.x + 0.5f) * Screen::width(), (0.5f - local.y / size.y) * Screen::height()};
}

glm::mat4 Camera::viewProjection() const {
  const glm::vec2 half = viewSize() * 0.5f;
  // The depth range reaches both ways, so objects behind the camera's z are drawn too.
  const glm::mat4 proj = glm::ortho(-half.x, half.x, -half.y, half.y, -1000.0f, 1000.0f);
  const glm::mat4 view = glm::inverse(glm::translate(glm::mat4(1.0f), transform().position()) *
                                      glm::mat4_cast(transform().rotation()));
  return proj * view;
}

}  // namespace fp
