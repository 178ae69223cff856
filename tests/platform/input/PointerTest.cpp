/*
 * Tests which object a press lands on, how a drag stays with that object until release, and how
 * sinks get pointer input ahead of the world. The tests inject positions in design pixels, mostly
 * converted from world units by game.px(), then run a frame and read what the hooks logged.
 * Several events injected before one frame are delivered in order. Sinks are locals registered
 * with the static Input, so each sink test removes its own before they go out of scope.
 */
#include <gtest/gtest.h>

#include "InputTestKit.h"
#include "platform/input/PointerSink.h"
#include "platform/physics/BoxCollider3D.h"

namespace fp::test {
namespace {

TEST(Press, LandsOnTheTopMostColliderUnderThePointer) {
  InputGame game;
  PointerLog& back = game.pressable("back", {0, 0, 0}, {4, 4});
  PointerLog& front = game.pressable("front", {0, 0, 1}, {2, 2});  // nearer the camera (z 10)
  PointerLog& aside = game.pressable("aside", {5, 0, 0});

  // (0.5, 0.5) is inside both front, which reaches 1 from its centre, and back, which reaches 2;
  // aside starts at x 4.5.
  Input::injectDown(game.px(0.5f, 0.5f));
  Input::injectUp(game.px(0.5f, 0.5f));
  game.frames(1);
  EXPECT_EQ(front.calls, (std::vector<std::string>{"press", "release"}));
  EXPECT_TRUE(back.calls.empty());
  EXPECT_TRUE(aside.calls.empty());

  // Outside the front box only the back one is under the pointer.
  Input::injectDown(game.px(1.5f, 1.5f));
  game.frames(1);
  EXPECT_EQ(back.calls, std::vector<std::string>{"press"});
  EXPECT_NEAR(back.events[0].world.x, 1.5f, 1e-4f);
  EXPECT_NEAR(back.events[0].world.y, 1.5f, 1e-4f);
  // No release was injected after the second press, so back still holds the pointer.
  EXPECT_EQ(Input::pressedObject(), &back.gameObject());
}

TEST(Press, AtEqualDepthTheLaterCreatedWinsAndHiddenOnesAreSkipped) {
  InputGame game;
  // Both boxes share position and size, so only the order of creation can decide.
  PointerLog& first = game.pressable("first", {0, 0, 0});
  PointerLog& second = game.pressable("second", {0, 0, 0});
  Input::injectDown(game.px(0, 0));
  // The release ends the first press, so that the next down starts a new one instead of arriving
  // while second still holds the pointer.
  Input::injectUp(game.px(0, 0));
  game.frames(1);
  EXPECT_FALSE(second.calls.empty());
  EXPECT_TRUE(first.calls.empty());

  second.gameObject().setActive(false);
  Input::injectDown(game.px(0, 0));
  game.frames(1);
  EXPECT_EQ(first.calls, std::vector<std::string>{"press"});
}

TEST(Press, ThreeDimensionalCollidersArePickedByTheCameraRay) {
  InputGame game;
  PointerLog& flat = game.pressable("flat", {0, 0, 0}, {2, 2});
  GameObject& block = game.create("block");
  block.transform().setPosition({0, 0, 3});
  block.addComponent<BoxCollider3D>();
  auto& blockLog = block.addComponent<PointerLog>();

  // (0.2, 0.2) is over both objects. The camera at z 10 is 6.5 away from the block's face but 10
  // away from flat, so the 3D collider wins over the 2D one.
  Input::injectDown(game.px(0.2f, 0.2f));
  game.frames(1);
  EXPECT_EQ(blockLog.calls, std::vector<std::string>{"press"});  // its face at z 3.5 is nearest
  EXPECT_TRUE(flat.calls.empty());
}

TEST(Press, LayersTheCameraDoesNotDrawCannotBePressed) {
  InputGame game;
  PointerLog& under = game.pressable("under", {0, 0, 0});
  PointerLog& over = game.pressable("over", {0, 0, 1});
  over.gameObject().setLayer(5);
  // over is nearer and would win the press; clearing bit 5 takes its layer out of the camera's
  // view, and the press falls through to under.
  game.camera->cullingMask &= ~(1u << 5);
  Input::injectDown(game.px(0, 0));
  game.frames(1);
  EXPECT_TRUE(over.calls.empty());
  EXPECT_EQ(under.calls, std::vector<std::string>{"press"});
}

TEST(Press, SystemsInstalledAfterTheSceneTakeInWhatIsAlreadyThere) {
  // A plain TestGame, because InputGame installs physics and input in its constructor, before any
  // object exists. Here the camera, collider and log come first and the systems have to find them.
  TestGame game;
  GameObject& cam = game.create("cam");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, 10});
  cam.addComponent<Camera>();
  GameObject& box = game.create("box");
  box.addComponent<BoxCollider2D>();
  auto& log = box.addComponent<PointerLog>();
  installPhysics(game.engine());
  installInput(game.engine());
  EXPECT_EQ(&installInput(game.engine()), game.engine().system<InputSystem>());  // once only
  // The middle of the design frame, which shows the world origin where box stands.
  Input::injectDown({540, 960});
  game.frames(1);
  EXPECT_EQ(log.calls, std::vector<std::string>{"press"});
}

// Drags its object along x only, keeping the grab offset, the way a draggable prop does.
class DragAlongX : public Component {
 public:
  // Object position minus pointer position at the press. Adding it back on each drag keeps the
  // grabbed point under the pointer instead of snapping the centre to it.
  glm::vec3 offset{0.0f};
  void onPress(const PointerEvent& e) override {
    offset = transform().localPosition() - world(e.screen.x, transform().localPosition().y);
  }
  void onDrag(const PointerEvent& e) override {
    transform().setLocalPosition(world(e.screen.x, transform().localPosition().y) + offset);
  }

