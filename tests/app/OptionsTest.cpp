// The command line read into Options: each kind of value, and each way a command line is refused
// with the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace fp::app {
namespace {

// Runs the parser as main would: args is taken by value, so putting a program name in front leaves
// the caller's list alone. The argv pointers aim into the strings of args and die with it on
// return, so the Options handed back must own its text. Unlike main's argv there is no null
// pointer at the end; only the count marks it.
std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "frostpin");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return Options::parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(Options, ReadsEachKindOfValue) {
  std::string error;
  // The seed is 2^64 - 1, the largest 64-bit unsigned value, which a signed or narrower read could
  // not hold.
  auto o = parse({"--headless", "--no-render", "--fast", "--state", "--level", "7", "--frames", "90", "--seconds",
                  "2.5", "--seed", "18446744073709551615", "--workers", "3", "--window", "300x400", "--data-dir",
                  "/tmp/d", "--record", "run.json", "--do", "wait 1", "--do", "tap 1 2", "--online",
                  "--config-base", "http://127.0.0.1:9/"},
                 error);
  // Stops the test here on a refusal, since the lines below dereference o.
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless && o->noRender && o->fast && o->state && o->online);
  EXPECT_FALSE(o->bare || o->help || o->offline);
  EXPECT_EQ(o->level, 7);
  EXPECT_EQ(o->frames, 90);
  // 2.5 has an exact binary form, so plain equality holds for the float.
  EXPECT_EQ(o->seconds, 2.5f);
  EXPECT_EQ(o->seed, 18446744073709551615u);
  EXPECT_EQ(o->workers, 3);
  EXPECT_EQ(o->windowWidth, 300);
  EXPECT_EQ(o->windowHeight, 400);
  EXPECT_EQ(o->dataDir, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(o->record, std::filesystem::path("run.json"));
  // The two --do values join in the order given, with a bare ';' between them.
  EXPECT_EQ(o->script, "wait 1;tap 1 2");
  EXPECT_EQ(o->configBase, "http://127.0.0.1:9/");

  // With no arguments only the program name is passed, and that alone sets bare.
  auto bare = parse({}, error);
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->bare);
  auto solve = parse({"--solve", "4", "--budget", "10"}, error);
  ASSERT_TRUE(solve) << error;
  EXPECT_EQ(solve->solve, 4);
  EXPECT_EQ(solve->budget, 10.0f);
}

TEST(Options, RefusesWithTheReason) {
  struct Case {
    // Must hold at least one argument, as args[0] labels a failure.
    std::vector<std::string> args;
    std::string error;
  };
  // Several rows sit just past a limit: 17 workers of 16, level 38 of 37. The long folder is
  // quoted as its first 40 characters, "/tmp/" plus 35 letters, then "...".
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus' (see --help)"},
      {{"--level"}, "--level needs a value"},
      {{"--level", "-1"}, "--level: '-1' is not a whole number of 0 or more"},
      {{"--frames", "many"}, "--frames: 'many' is not a whole number of 0 or more"},
      {{"--seconds", "-1"}, "--seconds: '-1' is not a number of seconds"},
      {{"--seed", "12x"}, "--seed: '12x' is not a whole number of 0 or more"},
      {{"--workers", "17"}, "--workers: '17' is not a whole number from 1 to 16"},
      {{"--window", "3x"}, "--window: '3x' is not WIDTHxHEIGHT"},
      {{"--window", "20000x400"}, "--window: '20000x400' is not WIDTHxHEIGHT"},
      {{"--scene", "../Menu"}, "--scene: '../Menu' is not a scene name (letters, digits, '-' and '_', at most 100)"},
      {{"--data-dir", "/tmp/" + std::string(300, 'd')}, "--data-dir: '/tmp/" + std::string(35, 'd') + "...' holds a name of 300 characters, more than 255"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--replay", ""}, "--replay needs a file"},
      {{"--no-render"}, "--no-render goes with --headless"},
      {{"--solve", "3", "--level", "3"}, "--solve N plays level N itself; it takes no --level, --scene, --do, --record or --replay"},
      {{"--solve", "38"}, "--solve: there is no level 38 (levels 1 to 37)"},
      {{"--budget", "5"}, "--budget goes with --solve"},
      {{"--replay", "r.json", "--seed", "1"}, "--replay FILE holds the seed, the start and the inputs; it takes no --level, --scene, --do, --seed or --record"},
      {{"--offline", "--online"}, "give either --offline or --online"},
      {{"--level", "2", "--scene", "Menu"}, "--level opens \"InGame\"; give either --level or --scene"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by the previous row cannot pass for this one.
    std::string error;
    EXPECT_FALSE(parse(c.args, error)) << c.args[0];
    EXPECT_EQ(error, c.error) << c.args[0];
  }
}

}  // namespace
}  // namespace fp::app
