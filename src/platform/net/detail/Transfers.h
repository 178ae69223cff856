#pragma once
// The worker thread that runs every transfer through one libcurl multi handle. Started on the
// first job, stopped when the process ends.

#include <memory>

namespace fp::net::detail {

struct Job;

class Transfers {
 public:
  static Transfers& get();
  // Queues a job; the worker picks it up at once.
  void start(std::shared_ptr<Job> job);
  // Wakes the worker so that it sees cancelled jobs.
  void wake();

  ~Transfers();

 private:
  Transfers();
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace fp::net::detail