 private:
  // The fixed coordinate goes through the conversion as if it were a screen one; it cancels.
  static glm::vec3 world(float x, float y) {
    // Event positions are in design pixels, so they are turned into real screen pixels before the
    // camera converts them. For the fixed axis, y 2 converts to some world value Y; the offset
    // holds 2 - Y, and Y + (2 - Y) gives 2 again.
    return Camera::main()->screenToWorld(Input::designToScreen({x, y}));
  }
};

TEST(Drag, AlongOneAxisKeepsTheOtherCoordinateAndTheGrabOffset) {
  InputGame game;
  GameObject& prop = game.create("prop");
  prop.transform().setPosition({1, 2, 0});
  prop.addComponent<BoxCollider2D>().size = {2, 2};
  auto& drag = prop.addComponent<DragAlongX>();

  Input::injectDown(game.px(1.5f, 2.5f));  // grabbed half a unit right of its centre
  game.frames(1);
  for (int i = 1; i <= 5; ++i) {
    // The last move goes to x 6.5, y -1. With the offset of -0.5 the prop ends at x 6, while its y
    // stays 2.
    Input::injectMove(game.px(1.5f + i, 2.5f - 0.7f * i));
    game.frames(1);
  }
  EXPECT_NEAR(drag.offset.x, -0.5f, 1e-4f);
  EXPECT_NEAR(prop.transform().position().x, 6.0f, 1e-3f);
  EXPECT_NEAR(prop.transform().position().y, 2.0f, 1e-4f);
}

TEST(Drag, StaysWithThePressedObjectUntilReleaseWithWorldDeltas) {
  InputGame game;
  PointerLog& held = game.pressable("held", {0, 0, 0});
  PointerLog& other = game.pressable("other", {3, 0, 0});

  Input::injectDown(game.px(0, 0));
  Input::injectMove(game.px(1, 0));
  Input::injectMove(game.px(3, 0));  // over the other box now
  Input::injectUp(game.px(3, 0));
  Input::injectMove(game.px(4, 0));  // nothing holds the pointer any more
  game.frames(1);

  // The move after the release adds no entry, so there are two drags and not three.
  EXPECT_EQ(held.calls, (std::vector<std::string>{"press", "drag", "drag", "release"}));
  EXPECT_TRUE(other.calls.empty());
  EXPECT_NEAR(held.events[1].worldDelta.x, 1.0f, 1e-4f);
  // Deltas count from the previous event, not from the press: x went 0, 1, 3, which gives 1 and
  // then 2.
  EXPECT_NEAR(held.events[2].worldDelta.x, 2.0f, 1e-4f);
  EXPECT_NEAR(held.events[3].world.x, 3.0f, 1e-4f);
  EXPECT_FALSE(Input::pointerHeld());
  EXPECT_EQ(Input::pressedObject(), nullptr);
}

// A sink that records its calls. The result of pointerDown decides whether it takes the press or
// lets it pass to the next sink or the world.
class FakeCanvas : public PointerSink {
 public:
  explicit FakeCanvas(bool takes) : takes_(takes) {}
  std::vector<std::string> calls;
  bool pointerDown(glm::vec2) override {
    calls.push_back("down");
    return takes_;
  }
  bool pointerMove(glm::vec2) override {
    calls.push_back("move");
    return true;
  }
  bool pointerUp(glm::vec2) override {
    calls.push_back("up");
    return true;
  }

 private:
  bool takes_;
};

TEST(Sinks, AUiSinkAboveTheWorldTakesThePressFirst) {
  InputGame game;
  PointerLog& pin = game.pressable("pin", {0, 0, 0});
  FakeCanvas ui(true);
  FakeCanvas passThrough(false);
  Input::addSink(passThrough, 200);  // asked first, declines
  // The larger number is asked first. passThrough declines the down, so it gets neither the move
  // nor the up that follow; those go to ui, which accepted.
  Input::addSink(ui, 100);

  Input::injectDown(game.px(0, 0));
  Input::injectMove(game.px(0.1f, 0));
  Input::injectUp(game.px(0.1f, 0));
  game.frames(1);
  EXPECT_EQ(passThrough.calls, std::vector<std::string>{"down"});
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"down", "move", "up"}));
  EXPECT_TRUE(pin.calls.empty());

  // Without the sink the world gets the press.
  Input::removeSink(ui);
  // passThrough is still registered and declines again, so the press reaches pin.
  Input::injectDown(game.px(0, 0));
  game.frames(1);
  EXPECT_EQ(pin.calls, std::vector<std::string>{"press"});
  Input::removeSink(passThrough);
}

TEST(Sinks, SinksGetScreenPixelsOfTheRealScreen) {
  InputGame game;
  Screen::setSize(540, 960);
  struct Where : PointerSink {
    // Starts off the screen, so a sink that was never called cannot pass the check.
    glm::vec2 at{-1};
    bool pointerDown(glm::vec2 p) override {
      at = p;
      return true;
    }
    bool pointerMove(glm::vec2) override { return true; }
    bool pointerUp(glm::vec2) override { return true; }
  } sink;
  Input::addSink(sink, 0);
  Input::injectDown({1080, 960});
  game.frames(1);
  // The design frame is 1080x1920 and the screen half that, so (1080, 960) arrives as (540, 480).
  EXPECT_EQ(sink.at, glm::vec2(540, 480));
  Input::removeSink(sink);
}

}  // namespace
}  // namespace fp::test
