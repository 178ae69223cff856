#include <sys/stat.h>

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

// A named pipe in the file's place once hung the game at its first event; a link to /dev/zero
// was read until memory ran out. Neither is a file: left alone, with a line.
TEST(AnalyticsClientTest, OnlyARegularFileIsWrittenOrRead) {
  TempDir dir;
  const auto pipe = dir.path() / "pipe.jsonl";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  AnalyticsClient client(pipe);
  log::LogCapture log;
  client.logEvent("a");
  EXPECT_EQ(client.pendingEvents(), 1u);
  EXPECT_TRUE(log.contains("a named pipe, left alone")) << "one line";
  const auto zero = dir.path() / "zero.jsonl";
  std::filesystem::create_symlink("/dev/zero", zero);
  EXPECT_TRUE(AnalyticsClient::readEvents(zero).empty());
  EXPECT_TRUE(log.contains("not a regular file"));
}

// The file only grows; past its cap its events move to NAME.old and a new file starts.
TEST(AnalyticsClientTest, AFilePastItsCapStartsAgainBesideItsOldEvents) {
  TempDir dir;
  const auto file = dir.path() / "events.jsonl";
  {
    std::ofstream out(file);
    const std::string line = R"({"event": "old", "params": {}, "time": 1})";
    for (std::size_t n = 0; n <= AnalyticsClient::kMaxFileBytes / (line.size() + 1); ++n) out << line << '\n';
  }
  AnalyticsClient client(file);
  client.logEvent("new");
  const auto events = AnalyticsClient::readEvents(file);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "new");
  EXPECT_GT(std::filesystem::file_size(file.string() + ".old"), AnalyticsClient::kMaxFileBytes);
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
