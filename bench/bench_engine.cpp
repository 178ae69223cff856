// Frame costs of the engine core: many running tweens, many pending delayed calls.
#include <benchmark/benchmark.h>

#include "TestGame.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace {

struct Host : fp::Component {};

// One frame in which 10,000 position tweens advance (each on its own object).
void BM_FrameWith10kTweens(benchmark::State& state) {
  fp::log::setConsoleLevel(fp::log::Level::Warn);
  fp::test::TestGame game;
  std::vector<fp::GameObject*> objects;
  for (int i = 0; i < 10000; ++i) objects.push_back(&game.create("T" + std::to_string(i)));
  auto restart = [&] {
    for (auto* o : objects) {
      o->transform().setPosition({0, 0, 0});
      fp::TweenArgs a;
      a.x = 10;
      a.y = 5;
      a.time = 1000;  // never ends during the run
      a.easetype = fp::EaseType::easeOutExpo;
      fp::Tween::moveTo(*o, a);
    }
  };
  restart();
  for (auto _ : state) game.frames(1);
  state.counters["tweens"] = static_cast<double>(game.engine().tweens().size());
}
BENCHMARK(BM_FrameWith10kTweens)->Unit(benchmark::kMicrosecond);

// One frame while 10,000 delayed calls wait (none due): the cost of holding them.
void BM_FrameWith10kPendingCalls(benchmark::State& state) {
  fp::log::setConsoleLevel(fp::log::Level::Warn);
  fp::test::TestGame game;
  auto& host = game.create("H").addComponent<Host>();
  int ran = 0;
  for (int i = 0; i < 10000; ++i) host.invoke("Call" + std::to_string(i % 50), 1e6f + i, [&] { ++ran; });
  for (auto _ : state) game.frames(1);
  state.counters["pending"] = static_cast<double>(game.engine().scheduler().size());
  benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_FrameWith10kPendingCalls)->Unit(benchmark::kMicrosecond);

// Scheduling and running 10,000 delayed calls due in the same frame.
void BM_Run10kDueCalls(benchmark::State& state) {
  fp::log::setConsoleLevel(fp::log::Level::Warn);
  fp::test::TestGame game;
  auto& host = game.create("H").addComponent<Host>();
  int ran = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) host.invoke("CheckToOpen", 0.0f, [&] { ++ran; });
    game.frames(1);
  }
  benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_Run10kDueCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
