#include "platform/jobs/TaskSystem.h"
#include "platform/jobs/Threads.h"

#include <algorithm>
#include <chrono>

#if defined(__linux__)
#include <sched.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace fp {
namespace {

// How long an idle worker keeps looking for work before it sleeps: the tasks of one physics
// step come microseconds apart, so waking a sleeping thread for each would cost more than them.
constexpr auto kSpinBeforeSleep = std::chrono::microseconds(200);

void pause() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

}  // namespace

struct TaskSystem::Task {
  RangeFn* fn = nullptr;
  void* context = nullptr;
  int itemCount = 0;
  int chunkSize = 0;
  int chunkCount = 0;
  int nextChunk = 0;  // under the pool's mutex
  std::atomic<int> doneChunks{0};
};

int TaskSystem::defaultWorkerCount() {
  if (!threadsAvailable()) return 1;
  int cores = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__)
  // The cores we may run on (taskset), not the cores the machine has.
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof(set), &set) == 0) cores = CPU_COUNT(&set);
#endif
  return std::clamp(cores - 1, 1, 4);
}

TaskSystem::TaskSystem(int workers)
    : workerCount_(threadsAvailable() ? std::clamp(workers, 1, kMaxWorkers) : 1) {
  threads_.reserve(workerCount_ - 1);
  for (int i = 1; i < workerCount_; ++i)
    threads_.emplace_back([this, i] { workerLoop(static_cast<std::uint32_t>(i)); });
}

TaskSystem::~TaskSystem() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

TaskSystem::Task* TaskSystem::enqueue(RangeFn* fn, int itemCount, int minRange, void* context) {
  if (itemCount <= 0) return nullptr;
  if (workerCount_ == 1) {
    fn(0, itemCount, 0, context);
    return nullptr;
  }
  const int range = std::max(minRange, 1);
  const int chunks = std::clamp((itemCount + range - 1) / range, 1, 4 * workerCount_);
  Task* t;
  {
    std::lock_guard lock(mutex_);
    if (free_.empty()) {
      tasks_.push_back(std::make_unique<Task>());
      free_.push_back(tasks_.back().get());
    }
    t = free_.back();
    free_.pop_back();
    t->fn = fn;
    t->context = context;
    t->itemCount = itemCount;
    t->chunkCount = chunks;
    t->chunkSize = (itemCount + chunks - 1) / chunks;
    t->nextChunk = 0;
    t->doneChunks.store(0, std::memory_order_relaxed);
    open_.push_back(t);
    openCount_.fetch_add(1, std::memory_order_release);
  }
  wake_.notify_all();
  return t;
}

// Takes the next chunk of the oldest open task and runs it. The oldest first matters: Box2D's
// solver enqueues its main task before the helpers that wait for it.
bool TaskSystem::runOneChunk(std::uint32_t worker) {
  Task* t = nullptr;
  int chunk = 0;
  {
    std::lock_guard lock(mutex_);
    if (open_.empty()) return false;
    t = open_.front();
    chunk = t->nextChunk++;
    if (t->nextChunk == t->chunkCount) {
      open_.erase(open_.begin());
      openCount_.fetch_sub(1, std::memory_order_relaxed);
    }
  }
  const int begin = chunk * t->chunkSize;
  const int end = std::min(begin + t->chunkSize, t->itemCount);
  if (begin < end) t->fn(begin, end, worker, t->context);
  t->doneChunks.fetch_add(1, std::memory_order_acq_rel);
  return true;
}

void TaskSystem::finish(Task* task) {
  if (!task) return;
  // While its chunks run elsewhere, this thread helps with whatever is open.
  for (int idle = 0; task->doneChunks.load(std::memory_order_acquire) != task->chunkCount;) {
    if (openCount_.load(std::memory_order_acquire) > 0 && runOneChunk(0)) {
      idle = 0;
      continue;
    }
    // A short wait spins; a long one lets a thread that was put aside by the system run.
    if (++idle < 64)
      pause();
    else
      std::this_thread::yield();
  }
  std::lock_guard lock(mutex_);
  free_.push_back(task);
}

void TaskSystem::workerLoop(std::uint32_t index) {
  for (;;) {
    if (runOneChunk(index)) continue;
    const auto until = std::chrono::steady_clock::now() + kSpinBeforeSleep;
    bool found = false;
    while (std::chrono::steady_clock::now() < until) {
      if (openCount_.load(std::memory_order_acquire) > 0) {
        found = true;
        break;
      }
      std::this_thread::yield();
    }
    if (found) continue;
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return stopping_ || !open_.empty(); });
    if (stopping_) return;
  }
}

}  // namespace fp
