// The backdrop by block of levels: which block a level falls in, and the game scene showing the
// right place (and only it) for the stored level.

#include <gtest/gtest.h>

#include "TestGame.h"
#include "app/Registration.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "props/LevelBackdrop.h"

namespace fp::test {
namespace {

// A level belongs to the last block whose first level it has reached: with starts 1, 13 and 25,
// level 12 is still in block 0 and level 13 is in block 1. Levels past the last start stay in the
// last block, while an empty list, or a level below the first start (2 against 3 and 8), gives
// block 0.
TEST(LevelBackdrop, ALevelFallsInTheLastBlockItHasReached) {
  const std::vector<int> blocks{1, 13, 25};
  struct Case {
    int level;
    std::vector<int> firstLevels;
    std::size_t block;
  };
  const Case cases[] = {
      {1, blocks, 0},  {12, blocks, 0}, {13, blocks, 1}, {24, blocks, 1}, {25, blocks, 2}, {37, blocks, 2},
      {0, blocks, 0},  // a store that holds no level yet
      {99, blocks, 2}, {5, {}, 0}, {5, {3}, 0}, {2, {3, 8}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelBackdrop::blockOf(c.level, c.firstLevels), c.block) << "level " << c.level;
}

TEST(LevelBackdrop, TheGameSceneShowsThePlaceOfTheStoredLevel) {
  ComponentRegistry registry;
  app::registerAllComponents(registry);
  struct Case {
    int level;
    const char* shown;
    const char* particles;
  };
  // The levels sit on both sides of each block's start, so a start that is off by one shows up
  // here.
  const Case cases[] = {{1, "IceCave", "Snow"}, {12, "IceCave", "Snow"}, {13, "LavaCavern", "Embers"},
                        {24, "LavaCavern", "Embers"}, {25, "Mine", "Dust"}, {37, "Mine", "Dust"}};
  for (const Case& c : cases) {
    TestGame game;
    // Stored before the scene is loaded and run, so the backdrop finds this case's level whenever
    // it reads it.
    Prefs::current().setInt("selectedLevel", c.level);
    SceneLoader loader(registry, FP_ASSETS_DIR, "scenes/InGame.scene.json", {});
    loader.runToEnd();
    ASSERT_FALSE(loader.failed());
    game.engine().installScene(loader.takeScene());
    game.frames(2);
    for (const char* place : {"IceCave", "LavaCavern", "Mine"}) {
      // The true flag lets find return inactive objects too; two of the three places are expected
      // to be hidden.
      GameObject* o = game.engine().find(std::string("Main Camera/Backdrop/") + place, true);
      ASSERT_NE(o, nullptr) << place;
      // Wrapping place in a std::string compares the text; two bare char pointers would compare
      // addresses.
      EXPECT_EQ(o->activeSelf(), std::string(place) == c.shown) << "level " << c.level << ": " << place;
    }
    GameObject* p = game.engine().find(std::string("Main Camera/Backdrop/") + c.shown + "/" + c.particles, true);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->getComponent<ParticleSystem>()->isPlaying()) << "level " << c.level;
  }
}

}  // namespace
}  // namespace fp::test
