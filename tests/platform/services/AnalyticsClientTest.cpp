/*
 * Checks that analytics events reach a file as one JSON object per line and can be read back from
 * it. Each test points a client at a path in a temporary or per-test folder, logs events, and
 * parses the file with the static readEvents. The failure tests also capture the log, because a
 * failed write or a bad line shows up there and not as an error to the caller.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "TestGame.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AnalyticsClient.h"

namespace fp::test {
namespace {

TEST(AnalyticsClientTest, EventsAreAppendedAsJsonLinesInOrder) {
  TempDir dir;
  // The folder "sub" does not exist yet, so the client has to create it before its first write.
  const auto file = dir.path() / "sub" / "events.jsonl";
  AnalyticsClient client(file);
  client.logEvent("level_start", {{"level", 3}});
  // The quotes inside the value must be escaped in the file, or the line would not parse again.
  client.logEvent("button_click", {{"button", "Play \"now\""}});
  AnalyticsClient again(file);  // a later run appends
  again.logEvent("level_fail");
  const auto events = AnalyticsClient::readEvents(file);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["event"], "level_start");
  EXPECT_EQ(events[0]["params"]["level"], 3);
  EXPECT_EQ(events[1]["params"]["button"], "Play \"now\"");
  EXPECT_EQ(events[2]["event"], "level_fail");
  EXPECT_TRUE(events[2]["params"].is_object());
  EXPECT_GT(events[0]["time"].get<double>(), 1.5e9);
}

// A folder that cannot be written loses no event: they wait and go with the next write.
TEST(AnalyticsClientTest, UnwritableFileKeepsEventsUntilItCanBeWritten) {
  TempDir dir;
  const auto blocker = dir.path() / "blocked";
  // A plain file now holds the folder's name, so no events.jsonl can be created below it. The
  // temporary stream closes at the end of this statement.
  std::ofstream(blocker) << "a file where the folder should be";
  AnalyticsClient client(blocker / "events.jsonl");
  log::LogCapture log;
  client.logEvent("a");
  client.logEvent("b");
  EXPECT_EQ(client.pendingEvents(), 2u);
  EXPECT_TRUE(log.contains("cannot write"));
  std::filesystem::remove(blocker);
  client.logEvent("c");
  EXPECT_EQ(client.pendingEvents(), 0u);
  const auto events = AnalyticsClient::readEvents(blocker / "events.jsonl");
  // The third write carries the two waiting events ahead of its own, so the order stays a, b, c.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["event"], "a");
  EXPECT_EQ(events[2]["event"], "c");
}

TEST(AnalyticsClientTest, BrokenLinesAreSkippedWithALogLine) {
  TempDir dir;
  const auto file = dir.path() / "events.jsonl";
  std::ofstream(file) << "{\"event\":\"ok\",\"params\":{}}\nnot json\n[1,2]\n{\"event\":\"ok2\"}\n";
  log::LogCapture log;
  const auto events = AnalyticsClient::readEvents(file);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1]["event"], "ok2");
  EXPECT_TRUE(log.contains("line 2"));
  EXPECT_TRUE(log.contains("line 3"));
}

TEST(AnalyticsClientTest, ParametersThatAreNotAnObjectAreDroppedWithALogLine) {
  TempDir dir;
  AnalyticsClient client(dir.path() / "e.jsonl");
  log::LogCapture log;
  client.logEvent("x", nlohmann::json::array({1, 2}));
  EXPECT_TRUE(log.contains("not an object"));
  const auto events = AnalyticsClient::readEvents(dir.path() / "e.jsonl");
  // The event itself survives; just its parameters are replaced by an empty value.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0]["params"].empty());
}

// Without an installed client the events go beside the preference store, which follows the
// data folder of the run (here the test's own folder).
TEST(AnalyticsClientTest, CurrentClientWritesBesideThePreferenceStore) {
  TestGame game;
  AnalyticsClient::current().logEvent("level_complete", {{"level", 7}});
  const auto file = game.dataDir() / AnalyticsClient::kFileName;
  ASSERT_EQ(AnalyticsClient::current().file(), file);
  const auto events = AnalyticsClient::readEvents(file);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["params"]["level"], 7);
}

}  // namespace
}  // namespace fp::test
