/*
 * Covers two services that keep state between runs: sign-in with achievements and scores, and
 * local reminders. The controller tests act on the installed client and watch the stored flag and
 * the log, while the client tests open a profile file themselves. The reminder tests install a
 * scheduler with a fixed clock, start the component from a scene, then read the scheduled list and
 * the stored index and stop flag. Frames matter: the sign-in answer arrives a frame after the
 * request, and reminders go out in the first frame of their scene.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestGame.h"
#include "core/PrefKeys.h"
#include "core/Notifynow.h"
#include "core/PlayServicesController.h"
#include "platform/android/LocalNotifications.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/services/GameServicesClient.h"

namespace fp::test {
namespace {

// --- game services ------------------------------------------------------------------------------

PlayServicesController& makeController(TestGame& game) {
  auto& c = game.create("PlayServicesController").addComponent<PlayServicesController>();
  // The two lists run in parallel by index: level 10 at index 2 earns ach_ten. The repeated 5 at
  // index 3 and the empty ids from there on give the lookup a duplicate and entries with nothing
  // to unlock.
  c.UnlockAchievementsInLvls = {1, 5, 10, 5, 12};
  c.AchievementIds = {"ach_one", "ach_five", "ach_ten", "", ""};
  return c;
}

TEST(PlayServicesController, SignsInOnceARunAndStoresTheFlagWhenTheAnswerComes) {
  TestGame game;
  auto& c = makeController(game);
  game.frames(1);
  c.CheckAutoSignIn();
  EXPECT_EQ(Prefs::current().getString("IsGoogleAuthenticate", "false"), "false") << "the answer comes later";
  game.frames(1);
  EXPECT_EQ(Prefs::current().getString("IsGoogleAuthenticate"), "true");
  EXPECT_TRUE(game.log.contains(" Signed in!"));
  EXPECT_TRUE(GameServicesClient::current().signedIn());

  // Setting the flag back rules it out as the reason for the missing second sign-in: only the
  // controller's own memory of the first check can hold the call back.
  Prefs::current().setString("IsGoogleAuthenticate", "false");
  game.log.clear();
  c.CheckAutoSignIn();  // a second menu visit
  game.frames(1);
  EXPECT_FALSE(game.log.contains("signing in"));
  EXPECT_EQ(Prefs::current().getString("IsGoogleAuthenticate"), "false");
}

TEST(PlayServicesController, AStoredFlagKeepsTheCheckFromSigningIn) {
  TestGame game;
  Prefs::current().setString("IsGoogleAuthenticate", "true");
  auto& c = makeController(game);
  game.frames(1);
  c.CheckAutoSignIn();
  game.frames(1);
  EXPECT_FALSE(game.log.contains("signing in"));
  // The check counts as done even though no sign-in was started.
  EXPECT_TRUE(c.IsCheckedSignIn);
}

TEST(PlayServicesController, AchievementsFollowTheLevelTableWithinTheIds) {
  TestGame game;
  auto& c = makeController(game);
  game.frames(1);
  c.Check_UnlockAchievement(5);
  EXPECT_TRUE(GameServicesClient::current().achievements().empty()) << "nobody is signed in yet";
  c.SignIn();
  game.frames(1);
  struct Case {
    int level;
    bool unlocks;
  };
  // 12 sits at index 4, whose id is empty; 7 is not in the table; 5's first index is 1.
  for (const Case k : {Case{7, false}, Case{12, false}, Case{5, true}, Case{1, true}}) {
    // Counted anew before each call because unlocked achievements add up: after the four cases the
    // sizes are 0, 0, 1 and 2.
    const size_t before = GameServicesClient::current().achievements().size();
    game.log.clear();
    c.Check_UnlockAchievement(k.level);
    EXPECT_TRUE(game.log.contains("level " + std::to_string(k.level)));
    EXPECT_EQ(GameServicesClient::current().achievements().size(), before + (k.unlocks ? 1 : 0)) << k.level;
  }
  EXPECT_EQ(GameServicesClient::current().achievements(), (std::vector<std::string>{"ach_five", "ach_one"}));
  // Level 12 now sits at index 11 while there are only five ids, so the lookup must stop at the
  // bound and log it.
  c.UnlockAchievementsInLvls = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // longer than the ids
  c.Check_UnlockAchievement(12);
  EXPECT_TRUE(game.log.contains("no achievement id at index 11"));
}

TEST(GameServicesClient, KeepsTheBestScoreAndTheProfileAcrossRestarts) {
  TempDir dir;
  const auto file = dir.path() / "gs.json";
  {
    // The block destroys this client before another opens the same file, so whatever the second
    // one knows must have come from disk.
    GameServicesClient client(file);
    EXPECT_FALSE(client.submitScore("main", 50)) << "signed out";
    ASSERT_TRUE(client.signIn());
    EXPECT_TRUE(client.submitScore("main", 300));
    // A lower score is accepted but does not replace the 300; a negative one is refused outright.
    EXPECT_TRUE(client.submitScore("main", 120));
    EXPECT_FALSE(client.submitScore("main", -1));
    EXPECT_TRUE(client.unlockAchievement("ach_a"));
    // Unlocking again succeeds without adding a second entry, as the list read back below shows.
    EXPECT_TRUE(client.unlockAchievement("ach_a"));
    EXPECT_FALSE(client.unlockAchievement(std::string(200, 'x')));
  }
  GameServicesClient again(file);
  EXPECT_TRUE(again.signedIn());
  EXPECT_EQ(again.bestScore("main"), 300);
  EXPECT_EQ(again.achievements(), std::vector<std::string>{"ach_a"});
  EXPECT_EQ(again.showLeaderboards(), std::vector<std::string>{"leaderboard main: best 300"});
}

TEST(GameServicesClient, ADamagedProfileIsMovedAsideAndTheGameGoesOn) {
  TempDir dir;
  const auto file = dir.path() / "gs.json";
  // The text breaks off inside a value, so it cannot be parsed. The temporary stream closes at the
  // end of the statement, which puts the bytes in the file before the client reads it.
  std::ofstream(file) << "{\"signedIn\": tru";
  TestGame game;  // for the log
  GameServicesClient client(file);
  EXPECT_FALSE(client.signedIn());
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "gs.json.corrupt"));
  EXPECT_TRUE(game.log.contains("is not a JSON object; moved aside"));
  EXPECT_TRUE(client.signIn());
}

// --- reminders ------------------------------------------------------------------------------------

constexpr std::int64_t kNow = 1'800'000'000;

struct ReminderGame : TestGame {
  ReminderGame() {
    auto scheduler = std::make_unique<LocalNotifications>(dataDir() / "notifications.json");
    // A fixed clock lets the tests compare due times exactly.
    scheduler->now = [] { return kNow; };
    // Taken before the move, after which scheduler is null and the installed slot owns the object.
    notifications = scheduler.get();
    LocalNotifications::install(std::move(scheduler));
  }
  // Runs before the base class is destroyed, so the scheduler is gone before the game whose data
  // folder it writes to.
  ~ReminderGame() { LocalNotifications::install(nullptr); }

  Notifynow& start(std::vector<std::string> texts, std::vector<int> hours = {1, 24, 48, 72, 120, 168, 360, 528, 720}) {
    // Set up as a scene file does it: the fields are in place before the object is created.
    auto scene = std::make_unique<Scene>("Splash");
    auto& n = scene->createRoot("Notifynow").addComponent<Notifynow>();
    n.Allnotificaiontexts = std::move(texts);
    n.AllTimervalueinhrs = std::move(hours);
    engine().installScene(std::move(scene));
    frames(1);
    return n;
  }
  // Does not own the scheduler and is valid only while that one stays installed; a test that
  // installs another must repoint it.
  LocalNotifications* notifications = nullptr;
};

std::vector<std::string> nineTexts() {
  std::vector<std::string> t;
  for (int i = 1; i <= 9; ++i) t.push_back("text " + std::to_string(i));
  return t;
}

TEST(Notifynow, AFreshStoreSchedulesTheWholeSeriesOnceAndASecondStartNothing) {
  ReminderGame game;
  game.start(nineTexts());
  const auto& list = game.notifications->scheduled();
  ASSERT_EQ(list.size(), 9u);
  const std::vector<int> hours{1, 24, 48, 72, 120, 168, 360, 528, 720};
  for (size_t i = 0; i < list.size(); ++i) {
    // Delays count from the start of the game, not from the reminder before: the second is due 24
    // * 3600 = 86400 seconds after kNow.
    EXPECT_EQ(list[i].due, kNow + hours[i] * 3600) << i;
    EXPECT_EQ(list[i].message, " text " + std::to_string(i + 1)) << "the message begins with one space";
    EXPECT_GE(list[i].identifier, 0);
  }
  EXPECT_EQ(Prefs::current().getInt("Notificationtimerindex"), 9);
  EXPECT_EQ(Prefs::current().getInt("Stopnotification"), 1);
  EXPECT_EQ(game.log.count("SendCustom 2222222"), 9);

  game.log.clear();
  // The same store is still installed, so this start finds the stop flag that the first one wrote.
  game.start(nineTexts());  // the next start of the game
  EXPECT_EQ(game.notifications->scheduled().size(), 9u) << "neither cancelled nor scheduled";
  EXPECT_EQ(game.log.count("SendCustom 2222222"), 0);
}

TEST(Notifynow, CancelsLeftoversAndStopsAtTheShorterList) {
  struct Case {
    std::vector<std::string> texts;
    std::vector<int> hours;
    size_t scheduled;
    int stop;
  };
  // Texts and delays are paired up to the end of the shorter list: four texts with two delays give
  // two reminders. When nothing is scheduled the stop flag stays 0.
  for (const Case& c : {Case{{}, {1, 24}, 0, 0},                       // old ones cancelled, none new
                        Case{{"a", "b", "c", "d"}, {1, 24}, 2, 1},     // more texts than delays
                        Case{{"a", "b"}, {1, 24, 48}, 2, 1}}) {
    ReminderGame game;
    // A leftover that the start must clear in each case, the one that schedules nothing new
    // included.
    game.notifications->schedule({.identifier = 5, .delay = std::chrono::hours(2), .title = "old", .message = " old"});
    game.start(c.texts, c.hours);
    EXPECT_EQ(game.notifications->scheduled().size(), c.scheduled) << c.texts.size();
    for (const auto& n : game.notifications->scheduled()) EXPECT_NE(n.title, "old");
    EXPECT_EQ(Prefs::current().getInt("Stopnotification"), c.stop) << c.texts.size();
  }
}

TEST(Notifynow, TheStopFlagLeavesEarlierRemindersAlone) {
  ReminderGame game;
  game.notifications->schedule({.identifier = 5, .delay = std::chrono::hours(2), .title = "old", .message = " old"});
  // With the flag already 1 the start skips both of its steps: the old entry is not cancelled and
  // none of the nine texts is added.
  Prefs::current().setInt("Stopnotification", 1);
  game.start(nineTexts());
  ASSERT_EQ(game.notifications->scheduled().size(), 1u);
  EXPECT_EQ(game.notifications->scheduled()[0].title, "old");
}

TEST(Notifynow, ARefusedSendKeepsTheIndexAndLogsIt) {
  ReminderGame game;
  // A plain file where the folder should be: nothing can be written under it.
  std::ofstream(game.dataDir() / "blocked") << "x";
  auto blocked = std::make_unique<LocalNotifications>(game.dataDir() / "blocked" / "notifications.json");
  // Installing replaces the scheduler this pointer refers to, so it is moved to the new one first.
  game.notifications = blocked.get();
  LocalNotifications::install(std::move(blocked));
  game.start({"a", "b"}, {1, 24});
  // One refusal does not end the series: both sends are tried and each logs its own line.
  EXPECT_EQ(game.log.count("------- Notification manager exception"), 2);
  EXPECT_EQ(Prefs::current().getInt("Notificationtimerindex"), 0);
  // With nothing sent the flag stays 0, so it does not keep a later start from trying again.
  EXPECT_EQ(Prefs::current().getInt("Stopnotification"), 0);
}

}  // namespace
}  // namespace fp::test
