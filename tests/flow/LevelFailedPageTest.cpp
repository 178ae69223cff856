/*
 * Checks that a loss reaches the failed page with its cause, shown as one line of text and one
 * picture out of five. The page is built on the fixture's levelFailedPage object after the level
 * has started and before the loss is reported, and it appears about 1.5 s after that. The last
 * test goes the other way, from a flow's sprite to the cause the level controller records.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "flow/LevelFailedPage.h"
#include "platform/render/SpriteRenderer.h"
#include "puzzle/CharStatus.h"

using namespace fp;
using fp::test::FlowGame;

namespace {

struct FailedPage {
  LevelFailedPage* page;
  std::vector<GameObject*> pictures;
};

FailedPage buildFailedPage(FlowGame& game) {
  GameObject& o = *game.gm->levelFailedPage;
  auto& p = o.addComponent<LevelFailedPage>();
  p.message = &o.createChild("Message").addComponent<Text>();
  // The text starts out as the spider's line, so the other four causes pass only if the page
  // really replaces it.
  p.message->text = "The spider woke up!";
  // The order is fixed: the picture column in the cases below is an index into this list, with
  // Spider at 0 and WrongTool at 4.
  for (const char* name : {"Spider", "Ice", "Lava", "Boulder", "WrongTool"}) p.pictures.push_back(&o.createChild(name));
  return {&p, p.pictures};
}

// Every failed page once said "The spider woke up!" over a frozen character, whatever the loss.
TEST(LevelFailedPage, NamesTheCauseTheFirstLossReportedAndShowsItsPictureAlone) {
  struct Case {
    FailCause cause;
    const char* line;
    size_t picture;
  };
  const Case cases[] = {
      {FailCause::spider, "The spider woke up!", 0}, {FailCause::ice, "Frozen by the ice!", 1},
      {FailCause::lava, "Burnt by the lava!", 2},    {FailCause::boulder, "Hit by a boulder!", 3},
      {FailCause::wrongTool, "Wrong tool!", 4},
  };
  for (const Case& c : cases) {
    FlowGame game;
    game.startLevel(5);
    FailedPage fp = buildFailedPage(game);
    game.gm->LevelFailed(c.cause);
    // The second report has to name a different cause to prove anything, so the boulder case
    // follows up with ice.
    game.gm->LevelFailed(c.cause == FailCause::boulder ? FailCause::ice : FailCause::boulder);  // ignored
    game.run(1.6f);
    ASSERT_TRUE(game.gm->levelFailedPage->activeSelf());
    EXPECT_EQ(fp.page->message->text, c.line);
    for (size_t i = 0; i < fp.pictures.size(); ++i)
      EXPECT_EQ(fp.pictures[i]->activeSelf(), i == c.picture) << c.line << " picture " << i;
  }
}

TEST(LevelFailedPage, ALossReportedWithoutACauseReadsAsTheSpider) {
  FlowGame game;
  game.startLevel(10);
  FailedPage fp = buildFailedPage(game);
  game.gm->LevelFailed();
  game.run(1.6f);
  EXPECT_EQ(fp.page->message->text, "The spider woke up!");
  EXPECT_TRUE(fp.pictures[0]->activeSelf());
}

// A frozen character reports the liquid of the flow that reached it: lava when the flow's sprites
// are lava, ice otherwise.
TEST(LevelFailedPage, AFreezeByAFlowTellsItsLiquid) {
  for (const char* sprite : {"sprites/liquid_lava.svg", "sprites/liquid_ice.svg"}) {
    FlowGame game;
    game.startLevel(25);
    GameObject& flow = game.create("Flow");
    flow.createChild("Chute").addComponent<SpriteRenderer>().sprite = sprite;
    // The sprite sits on a child, while the flow's parent object is what gets passed in, so the
    // cause has to be found by looking below it.
    const FailCause cause = liquidCause(&flow);
    // No character is passed, yet the loss must still be reported along with its cause.
    reactWithStatus(nullptr, 2, cause);
    EXPECT_TRUE(game.gm->isLevelFailed);
    EXPECT_EQ(game.gm->failCause, std::string(sprite).find("lava") != std::string::npos ? FailCause::lava : FailCause::ice)
        << sprite;
  }
}

}  // namespace
