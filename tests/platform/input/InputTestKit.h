#pragma once
// A game with physics, input and a main camera over the design frame (1 unit = 100 px, the
// origin in the middle of the screen), and a component that writes down its pointer hooks.

#include <string>
#include <vector>

#include "TestGame.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

namespace fp::test {

class PointerLog : public Component {
 public:
  std::vector<std::string> calls;
  std::vector<PointerEvent> events;
  void onPress(const PointerEvent& e) override { note("press", e); }
  void onDrag(const PointerEvent& e) override { note("drag", e); }
  void onRelease(const PointerEvent& e) override { note("release", e); }

 private:
  void note(const char* what, const PointerEvent& e) {
    calls.push_back(what);
    events.push_back(e);
  }
};

class InputGame : public TestGame {
 public:
  InputGame() {
    Screen::setSize(Screen::kDesignWidth, Screen::kDesignHeight);
    installPhysics(engine());
    installInput(engine());
    GameObject& cam = create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, 10});
    camera = &cam.addComponent<Camera>();
  }
  ~InputGame() { Screen::setSize(Screen::kDesignWidth, Screen::kDesignHeight); }

  // A pressable box with its log, at world (x, y, z).
  PointerLog& pressable(std::string name, glm::vec3 at, glm::vec2 size = {1, 1}) {
    GameObject& o = create(std::move(name));
    o.transform().setPosition(at);
    o.addComponent<BoxCollider2D>().size = size;
    return o.addComponent<PointerLog>();
  }
  // The design px where world (x, y) shows.
  glm::vec2 px(float x, float y) const { return camera->worldToScreen({x, y, 0}); }

  Camera* camera = nullptr;
};

}  // namespace fp::test
