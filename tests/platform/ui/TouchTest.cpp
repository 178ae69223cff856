/*
 * Exercises how the UI turns pointer presses into button clicks and how it decides which object
 * gets a press. Most tests put buttons on the fixture's canvas, tap a point, and compare the
 * returned flag, which says whether the UI took the press, with the click counts; a press can be
 * taken without a click. Tests that need something to happen between down and up call the UiSystem
 * directly. The last two check the tints and the list of quads to draw.
 */
#include "UiFixture.h"

#include "platform/ui/Page.h"
#include "platform/ui/Text.h"

namespace fp::test {
namespace {

using TouchTest = UiTest;
// Objects placed without a position are centred here, the middle of the 1080x1920 design screen.
const glm::vec2 kCentre{540, 960};

TEST_F(TouchTest, TapClicksTheButtonAndListenersRunInOrder) {
  Button& b = button("Play", {300, 120});
  std::vector<int> calls;
  b.onClick.add([&] { calls.push_back(1); });
  b.onClick.add([&] { calls.push_back(2); });
  EXPECT_TRUE(tap(kCentre));
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(b.clickCount(), 1);
}

TEST_F(TouchTest, ImageOnTopBlocksUnlessItIsNoRaycastTarget) {
  Button& b = button("Play", {300, 120});
  GameObject& cover = place("Cover", {1080, 1920});
  auto& img = cover.addComponent<Image>();
  img.color.a = 0;  // invisible still catches touches
  // True without a click: the cover, a later sibling of the button, took the press.
  EXPECT_TRUE(tap(kCentre));
  EXPECT_EQ(b.clickCount(), 0);

  img.raycastTarget = false;
  EXPECT_TRUE(tap(kCentre));
  EXPECT_EQ(b.clickCount(), 1);
}

TEST_F(TouchTest, LabelsLetTouchesThroughByDefault) {
  Button& b = button("Play", {300, 120});
  GameObject& label = place("Label", {300, 120}, {0, 0}, &b.gameObject());
  label.addComponent<Text>().text = "PLAY";
  EXPECT_TRUE(tap(kCentre));
  EXPECT_EQ(b.clickCount(), 1);
}

TEST_F(TouchTest, NonInteractableButtonSwallowsTheTouchWithoutClicking) {
  Button& back = button("Back", {600, 600});
  Button& front = button("Front", {300, 120});
  // Back lies under Front at the tapped point, so a press that fell through the disabled button
  // would show up in Back's count.
  front.interactable = false;
  EXPECT_TRUE(tap(kCentre));
  EXPECT_EQ(front.clickCount(), 0);
  EXPECT_EQ(back.clickCount(), 0);
  EXPECT_FALSE(front.Click());
  front.interactable = true;
  EXPECT_TRUE(tap(kCentre));
  EXPECT_EQ(front.clickCount(), 1);
}

// A pop-up ignores presses in its first 0.3 s on screen, each time it opens; a page that is not a
// pop-up takes them at once. The ignored press is still the pop-up's: nothing behind gets it.
TEST_F(TouchTest, APopUpTakesNoPressInItsFirstThreeTenths) {
  Button& behind = button("Behind", {600, 600});
  GameObject& popUp = place("PopUp", {800, 800});
  Page& page = popUp.addComponent<Page>();
  page.popup = true;
  Button& more = button("More", {300, 120}, {0, 0}, &popUp);
  game.frames(1);
  struct Case {
    float after;  // seconds since the pop-up opened
    bool pressed;
  };
  // Closing and reopening restarts the wait for each case: 0.2 s is still inside the 0.3 s, 0.31 s
  // is just past it.
  for (const Case c : {Case{0.0f, false}, Case{0.2f, false}, Case{0.31f, true}}) {
    popUp.setActive(false);
    popUp.setActive(true);
    game.run(c.after);
    // Clicks add up over the cases, so each case looks at the difference.
    const int before = more.clickCount();
    EXPECT_TRUE(tap(kCentre));
    EXPECT_EQ(more.clickCount() - before, c.pressed ? 1 : 0) << c.after;
  }
  EXPECT_EQ(behind.clickCount(), 0);

  page.popup = false;
  popUp.setActive(false);
  popUp.setActive(true);
  tap(kCentre);
  // One click from the 0.31 s case and one from this tap make two.
  EXPECT_EQ(more.clickCount(), 2) << "a page takes presses at once";
}

TEST_F(TouchTest, ChildOfAButtonForwardsToIt) {
  Button& b = button("Chest", {300, 300});
  // The icon has an Image but no Button, so the press lands on it and has to find the button on
  // its parent.
  place("Icon", {100, 100}, {0, 0}, &b.gameObject()).addComponent<Image>();
  tap(kCentre);
  EXPECT_EQ(b.clickCount(), 1);
}

TEST_F(TouchTest, ReleaseAwayFromTheButtonDoesNotClick) {
  Button& b = button("Play", {300, 120});
  // Down, move and up are separate calls so that the pointer can leave the button, which spans x
  // 390 to 690 and y 900 to 1020, before the release.
  EXPECT_TRUE(ui->pointerDown(kCentre));
  game.frames(1);
  EXPECT_TRUE(b.isPressed());
  EXPECT_TRUE(ui->pointerMove({10, 10}));
  EXPECT_TRUE(ui->pointerUp({10, 10}));  // still the UI's release: the world must not see it
  EXPECT_EQ(b.clickCount(), 0);
  EXPECT_FALSE(b.isPressed());
}

TEST_F(TouchTest, HiddenButtonsAndEmptySpaceLeaveThePressToTheWorld) {
  Button& b = button("Play", {300, 120});
  b.gameObject().setActive(false);
  EXPECT_FALSE(tap(kCentre));
  b.gameObject().setActive(true);
  // The button is active again, so here the hidden canvas alone must stop the press.
  canvasObject->setActive(false);
  EXPECT_FALSE(tap(kCentre));
  canvasObject->setActive(true);
  EXPECT_FALSE(tap({10, 10}));
  EXPECT_EQ(b.clickCount(), 0);
}

TEST_F(TouchTest, ButtonHiddenWhilePressedDoesNotClick) {
  Button& b = button("Play", {300, 120});
  ui->pointerDown(kCentre);
  // Hiding the button between down and up has to cancel the click even though the release is at
  // the same point.
  b.gameObject().setActive(false);
  ui->pointerUp(kCentre);
  EXPECT_EQ(b.clickCount(), 0);
}

TEST_F(TouchTest, HigherSortingOrderCanvasTakesThePressFirst) {
  Button& low = button("Low", {300, 120});
  GameObject& popupRoot = game.create("PopUpCanvas");
  popupRoot.addComponent<Canvas>().sortingOrder = 5;
  GameObject& o = game.create("High", &popupRoot);
  o.addComponent<RectTransform>().pin({0.5f, 0.5f}, {300, 120});
  o.addComponent<Image>();
  Button& high = o.addComponent<Button>();
  tap(kCentre);
  EXPECT_EQ(high.clickCount(), 1);
  EXPECT_EQ(low.clickCount(), 0);
  EXPECT_EQ(ui->canvasAt(kCentre), popupRoot.getComponent<Canvas>());
}

TEST_F(TouchTest, PressedTintAndDisabledTintReachTheGraphic) {
  Button& b = button("Play", {300, 120});
  auto* img = b.gameObject().getComponent<Image>();
  ui->pointerDown(kCentre);
  game.frames(1);
  EXPECT_EQ(img->tint, b.pressedColor);
  ui->pointerUp(kCentre);
  b.interactable = false;
  game.frames(1);
  EXPECT_EQ(img->tint, b.disabledColor);
  // The tint multiplies the colour the game set; it never overwrites it.
  EXPECT_EQ(img->color, (Color{1, 1, 1, 1}));
  // The image colour is white, so multiplying by the tint leaves the tint's own alpha.
  EXPECT_FLOAT_EQ(img->drawColor().a, b.disabledColor.a);
}

TEST_F(TouchTest, DrawOrderIsHierarchyOrderAndHiddenObjectsDrawNothing) {
  GameObject& a = place("A", {100, 100});
  a.addComponent<Image>();
  GameObject& a1 = place("A1", {50, 50}, {0, 0}, &a);
  a1.addComponent<Image>();
  GameObject& b = place("B", {100, 100});
  b.addComponent<Image>();
  UiPass pass = ui->buildPass();
  // A child is drawn after its parent and before the parent's next sibling, which gives A, A1, B.
  ASSERT_EQ(pass.quads.size(), 3u);
  EXPECT_EQ(pass.quads[0].source, a.getComponent<Image>());
  EXPECT_EQ(pass.quads[1].source, a1.getComponent<Image>());
  EXPECT_EQ(pass.quads[2].source, b.getComponent<Image>());
  a.setActive(false);
  // Hiding A takes its child A1 out of the list too, so B's quad is left.
  EXPECT_EQ(ui->buildPass().quads.size(), 1u);
}

}  // namespace
}  // namespace fp::test
