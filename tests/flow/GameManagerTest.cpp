#include <functional>

#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/GameData.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

using fp::GameData;
using fp::Prefs;
using fp::test::FlowGame;

namespace {

TEST(GameManagerStart, StoredLevelAbove37StartsLevelOneAndSaysSo) {
  struct Case {
    int stored;
    bool absent;
    int played;
    bool reset;
  };
  // 37 is the highest level accepted: 38 starts level 1 with a log line, 37 is played as it is. An
  // absent key also ends as level 1, but without the log line.
  const Case cases[] = {{38, false, 1, true}, {37, false, 37, false}, {0, true, 1, false}, {5, false, 5, false}};
  for (const Case& c : cases) {
    FlowGame game;
    if (!c.absent) Prefs::current().setInt("selectedLevel", c.stored);
    game.buildGameScene();
    game.frames(1);
    EXPECT_EQ(GameData::GetSelectedLevel(), c.played) << c.stored;
    EXPECT_EQ(game.log.count("Levels Reset"), c.reset ? 1 : 0) << c.stored;
    // The levels list counts from zero, so a stored 5 has to activate levels[4].
    EXPECT_TRUE(game.gm->levels[static_cast<size_t>(c.played - 1)]->activeSelf()) << c.stored;
    EXPECT_EQ(game.gm->levelNumber->text, "Level " + std::to_string(c.played));
  }
}

TEST(GameManagerStart, IntroTimeline) {
  FlowGame game;
  Prefs::current().setInt("selectedLevel", 4);
  Prefs::current().setInt("keysCollected", 2);
  auto& gm = game.buildGameScene();
  game.frames(1);
  EXPECT_FALSE(gm.Hud->activeSelf());
  EXPECT_TRUE(gm.spidersTopToBottom->activeSelf());
  // Two stored keys light the icons at index 0 and 1 and leave index 2 dark.
  EXPECT_TRUE(gm.gameKeys[1]->activeSelf());
  EXPECT_FALSE(gm.gameKeys[2]->activeSelf());
  EXPECT_NEAR(gm.screenMask->transform().position().y, 0.0f, 0.5f) << "the cover starts over the play area";
  game.run(1.5f);
  EXPECT_TRUE(gm.Hud->activeSelf());
  EXPECT_TRUE(game.tutorials["level4Tutorial"]->activeSelf());
  EXPECT_FLOAT_EQ(gm.screenMask->transform().position().y, 25.0f) << "and slides off to its place";
  game.run(1.1f);
  EXPECT_FALSE(gm.spidersTopToBottom->activeSelf());
}

TEST(GameManagerStart, TutorialHintsFollowTheirLevels) {
  // A hint can serve a later level than the one in its name: level 12 shows level11Tutorial and
  // level 17 shows level16Tutorial.
  const std::pair<int, const char*> cases[] = {{5, "level5Tutorial"}, {12, "level11Tutorial"},
                                               {17, "level16Tutorial"}, {19, "level19Tutorial"}};
  for (auto [level, hint] : cases) {
    FlowGame game;
    game.startLevel(level);
    // Walks through all hints, so a second one left on fails the case just as a missing one does.
    for (auto& [name, obj] : game.tutorials) EXPECT_EQ(obj->activeSelf(), name == hint) << level << " " << name;
  }
}

// The level's pieces reach the controller only through LevelOutcome: it listens from its first
// frame until it goes, and hands them its own tutorial hands and failed badge.
TEST(GameManagerStart, ListensToTheLevelsOutcomeWhileItRuns) {
  FlowGame game;
  auto& gm = game.startLevel(4);
  ASSERT_EQ(fp::LevelOutcome::current(), &gm);
  const std::pair<int, const char*> hands[] = {{1, "level1Tutorial"},   {4, "level4Tutorial"},
                                               {5, "level5Tutorial"},   {11, "level11Tutorial"},
                                               {16, "level16Tutorial"}, {19, "level19Tutorial"}};
  for (auto [level, name] : hands) EXPECT_EQ(gm.tutorial(level), game.tutorials[name]) << level;
  EXPECT_EQ(gm.tutorial(2), nullptr);
  gm.failedImg = &game.create("FailedBadge");
  EXPECT_EQ(gm.failedBadge(), gm.failedImg);
  fp::LevelOutcome::current()->LevelFailed(fp::FailCause::boulder);
  EXPECT_TRUE(gm.levelLost());
  EXPECT_EQ(gm.failCause, fp::FailCause::boulder);
  fp::destroy(&gm.gameObject());
  game.frames(1);
  EXPECT_EQ(fp::LevelOutcome::current(), nullptr);
}

TEST(GameManagerWin, TwoKeyAwareWinsCountOnce) {
  FlowGame game;
  auto& gm = game.startLevel(3);
  fp::LevelManager::_instance->isKeyLevel = true;
  gm.LevelComplete();
  gm.LevelComplete();
  game.frames(1);
  EXPECT_EQ(GameData::GetKeysCollected(), 1);
  game.run(3.5f + 1.8f + 0.1f);
  EXPECT_EQ(GameData::GetSelectedLevel(), 4);
  EXPECT_TRUE(gm.levelCompletePage->activeSelf());
  EXPECT_FALSE(gm.levels[2]->activeSelf());
  for (int s = 0; s < 3; ++s) EXPECT_TRUE(gm.stars[static_cast<size_t>(s)]->activeSelf());
}

// A kill between separate writes once left a level won with its key but without its coins, and
// the player sent back to it. Everything the win earns is one write when the win is decided; the
// close and the page (bar, claim, coins, Next gate) write nothing more.
TEST(GameManagerWin, EverythingAWinEarnsIsOneWriteWhenTheWinIsDecided) {
  struct Case {
    bool keyAware, keyLevel;
    int keysBefore, progressBefore, countBefore;
    int keysAfter, progressAfter, countAfter;
  };
  const Case cases[] = {
      {true, true, 0, 0, 0, 1, 20, 1},
      {true, true, 3, 60, 3, 3, 80, 4},     // keys stay at three; the boss step
      {false, true, 1, 80, 4, 2, 0, 0},     // a plain win of a key level; the cycle closes
      {false, false, 2, 100, 5, 2, 20, 1},  // past the cycle after a skip: a new cycle
  };
  for (const Case& c : cases) {
    FlowGame game;
    GameData::SetTotalMoney(40);
    GameData::SetKeysCollected(c.keysBefore);
    Prefs::current().setInt("currentProgress", c.progressBefore);
    Prefs::current().setInt("progressCount", c.countBefore);
    auto& gm = game.startLevel(3);
    fp::LevelManager::_instance->isKeyLevel = c.keyLevel;
    const size_t before = FlowGame::storeCommits();
    c.keyAware ? gm.LevelComplete() : gm.LevelCompleteNormal();
    EXPECT_EQ(FlowGame::storeCommits(), before) << "a loss in the same frame would still stand";
    game.frames(1);  // the win is decided at the end of its frame
    EXPECT_EQ(FlowGame::storeCommits(), before + 1) << c.progressBefore;
    // The stored state a kill right now would leave, read as the next start reads it.
    const auto expectWon = [&](const char* when) {
      const Prefs& p = Prefs::current();
      EXPECT_EQ(p.getInt("selectedLevel"), 4) << when;
      EXPECT_EQ(p.getInt("levelStars3"), 3) << when;
      EXPECT_EQ(p.getInt("keysCollected"), c.keysAfter) << when;
      EXPECT_EQ(p.getInt("totalMoney"), 40 + 103) << when;
      EXPECT_EQ(p.getInt("currentProgress"), c.progressAfter) << when;
      EXPECT_EQ(p.getInt("progressCount"), c.countAfter) << when;
    };
    expectWon("at the win");
    EXPECT_EQ(GameData::GetSelectedLevel(), 3) << "the won level is played on until its page opens";
    game.run(3.5f + 1.8f + 0.1f);
    ASSERT_TRUE(gm.levelCompletePage->activeSelf());
    EXPECT_EQ(GameData::GetSelectedLevel(), 4);
    EXPECT_EQ(game.lc->totalMoneyTxt->text, "40") << "shown first without the new coins";
    EXPECT_EQ(game.lc->levelScoreTxt->text, "103");
    game.run(4.0f);
    EXPECT_EQ(game.lc->totalMoneyTxt->text, "143");
    EXPECT_TRUE(gm.canClick);
    EXPECT_EQ(FlowGame::storeCommits(), before + 1) << "the page stored nothing more";
    expectWon("after the page");
  }
}

// The HUD's retry pressed in the seconds after a win (before the cover closes) plays the won level
// again, as before the win was stored at once: the level and the progress step go back, the coins
// and the key stay.
TEST(GameManagerWin, RetryBeforeThePageOpensPlaysTheWonLevelAgain) {
  FlowGame game;
  auto& gm = game.startLevel(3);
  fp::LevelManager::_instance->isKeyLevel = true;
  gm.LevelComplete();
  game.run(1.0f);
  gm.OnRetryClick();
  game.run(0.4f);
  EXPECT_EQ(game.sceneName(), "Loading");
  EXPECT_EQ(GameData::GetSelectedLevel(), 3);
  EXPECT_EQ(Prefs::current().getInt("currentProgress"), 0);
  EXPECT_EQ(Prefs::current().getInt("progressCount"), 0);
  EXPECT_EQ(GameData::GetKeysCollected(), 1);
  EXPECT_EQ(GameData::GetTotalMoney(), 103);
}

TEST(GameManagerWin, KeyAwareWinAfterALossDoesNothing) {
  FlowGame game;
  auto& gm = game.startLevel(3);
  gm.LevelFailed();
  gm.LevelComplete();
  EXPECT_FALSE(gm.isLevelComplete);
  // The loss came first, so its failed page still has to appear; 2.0 s is well past the 1.5 s it
  // takes.
  game.run(2.0f);
  EXPECT_TRUE(gm.levelFailedPage->activeSelf());
}

TEST(GameManagerWin, KeysStayAtThreeAndTheThirdIconAnimatesAgain) {
  FlowGame game;
  Prefs::current().setInt("keysCollected", 3);
  auto& gm = game.startLevel(2);
  fp::LevelManager::_instance->isKeyLevel = true;
  gm.gameKeys[2]->transform().setLocalScale({1, 1, 1});
  gm.LevelComplete();
  game.frames(1);
  EXPECT_EQ(GameData::GetKeysCollected(), 3);
  EXPECT_TRUE(gm.gameKeyEffects[2]->activeSelf());
  EXPECT_EQ(gm.gameKeys[2]->transform().localScale(), glm::vec3(0, 0, 1)) << "grows again from nothing";
  EXPECT_TRUE(fp::Tween::isTweening(*gm.gameKeys[2]));
}

// A level lost stays lost: a plain win (a lever, a tool) reported after the loss, soon or late,
// changes nothing; the failed page opens and the stored level stays.
TEST(GameManagerWin, PlainWinAfterALossIsIgnored) {
  for (float gap : {0.5f, 2.0f}) {
    FlowGame game;
    auto& gm = game.startLevel(6);
    gm.LevelFailed();
    game.run(gap);
    gm.LevelCompleteNormal();
    game.run(2.5f + 1.8f + 0.05f);
    EXPECT_FALSE(gm.isLevelComplete) << gap;
    EXPECT_TRUE(gm.levelFailedPage->activeSelf()) << gap;
    EXPECT_FALSE(gm.levelCompletePage->activeSelf()) << gap;
    EXPECT_FALSE(gm.stars[0]->activeSelf()) << gap;
    EXPECT_EQ(GameData::GetSelectedLevel(), 6) << gap;
    EXPECT_EQ(GameData::GetLevelStars(6), 0) << gap;
  }
}

// A level decided twice advances once: once, two wins 0.5 s apart each scheduled a close and the
// stored level went up by two; and a Skip granted between a win and its close advanced it again.
TEST(GameManagerWin, ALevelDecidedTwiceAdvancesOnce) {
  struct Case {
    const char* what;
    std::function<void(fp::GameManager&)> second;  // 0.5 s after the first plain win
  };
  const Case cases[] = {
      {"plain win again", [](fp::GameManager& gm) { gm.LevelCompleteNormal(); }},
      {"key-aware win", [](fp::GameManager& gm) { gm.LevelComplete(); }},
      {"skip video ends", [](fp::GameManager& gm) { gm.SkipVideoReward(); }},
  };
  for (const Case& c : cases) {
    FlowGame game;
    auto& gm = game.startLevel(10);
    gm.LevelCompleteNormal();
    game.run(0.5f);
    c.second(gm);
    // Counted from the second event, 5.8 s is longer than the 5.3 s a key-aware win takes to reach
    // its page, so a wrongly scheduled second close would have run by now and stored level 12.
    game.run(2.5f + 1.8f + 1.5f);
    EXPECT_EQ(GameData::GetSelectedLevel(), 11) << c.what;
    EXPECT_EQ(game.sceneName(), "") << c.what << ": nothing loads before Next";
    EXPECT_EQ(Prefs::current().getInt("progressCount"), 1) << c.what << ": one step of the progress cycle";
  }
}

TEST(GameManagerWin, PlainWinOnAKeyLevelAwardsItsKeyOnce) {
  FlowGame game;
  auto& gm = game.startLevel(3);
  fp::LevelManager::_instance->isKeyLevel = true;
  gm.LevelCompleteNormal();
  gm.LevelCompleteNormal();
  game.frames(1);
  EXPECT_EQ(GameData::GetKeysCollected(), 1);
  EXPECT_TRUE(gm.gameKeys[0]->activeSelf());
  EXPECT_FALSE(gm.gameKeys[1]->activeSelf());
}

// A level won stays won: a loss reported a frame or more after the win is ignored (once it asked
// for a second interstitial); reported in the frame of the win, by either kind of win and in either
// order, the loss stands and nothing of the win is left: no stars, key, close or advance.
TEST(GameManagerLoss, OneOutcomePerLevelAndASameFrameLossStands) {
  using Report = std::function<void(fp::GameManager&)>;
  const Report keyWin = [](fp::GameManager& gm) { gm.LevelComplete(); };
  const Report plainWin = [](fp::GameManager& gm) { gm.LevelCompleteNormal(); };
  const Report loss = [](fp::GameManager& gm) { gm.LevelFailed(fp::FailCause::ice); };
  struct Case {
    const char* what;
    Report first, second;
    int framesBetween;
    bool won;
  };
  const Case cases[] = {
      {"key-aware win, loss a frame later", keyWin, loss, 1, true},
      {"plain win, loss 0.2 s later", plainWin, loss, 12, true},
      {"key-aware win and loss in one frame", keyWin, loss, 0, false},
      {"plain win and loss in one frame", plainWin, loss, 0, false},
      {"loss and key-aware win in one frame", loss, keyWin, 0, false},
      {"loss and plain win in one frame", loss, plainWin, 0, false},
  };
  for (const Case& c : cases) {
    FlowGame game;
    auto& gm = game.startLevel(18);
    fp::LevelManager::_instance->isKeyLevel = true;
    game.log.clear();
    c.first(gm);
    game.frames(c.framesBetween);
    c.second(gm);
    game.run(3.5f + 1.8f + 1.6f);
    EXPECT_EQ(gm.isLevelComplete, c.won) << c.what;
    EXPECT_EQ(gm.isLevelFailed, !c.won) << c.what;
    EXPECT_EQ(gm.levelCompletePage->activeSelf(), c.won) << c.what;
    EXPECT_EQ(gm.levelFailedPage->activeSelf(), !c.won) << c.what;
    EXPECT_EQ(gm.stars[0]->activeSelf(), c.won) << c.what;
    EXPECT_EQ(GameData::GetKeysCollected(), c.won ? 1 : 0) << c.what;
    EXPECT_EQ(GameData::GetSelectedLevel(), c.won ? 19 : 18) << c.what;
    EXPECT_EQ(gm.failCause, c.won ? fp::FailCause::spider : fp::FailCause::ice) << c.what;
    EXPECT_EQ(game.log.count("no advert front: no interstitial"), 1) << c.what << ": one outcome, one interstitial";
  }
}

TEST(GameManagerButtons, NextWaitsForTheGateThenLoadsTheGameScene) {
  FlowGame game;
  auto& gm = game.startLevel(1);
  gm.LevelCompleteNormal();
  game.run(2.5f + 1.8f + 0.1f);
  ASSERT_TRUE(gm.levelCompletePage->activeSelf());
  // The page is already visible here, but a press before its gate opens is dropped rather than
  // queued: no scene has loaded half a second later.
  gm.OnNextClick();
  game.run(0.5f);
  EXPECT_EQ(game.sceneName(), "") << "the gate is shut until the level-complete screen opens it";
  game.run(3.5f);
  EXPECT_TRUE(gm.canClick);
  gm.OnNextClick();
  game.run(0.2f);
  EXPECT_EQ(game.sceneName(), "InGame");
  EXPECT_EQ(GameData::GetSelectedLevel(), 2);
}

TEST(GameManagerButtons, SkipAdvancesLevelAndProgressThenLoads) {
  FlowGame game;
  Prefs::current().setInt("currentProgress", 80);
  Prefs::current().setInt("progressCount", 4);
  auto& gm = game.startLevel(9);
  const size_t before = FlowGame::storeCommits();
  gm.SkipVideoReward();
  EXPECT_EQ(FlowGame::storeCommits(), before + 1) << "level and progress in one write";
  game.frames(1);
  EXPECT_EQ(GameData::GetSelectedLevel(), 10);
  EXPECT_EQ(Prefs::current().getInt("currentProgress"), 100);
  EXPECT_EQ(Prefs::current().getInt("progressCount"), 5);
  EXPECT_EQ(game.sceneName(), "Loading");
  EXPECT_EQ(fp::Loading::nextlevel, "InGame");
}

TEST(GameManagerButtons, RetryReplaysTheSameLevelAndCoinsAddUp) {
  FlowGame game;
  GameData::SetTotalMoney(50);
  auto& gm = game.startLevel(8);
  gm.LevelFailed();
  game.run(1.6f);
  gm.CoinsRewardFailedPanel();
  gm.CoinsRewardFailedPanel();
  // Two rewards of 1000 on top of 50 give 2050; unlike wins, repeated rewards are not ignored.
  EXPECT_EQ(GameData::GetTotalMoney(), 2050);
  gm.OnRetryClick();
  game.run(0.35f);
  EXPECT_EQ(game.sceneName(), "Loading");
  EXPECT_EQ(GameData::GetSelectedLevel(), 8);
}

}  // namespace

