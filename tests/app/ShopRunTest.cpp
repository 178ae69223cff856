// The shop as a player meets it: from the menu's button, a skin bought with the coins there
// (taken once) and worn in the next level, a skin out of reach refused with the coins unchanged,
// the video it offers, the back key closing the page, and the level-complete page's coin counter.
#include <gtest/gtest.h>

#include <algorithm>

#include "RunFrostpin.h"
#include "platform/prefs/Prefs.h"

namespace fp::test {
namespace {

const std::vector<std::string> kOffline{"--headless", "--fast", "--state", "--offline"};

std::vector<std::string> with(std::vector<std::string> args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

// The menu follows the splash 8 s after the welcome gift (500 coins) when offline.
const std::string kToTheShop = std::string(kFirstRunAnswers) + "wait 10; press Canvas/MainMenu/Shop; wait 1; ";

void seedCoins(const Frostpin& fp, int coins) {
  auto prefs = Prefs::open(fp.dataDir());
  prefs->setInt("totalMoney", coins);
}

const nlohmann::json& skin(const nlohmann::json& state, const std::string& id) {
  const nlohmann::json& skins = state["shop"]["skins"];
  auto it = std::find_if(skins.begin(), skins.end(), [&id](const nlohmann::json& s) { return s["id"] == id; });
  static const nlohmann::json none;
  return it == skins.end() ? none : *it;
}

TEST(ShopRun, ABuyFromTheMenuTakesTheCoinsOnceAndTheNextLevelWearsTheSkin) {
  Frostpin fp;
  seedCoins(fp, 500);  // 1000 with the gift
  const std::filesystem::path shot = fp.dataDir() / "level.png";
  const std::string card = "Canvas/Shop/PopUp/Cards/Card3/Button";  // the miner, 500 coins
  RunResult r = fp.run(with(kOffline, {"--do", kToTheShop + "press " + card + "; wait 0.5; press " + card +
                                                   "; wait 0.5; back; wait 0.5; press Canvas/MainMenu/Levels; wait 1.5; "
                                                   "press Canvas/LevelSelection/Grid/Level1; wait 7; shot " + shot.string()}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_EQ(s["scene"], "InGame");
  EXPECT_EQ(s["shop"]["coins"], 500) << "the second press wears what is owned";
  EXPECT_EQ(s["prefs"]["totalMoney"], 500);
  EXPECT_EQ(s["shop"]["chosen"], "miner");
  EXPECT_EQ(skin(s, "miner")["owned"], true);
  EXPECT_EQ(skin(s, "miner")["button"], nullptr) << "no button while the shop is closed";
  EXPECT_EQ(s["prefs"]["skinsOwned"], "miner");
  EXPECT_FALSE(showsPopUp(s, "Shop")) << "the back key closed it";
  EXPECT_NE(r.err.find("shop: bought 'miner' for 500 coins; 500 left"), std::string::npos);
  EXPECT_NE(r.err.find("skin 'miner' worn by 'WorldLevels/Level01/"), std::string::npos) << "the level's character";
  EXPECT_TRUE(std::filesystem::is_regular_file(shot));

  // The next start still wears it.
  RunResult again = fp.run(with(kOffline, {"--level", "2", "--seconds", "1"}));
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.state()["shop"]["chosen"], "miner");
  EXPECT_NE(again.err.find("skin 'miner' worn by 'WorldLevels/Level02/"), std::string::npos);
}

TEST(ShopRun, ASkinOutOfReachIsRefusedAndTheLevelCompletePageOpensTheShop) {
  const std::vector<LevelScripts> all = readLevelScripts();
  const auto level1 = std::find_if(all.begin(), all.end(), [](const LevelScripts& l) { return l.level == 1; });
  ASSERT_NE(level1, all.end());
  Frostpin fp;
  RunResult r = fp.run(with(kOffline, {"--do", kToTheShop + "press Canvas/Shop/PopUp/Cards/Card9/Button; wait 0.5"}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_EQ(s["shop"]["coins"], 500);
  EXPECT_EQ(s["prefs"]["totalMoney"], 500);
  EXPECT_EQ(s["shop"]["chosen"], "classic");
  EXPECT_FALSE(s["prefs"].contains("skinsOwned"));
  EXPECT_EQ(skin(s, "king")["owned"], false);
  EXPECT_EQ(skin(s, "king")["button"], "Canvas/Shop/PopUp/Cards/Card9/Button");
  EXPECT_EQ(skin(s, "classic")["owned"], true);
  EXPECT_TRUE(showsPopUp(s, "Shop"));
  EXPECT_NE(r.err.find("shop: 'king' costs 4000 coins; 3500 more needed"), std::string::npos);

  // The video the shop offers, watched through the advert front, credits its coins there.
  RunResult video = fp.run(with(kOffline, {"--do", "wait 10; press Canvas/MainMenu/Shop; wait 1; press Canvas/Shop/PopUp/Video; wait 8"}));
  ASSERT_EQ(video.exitCode, 0) << video.err;
  EXPECT_EQ(video.state()["shop"]["coins"], 1500);
  EXPECT_TRUE(showsPopUp(video.state(), "CoinsAddedPopUp"));

  RunResult won = fp.run(with(kOffline, {"--level", "1", "--seed", level1->seed, "--do",
                                         level1->win + "; wait 4; press Canvas/LevelComplete/Money; wait 1"}));
  ASSERT_EQ(won.exitCode, 0) << won.err;
  const nlohmann::json w = won.state();
  EXPECT_TRUE(showsPage(w, "LevelComplete"));
  EXPECT_TRUE(showsPopUp(w, "Shop")) << w["popups"];
  EXPECT_EQ(skin(w, "scout")["button"], "Canvas/Shop/PopUp/Cards/Card2/Button");
}

}  // namespace
}  // namespace fp::test
