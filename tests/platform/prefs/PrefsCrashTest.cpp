// A set that has returned survives the process being killed at any moment after it.
#include "platform/prefs/Prefs.h"

#include "TempDir.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fp {
namespace {

constexpr int kMaxSets = 100000;  // the child's bound should the parent never kill it

// Child: sets k<i> = i and acknowledges i on the pipe once the set has returned.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& dir, int ackFd) {
  auto prefs = Prefs::open(dir);
  if (prefs->memoryOnly()) _exit(3);
  for (int i = 0; i < kMaxSets; ++i) {
    prefs->setInt("k" + std::to_string(i), i);
    if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
  }
  _exit(0);
}

// Runs `writer` in a child that acknowledges each step on a pipe once it has returned, waits for
// the acknowledgement of step `waitFor`, kills the child with SIGKILL somewhere in a later step
// and sets `last` to the last step acknowledged (those still in the pipe were sent after their
// step returned: they count). Callers check HasFatalFailure() after it.
void killAfterAcks(const std::filesystem::path& dir, void (*writer)(const std::filesystem::path&, int), int waitFor,
                   std::mt19937& rng, int& last) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    writer(dir, fds[1]);
    _exit(0);
  }
  close(fds[1]);
  last = -1;
  int acked = 0;
  while (last < waitFor && read(fds[0], &acked, sizeof acked) == sizeof acked) last = acked;
  // Land the kill anywhere in the next step, not just right after an acknowledgement.
  usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  while (read(fds[0], &acked, sizeof acked) == sizeof acked) last = acked;
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
}

TEST(PrefsCrash, EveryAcknowledgedSetSurvivesSigkill) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    test::TempDir dir;
    const int killAfter = std::uniform_int_distribution<int>(40, 300)(rng);
    int last = -1;
    killAfterAcks(dir.path(), writeUntilKilled, killAfter - 1, rng, last);
    if (HasFatalFailure()) return;
    ASSERT_GE(last + 1, killAfter);

    log::LogCapture capture;
    auto prefs = Prefs::open(dir.path());
    EXPECT_FALSE(capture.contains("damaged"));
    for (int i = 0; i <= last; ++i)
      ASSERT_EQ(prefs->getInt("k" + std::to_string(i), -1), i)
          << "of " << last + 1 << " acknowledged";
  }
}

// Child: round i sets a, b and c to i in one batch, acknowledging once the batch has ended.
[[noreturn]] void batchUntilKilled(const std::filesystem::path& dir, int ackFd) {
  auto prefs = Prefs::open(dir);
  if (prefs->memoryOnly()) _exit(3);
  for (int i = 1; i < kMaxSets; ++i) {
    {
      Prefs::Batch batch(*prefs);
      prefs->setInt("a", i);
      prefs->setInt("b", i);
      prefs->setInt("c", i);
    }
    if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
  }
  _exit(0);
}

// The sets of one batch survive a kill all together or not at all.
TEST(PrefsCrash, ABatchSurvivesWholeOrNotAtAll) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    test::TempDir dir;
    const int killAfter = std::uniform_int_distribution<int>(20, 150)(rng);
    int last = -1;
    killAfterAcks(dir.path(), batchUntilKilled, killAfter, rng, last);
    if (HasFatalFailure()) return;

    auto prefs = Prefs::open(dir.path());
    const int a = prefs->getInt("a", -1);
    EXPECT_GE(a, last);
    EXPECT_EQ(prefs->getInt("b", -1), a);
    EXPECT_EQ(prefs->getInt("c", -1), a);
  }
}

}  // namespace
}  // namespace fp
