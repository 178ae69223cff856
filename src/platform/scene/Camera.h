#pragma once
// An orthographic camera. It looks down -z at the world around its object's position; the
// orthographic size is half the height of its view in world units; the width follows the
// screen's aspect. Screen coordinates are pixels of the screen, y down, origin top left.
// The renderer draws what each active camera sees, in order of depth.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace fp {

// The size of the screen (the window or the offscreen frame) in pixels. The game is designed
// for 1080x1920 and scaled to whatever the window is.
struct Screen {
  static constexpr int kDesignWidth = 1080;
  static constexpr int kDesignHeight = 1920;
  static int width();
  static int height();
  static void setSize(int width, int height);
  // Where a pointer's design point may lie: the frame and as much again on every side (a mouse
  // held down and dragged off the window is followed there). Scripts, replays and the input queue
  // keep to it.
  static bool withinPointerReach(glm::vec2 design) {
    return design.x >= -kDesignWidth && design.x <= 2 * kDesignWidth && design.y >= -kDesignHeight &&
           design.y <= 2 * kDesignHeight;
  }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

class RenderTexture;

class Camera : public Component {
 public:
  float orthographicSize = 9.6f;  // world units: half the view's height
  Color backgroundColor{0.12f, 0.16f, 0.22f, 1.0f};
  std::uint32_t cullingMask = 0xffffffffu;  // bit n: layer n is drawn
  float depth = 0;                          // cameras draw in rising depth
  // Where this camera draws instead of the screen (owned by the renderer's pool or a component).
  RenderTexture* targetTexture = nullptr;

  // The first active camera tagged "MainCamera".
  static Camera* main();
  void onCreate() override;
  void onDestroy() override;

  float aspect() const;  // width / height of the screen
  glm::vec2 viewSize() const { return {2 * orthographicSize * aspect(), 2 * orthographicSize}; }
  // A pixel of the real screen (Screen::width() x height()) to the world point on the
  // camera's z = 0 plane, and back.
  glm::vec3 screenToWorld(glm::vec2 screen) const;
  glm::vec2 worldToScreen(const glm::vec3& world) const;
  // The same for pixels of the 1080x1920 design frame (what input events carry).
  glm::vec3 designToWorld(glm::vec2 design) const;
  glm::vec2 worldToDesign(const glm::vec3& world) const;
  // The world-to-clip matrix the renderer uses.
  glm::mat4 viewProjection() const;
  bool sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
};

}  // namespace fp
