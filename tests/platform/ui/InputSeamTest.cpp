// The UI as the input system's pointer sink: presses on the UI never reach the world behind it.
#include "UiFixture.h"

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/UiInput.h"

namespace fp::test {
namespace {

struct PressCount : Component {
  int presses = 0;
  void onPress(const PointerEvent&) override { ++presses; }
};

class InputSeamTest : public UiTest {
 protected:
  InputSeamTest() {
    installPhysics(game.engine());
    installInput(game.engine());
    GameObject& cam = game.create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    GameObject& box = game.create("Box");
    box.addComponent<BoxCollider2D>().size = {4, 4};  // 400 design px around the centre
    behind = &box.addComponent<PressCount>();
    game.frames(1);
  }
  void tapDesign(glm::vec2 p) {
    Input::injectDown(p);
    game.frames(1);
    Input::injectUp(p);
    game.frames(1);
  }
  PressCount* behind = nullptr;
};

TEST_F(InputSeamTest, ButtonTakesThePressAndTheColliderBehindHearsNothing) {
  ASSERT_TRUE(connectUiToInput(game.engine()));
  EXPECT_TRUE(connectUiToInput(game.engine()));  // once is enough; twice is harmless
  Button& b = button("Play", {300, 120});
  tapDesign({540, 960});
  EXPECT_EQ(b.clickCount(), 1);
  EXPECT_EQ(behind->presses, 0);

  // Where the UI has nothing, or only an image that lets touches through, the world gets it.
  b.gameObject().getComponent<Image>()->raycastTarget = false;
  tapDesign({540, 960});
  EXPECT_EQ(b.clickCount(), 1);
  EXPECT_EQ(behind->presses, 1);
}

TEST_F(InputSeamTest, UiSystemMadeAfterTheInputSystemConnectsByItself) {
  TestGame other;
  installPhysics(other.engine());
  installInput(other.engine());
  EXPECT_TRUE(UiSystem::of(other.engine()).inputLinked());
}

TEST_F(InputSeamTest, OnAHalfSizeWindowDesignPointsStillHitTheButton) {
  connectUiToInput(game.engine());
  Screen::setSize(540, 960);
  Button& b = button("Corner", {200, 200}, {340, 760});  // design centre (880, 200)
  tapDesign({880, 200});
  EXPECT_EQ(b.clickCount(), 1);
}

}  // namespace
}  // namespace fp::test
