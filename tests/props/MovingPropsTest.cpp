/*
 * Checks props that move by themselves or under the pointer: a fixed turn per frame, easing
 * towards random rotations, dragging along chosen axes, and the staggered entrance of a page. Each
 * test builds its objects by hand, sets the component's fields, then steps the game and compares
 * transforms. Where a component could confuse world and local space, the object sits under a moved
 * or scaled parent so that the two give different numbers.
 */
#include <gtest/gtest.h>

#include "TestGame.h"
#include "platform/scene/Camera.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "props/ObjectRotation.h"
#include "props/PL_RandomRotate.h"
#include "props/Trackstweener.h"
#include "props/dragGameSprite.h"

namespace fp::test {
namespace {

// turns says whether the prop is expected to keep rotating at this time scale.
struct RotationCase {
  bool isObject;
  float timeScale;
  bool turns;
};

class ObjectRotationScale : public ::testing::TestWithParam<RotationCase> {};

TEST_P(ObjectRotationScale, TurnsAFixedAmountPerFrameAndFreezesOffNormalSpeedWhenAnObject) {
  const RotationCase& c = GetParam();
  TestGame game;
  GameObject& prop = game.create("Prop");
  auto& rot = prop.addComponent<ObjectRotation>();
  rot.zAngle = 2.0f;
  rot.isObject = c.isObject;
  Time::setTimeScale(c.timeScale);
  game.frames(10);
  // The turn is 2 degrees a frame whatever the time scale, so 10 frames give 20 degrees, or none
  // when frozen.
  EXPECT_NEAR(prop.transform().localEulerAngles().z, c.turns ? 20.0f : 0.0f, 1e-3f);
  Time::setTimeScale(1.0f);
  game.frames(5);
  // Back at normal speed, 5 more frames add 10 degrees: 30 for a prop that never stopped and 10
  // for one that was frozen. This shows that the freeze lifts by itself.
  EXPECT_NEAR(prop.transform().localEulerAngles().z, c.turns ? 30.0f : 10.0f, 1e-3f);
}

// The row with 1.01 shows that an object freezes on the slightest departure from normal speed, not
// just in slow motion or a pause.
INSTANTIATE_TEST_SUITE_P(Cases, ObjectRotationScale,
                         ::testing::Values(RotationCase{false, 1.0f, true}, RotationCase{false, 0.5f, true},
                                           RotationCase{true, 1.0f, true}, RotationCase{true, 0.5f, false},
                                           RotationCase{true, 0.0f, false}, RotationCase{true, 1.01f, false}));

// A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
// keeps rounding from pushing acos out of its domain. A dot product of 0.7071 gives 2 * 45 = 90
// degrees.
float angleBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST(PL_RandomRotate, EasesTowardsATargetRedrawnEverySecond) {
  TestGame game;
  GameObject& prop = game.create("Prop");
  auto& r = prop.addComponent<PL_RandomRotate>();
  r.rotateEverySecond = 1.0f;
  game.frames(1);
  const glm::quat first = r.rotTarget;
  EXPECT_NEAR(glm::length(first), 1.0f, 1e-4f);
  const float gap = angleBetween(prop.transform().rotation(), r.rotTarget);
  // Twenty frames stay within the one-second period, so the target is still the first one and the
  // gap can only have shrunk by turning towards it.
  game.frames(20);
  EXPECT_LT(angleBetween(prop.transform().rotation(), r.rotTarget), gap);
  game.run(1.0f);
  EXPECT_GT(angleBetween(first, r.rotTarget), 1e-3f);  // a new target
}

TEST(PL_RandomRotate, APeriodOfZeroKeepsOneTargetAndSaysSo) {
  TestGame game;
  auto& r = game.create("Prop").addComponent<PL_RandomRotate>();
  r.rotateEverySecond = 0.0f;
  game.frames(1);
  const glm::quat first = r.rotTarget;
  game.run(1.0f);
  // Exact comparison is meant: the target must not be redrawn at all, and the log has to name the
  // field that caused it.
  EXPECT_EQ(r.rotTarget, first);
  EXPECT_TRUE(game.log.contains("rotateEverySecond"));
}

struct DragCase {
  pullType type;
  glm::vec2 expectedMove;  // world units, for a drag of (+200, -300) design px
};

class Drag : public ::testing::TestWithParam<DragCase> {};

TEST_P(Drag, FollowsThePointerOnItsAxesKeepingTheGrabOffset) {
  const DragCase& c = GetParam();
  TestGame game;
  GameObject& camObj = game.create("Main Camera");
  camObj.setTag("MainCamera");
  camObj.transform().setPosition({0, 0, -10});
  camObj.addComponent<Camera>();
  GameObject& parent = game.create("Parent");
  // The moved parent makes world and local positions differ, so a drag that mixed up the two would
  // jump by (1, 2).
  parent.transform().setPosition({1, 2, 0});
  GameObject& prop = parent.createChild("Prop");
  prop.transform().setLocalPosition({0.5f, -1.0f, 0});
  auto& drag = prop.addComponent<dragGameSprite>();
  drag._pullType = c.type;
  game.frames(1);

  const glm::vec3 before = prop.transform().position();
  PointerEvent e;
  e.screen = {600, 900};  // not on the object's centre: the offset is kept
  drag.onPress(e);
  // A drag event at the press point must leave the prop where it is; without the kept offset its
  // centre would snap to the pointer.
  drag.onDrag(e);
  EXPECT_NEAR(glm::distance(prop.transform().position(), before), 0.0f, 1e-4f);
  // Screen y grows downwards, so -300 px becomes +3 units in the world.
  e.screen += glm::vec2(200, -300);  // 2 units right, 3 up at 100 px a unit
  drag.onDrag(e);
  const glm::vec3 moved = prop.transform().position() - before;
  EXPECT_NEAR(moved.x, c.expectedMove.x, 1e-3f);
  EXPECT_NEAR(moved.y, c.expectedMove.y, 1e-3f);
  EXPECT_NEAR(moved.z, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Types, Drag,
                         ::testing::Values(DragCase{pullType::pullX, {2, 0}}, DragCase{pullType::pullY, {0, 3}},
                                           DragCase{pullType::pullXY, {2, 3}}));

struct Entrance {
  TestGame game;
  GameObject* root = nullptr;
  Trackstweener* tw = nullptr;
  GameObject* top0 = nullptr;
  GameObject* top1 = nullptr;
  GameObject* left0 = nullptr;
  GameObject* grow1 = nullptr;
  Image* button = nullptr;

  explicit Entrance(bool useLocal) {
    root = &game.create("Page");
    // The page stays inactive while the lists are filled, so the entrance starts from complete
    // data when a test activates it.
    root->setActive(false);
    GameObject& panel = root->createChild("Panel");
    panel.transform().setPosition({0, 5, 0});
    // With this scale 1500 local units are 15 world units, which makes it plain in which space an
    // offset was applied.
    panel.transform().setLocalScale({0.01f, 0.01f, 1});
    top0 = &panel.createChild("Top0");
    top1 = &panel.createChild("Top1");
    left0 = &panel.createChild("Left0");
    grow1 = &panel.createChild("Grow1");
    button = &panel.createChild("Button").addComponent<Image>();
    tw = &root->addComponent<Trackstweener>();
    tw->useLocal = useLocal;
    tw->movefromTop_obj = {top0, top1};
    tw->fromLeft_obj = {left0};
    tw->scalefrom_obj = {nullptr, grow1};  // an empty slot still counts
    tw->Test = {button};
  }
};

TEST(Trackstweener, UseLocalKeeps1500AndTheFirstTopEntryStartsAtOnce) {
  Entrance f(true);
  f.root->setActive(true);
  EXPECT_EQ(f.tw->val, 1500);
  // Start taken from the world y (5) but applied in the parent's space.
  EXPECT_FLOAT_EQ(f.top0->transform().localPosition().y, 1505.0f);
  EXPECT_FALSE(f.button->raycastTarget);
  f.game.frames(1);
  EXPECT_LT(f.top0->transform().localPosition().y, 1505.0f);  // moving at once
  EXPECT_FLOAT_EQ(f.top1->transform().localPosition().y, 1505.0f);  // waits 0.1 s
  // Together with the frame above this is a little under 0.57 s; the next run passes 0.66 s, so
  // the button must become clickable between the two.
  f.game.run(0.55f);
  EXPECT_FALSE(f.button->raycastTarget);
  f.game.run(0.1f);
  EXPECT_TRUE(f.button->raycastTarget);
  f.game.run(1.0f);
  EXPECT_NEAR(f.top0->transform().localPosition().y, 0.0f, 1e-3f);
  EXPECT_NEAR(f.top1->transform().localPosition().y, 0.0f, 1e-3f);

  // Overwrites the distance to show that each activation sets it again.
  f.tw->val = 10;
  f.root->setActive(false);
  f.root->setActive(true);
  EXPECT_EQ(f.tw->val, 1500);
}

TEST(Trackstweener, WorldEntriesWaitTheirStaggerAndGrowFromNothing) {
  Entrance f(false);
  f.root->setActive(true);
  EXPECT_EQ(f.tw->val, 700);
  // In world space the distance is 700: the top entry starts at 5 + 700, and the left one at 0 -
  // 700.
  EXPECT_FLOAT_EQ(f.top0->transform().position().y, 705.0f);
  EXPECT_FLOAT_EQ(f.left0->transform().position().x, -700.0f);
  EXPECT_EQ(f.grow1->transform().localScale(), glm::vec3(0.0f));
  f.game.run(0.25f);  // the left entry started at 0.1 s; the second scale slot waits until 0.3 s
  EXPECT_GT(f.left0->transform().position().x, -700.0f);
  EXPECT_EQ(f.grow1->transform().localScale(), glm::vec3(0.0f));
  f.game.run(0.1f);
  EXPECT_GT(f.grow1->transform().localScale().x, 0.0f);
  f.game.run(1.0f);
  EXPECT_NEAR(f.left0->transform().position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(f.grow1->transform().localScale().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace fp::test
