#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/jobs/TaskSystem.h"

namespace fp {
namespace {

// Counts the visits of every item and checks that no worker index runs twice at once.
struct Visits {
  explicit Visits(int items, int workers) : count(items), busy(workers) {}
  std::vector<std::atomic<int>> count;
  std::vector<std::atomic<bool>> busy;
  std::atomic<int> badWorker{0}, overlapping{0};

  static void run(int begin, int end, std::uint32_t worker, void* context) {
    auto& v = *static_cast<Visits*>(context);
    if (worker >= v.busy.size()) {
      ++v.badWorker;
      return;
    }
    if (v.busy[worker].exchange(true)) ++v.overlapping;
    for (int i = begin; i < end; ++i) ++v.count[i];
    std::this_thread::yield();  // give the others a chance to run beside it
    v.busy[worker] = false;
  }
};

struct ForCase {
  int workers, items, minRange;
};

class ParallelFor : public ::testing::TestWithParam<ForCase> {};

TEST_P(ParallelFor, RunsEveryItemOnceOnDistinctWorkerIndices) {
  const ForCase c = GetParam();
  TaskSystem tasks(c.workers);
  ASSERT_EQ(tasks.workerCount(), c.workers);
  for (int round = 0; round < 20; ++round) {  // the pool's tasks are reused
    Visits v(c.items, c.workers);
    TaskSystem::Task* t = tasks.enqueue(&Visits::run, c.items, c.minRange, &v);
    if (c.workers == 1) { EXPECT_EQ(t, nullptr); }  // ran inline, there is nothing to finish
    tasks.finish(t);
    for (int i = 0; i < c.items; ++i) ASSERT_EQ(v.count[i], 1) << "item " << i << ", round " << round;
    EXPECT_EQ(v.badWorker, 0);
    EXPECT_EQ(v.overlapping, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ParallelFor,
                         ::testing::Values(ForCase{1, 100, 8}, ForCase{2, 1, 1}, ForCase{2, 1000, 16},
                                           ForCase{4, 10, 3}, ForCase{4, 5, 100}, ForCase{4, 5000, 64}),
                         [](const auto& info) {
                           const ForCase c = info.param;
                           return std::to_string(c.workers) + "workers_" + std::to_string(c.items) + "items_min" +
                                  std::to_string(c.minRange);
                         });

// Box2D's solver enqueues one main task and helpers that spin until the main one is done, then
// finishes them in that order: that must end, however few threads there are.
TEST(TaskSystem, HelpersWaitingForAnEarlierTaskDoNotHangThePool) {
  for (int workers : {2, 3, 4}) {
    SCOPED_TRACE(workers);
    TaskSystem tasks(workers);
    struct Stage {
      std::atomic<bool> done{false};
      std::atomic<int> helped{0};
    } stage;
    auto main = [](int, int, std::uint32_t, void* ctx) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      static_cast<Stage*>(ctx)->done = true;
    };
    auto helper = [](int, int, std::uint32_t, void* ctx) {
      auto& s = *static_cast<Stage*>(ctx);
      while (!s.done) std::this_thread::yield();
      ++s.helped;
    };
    std::vector<TaskSystem::Task*> started{tasks.enqueue(main, 1, 1, &stage)};
    for (int i = 1; i < workers; ++i) started.push_back(tasks.enqueue(helper, 1, 1, &stage));
    for (TaskSystem::Task* t : started) tasks.finish(t);
    EXPECT_TRUE(stage.done);
    EXPECT_EQ(stage.helped, workers - 1);
  }
}

TEST(TaskSystem, WorkerCountsAreClampedAndTheDefaultLeavesACoreFree) {
  EXPECT_EQ(TaskSystem(0).workerCount(), 1);
  EXPECT_EQ(TaskSystem(99).workerCount(), TaskSystem::kMaxWorkers);
  const int d = TaskSystem::defaultWorkerCount();
  EXPECT_GE(d, 1);
  EXPECT_LE(d, 4);
}

}  // namespace
}  // namespace fp