namespace {

using fp::Time;

// The moment a level is decided runs in slow motion for kBeatSeconds of real time and then at
// full speed again; the pages open as many real seconds after the outcome as without the beat.
TEST(GameManagerBeat, TheOutcomeSlowsTheGameBrieflyAndKeepsThePagesDelays) {
  struct Case {
    const char* what;
    std::function<void(fp::GameManager&)> report;
    float pageAfter;  // real seconds from the report to the page
    bool won;
  };
  const Case cases[] = {
      {"plain win", [](fp::GameManager& gm) { gm.LevelCompleteNormal(); }, 2.5f + 1.8f, true},
      {"key-aware win", [](fp::GameManager& gm) { gm.LevelComplete(); }, 3.5f + 1.8f, true},
      {"loss", [](fp::GameManager& gm) { gm.LevelFailed(fp::FailCause::ice); }, 1.5f, false},
  };
  for (const Case& c : cases) {
    FlowGame game;
    auto& gm = game.startLevel(6);
    game.run(3.0f);
    ASSERT_EQ(Time::timeScale(), 1.0f) << c.what;
    c.report(gm);
    game.frames(1);
    EXPECT_TRUE(gm.beatPlaying()) << c.what;
    EXPECT_EQ(Time::timeScale(), fp::GameManager::kBeatTimeScale) << c.what;
    const double gameAtReport = Time::timeAsDouble();
    game.run(fp::GameManager::kBeatSeconds - 0.05f);
    EXPECT_TRUE(gm.beatPlaying()) << c.what;
    game.run(0.1f);
    EXPECT_FALSE(gm.beatPlaying()) << c.what;
    EXPECT_EQ(Time::timeScale(), 1.0f) << c.what;
    EXPECT_LT(Time::timeAsDouble() - gameAtReport, 0.3) << c.what << ": game time ran slow through the beat";
    fp::GameObject* page = c.won ? gm.levelCompletePage : gm.levelFailedPage;
    game.run(c.pageAfter - fp::GameManager::kBeatSeconds - 0.05f - 0.1f);
    EXPECT_FALSE(page->activeSelf()) << c.what << ": the page opened early";
    game.run(0.1f);
    EXPECT_TRUE(page->activeSelf()) << c.what << ": the page is late";
    EXPECT_EQ(Time::timeScale(), 1.0f) << c.what << ": one beat a level";
  }
}

TEST(GameManagerBeat, AHeldBeatWaitsForTheOutcomeToShow) {
  FlowGame game;
  auto& gm = game.startLevel(6);
  game.run(3.0f);
  fp::LevelOutcome::HoldDecisiveMoment();
  gm.LevelFailed(fp::FailCause::spider);
  game.run(0.5f);
  EXPECT_FALSE(gm.beatPlaying()) << "held: the piece that shows the loss plays it";
  fp::LevelOutcome::DecisiveMoment();
  EXPECT_EQ(Time::timeScale(), fp::GameManager::kBeatTimeScale);
  fp::LevelOutcome::DecisiveMoment();  // a second call neither restarts nor stretches it
  game.run(0.5f);
  EXPECT_FALSE(gm.levelFailedPage->activeSelf());
  game.run(0.55f);
  EXPECT_TRUE(gm.levelFailedPage->activeSelf()) << "1.5 s after the loss, beat or not";
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(GameManagerBeat, ALevelLeftInTheBeatLeavesTheGameAtFullSpeed) {
  FlowGame again;
  auto& second = again.startLevel(6);
  second.LevelFailed(fp::FailCause::ice);
  again.frames(1);
  ASSERT_EQ(Time::timeScale(), fp::GameManager::kBeatTimeScale);
  fp::destroy(&second.gameObject());
  again.frames(1);
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the game scene went in the beat: the game runs at full speed again";
}

}  // namespace
