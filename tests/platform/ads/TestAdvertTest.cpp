/*
 * Follows the full-screen test advert from showAdvert to its single outcome: Finished when its
 * time runs out, Skipped when the close button is tapped first. The fixture's callback stores the
 * outcome and counts the reports, and the tests often run on past the end to catch a second one.
 * The advert must also keep real time, take touches across the screen and outlive a change of
 * scene.
 */
#include <optional>

#include "AdsFixture.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace fp::test {
namespace {

class TestAdvertTest : public AdsTest {
 protected:
  // Returns void because ASSERT_TRUE leaves the function it stands in with a plain return. The
  // callback holds this fixture's address, so it must not run after the test has gone.
  void show() {
    ASSERT_TRUE(ads->showAdvert("Rewarded video", [this](AdvertOutcome o) {
      ++outcomes;
      outcome = o;
    }));
  }
  // Empty until the callback runs, which tells "no report yet" apart from either outcome.
  std::optional<AdvertOutcome> outcome;
  int outcomes = 0;
};

TEST_F(TestAdvertTest, WatchedToTheEndFinishesOnceAndLeavesTheScreen) {
  show();
  game.frames(1);
  EXPECT_TRUE(ads->advert().gameObject().activeInHierarchy());
  game.run(kAdvert / 2);
  // One frame plus 1 s of a 2 s advert is just over half; the tolerance of 0.02 allows 0.04 s for
  // that extra frame.
  EXPECT_NEAR(ads->advert().progress(), 0.5f, 0.02f);
  EXPECT_FALSE(outcome);
  game.run(kAdvert / 2 + 0.1f);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(*outcome, AdvertOutcome::Finished);
  EXPECT_FALSE(ads->advert().showing());
  EXPECT_FALSE(ads->advert().gameObject().activeInHierarchy());
  game.run(1.0f);
  EXPECT_EQ(outcomes, 1);
}

TEST_F(TestAdvertTest, CloseBeforeTheEndIsASkip) {
  show();
  game.run(kAdvert / 3);
  EXPECT_TRUE(tapClose());
  ASSERT_TRUE(outcome);
  EXPECT_EQ(*outcome, AdvertOutcome::Skipped);
  game.run(kAdvert);
  EXPECT_EQ(outcomes, 1);  // the bar stops with the advert: no late Finished
}

// A paused game (time scale 0) must not freeze the advert on screen.
TEST_F(TestAdvertTest, RunsOnRealTimeWhileTheGameIsPaused) {
  Time::setTimeScale(0.0f);
  show();
  game.run(kAdvert + 0.1f);
  Time::setTimeScale(1.0f);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(*outcome, AdvertOutcome::Finished);
}

TEST_F(TestAdvertTest, CoversTheScreenAndTakesEveryTouch) {
  UiSystem& ui = UiSystem::of(game.engine());
  // The corner point lies 20 pixels from the left and bottom edges, where a cover that is slightly
  // too small would miss it.
  const glm::vec2 middle{540, 960}, corner{20, 1900};
  EXPECT_FALSE(ui.canvasAt(middle));
  show();
  game.frames(1);
  for (glm::vec2 p : {middle, corner}) {
    Canvas* c = ui.canvasAt(p);
    ASSERT_TRUE(c);
    EXPECT_EQ(&c->gameObject(), &ads->gameObject());
  }
  // The progress bar is drawn filled to the watched part.
  game.run(kAdvert / 4);
  // Without this flag the loop would pass even if no filled image were drawn.
  bool barSeen = false;
  for (const UiQuad& q : ui.buildPass().quads)
    if (auto* img = dynamic_cast<const Image*>(q.source); img && img->type == ImageType::Filled) {
      barSeen = true;
      EXPECT_NEAR(img->fillAmount, 0.25f, 0.02f);
    }
  EXPECT_TRUE(barSeen);
}

TEST_F(TestAdvertTest, OneAdvertAtATime) {
  show();
  EXPECT_FALSE(ads->showAdvert("second", [](AdvertOutcome) { ADD_FAILURE() << "second advert reported"; }));
  game.run(kAdvert + 0.1f);
  EXPECT_EQ(outcomes, 1);
  show();  // free again once the first has gone
}

TEST_F(TestAdvertTest, SurvivesASceneChange) {
  show();
  // The old scene is replaced with the advert still up, and the callback must still arrive at its
  // normal time.
  game.engine().installScene(std::make_unique<Scene>());
  game.run(kAdvert + 0.1f);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(*outcome, AdvertOutcome::Finished);
}

}  // namespace
}  // namespace fp::test
