#pragma once
// A fixed pool of worker threads running parallel-for tasks, shaped after Box2D's task hooks
// (enqueueTask / finishTask): a task is a function over a range of items, split into chunks
// that the workers and the thread that waits for it take in turn.
//
// Worker count includes the thread that enqueues: 1 means no threads are started and every
// task runs inline, in order. Each thread running a chunk has its own worker index in
// [0, workerCount), 0 being the thread that calls finish(); a task may use it to pick per-thread
// scratch data. Only one thread enqueues and finishes tasks (the one that owns the pool).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace fp {

class TaskSystem {
 public:
  using RangeFn = void(int begin, int end, std::uint32_t worker, void* context);
  struct Task;

  // `workers` is clamped to [1, kMaxWorkers].
  explicit TaskSystem(int workers);
  ~TaskSystem();
  TaskSystem(const TaskSystem&) = delete;
  TaskSystem& operator=(const TaskSystem&) = delete;

  static constexpr int kMaxWorkers = 16;
  // The machine's default: one less than the cores this process may run on, at most 4, at
  // least 1 (so two cores step serially and leave the other to the renderer).
  static int defaultWorkerCount();

  int workerCount() const { return workerCount_; }
  // While serial, every task runs inline on the thread that enqueues it (set between tasks,
  // from that thread).
  void setSerial(bool serial) { serial_ = serial; }

  // Starts `fn` over [0, itemCount) in chunks of at least `minRange` items. Returns null when
  // it already ran inline (one worker, or too little work to split); then there is nothing to
  // finish.
  Task* enqueue(RangeFn* fn, int itemCount, int minRange, void* context);
  // Helps with the task's remaining chunks and returns once all of them have run.
  void finish(Task* task);

 private:
  void workerLoop(std::uint32_t index);
  bool runOneChunk(std::uint32_t worker);

  int workerCount_;
  std::vector<std::thread> threads_;
  std::vector<std::unique_ptr<Task>> tasks_;  // reused: enqueue allocates nothing once warm
  std::vector<Task*> free_;
  std::vector<Task*> open_;  // tasks with chunks nobody has taken yet
  std::mutex mutex_;
  std::condition_variable wake_;
  std::atomic<int> openCount_{0};
  bool stopping_ = false;
  bool serial_ = false;
};

}  // namespace fp
