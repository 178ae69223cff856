// The hint table's answers and its file: a world the solver stood in gives its hint with the
// solver's wait from there; a line still on the table waits for one; a line off it gets none.
#include <gtest/gtest.h>

#include <memory>

#include "core/GameData.h"
#include "core/PrefKeys.h"
#include "flow/HintButton.h"
#include "flow/HintTable.h"
#include "platform/prefs/Prefs.h"

namespace fp {
namespace {

constexpr std::uint64_t kStart = 0x1111, kLate = 0x2222, kAfterA = 0x3333, kElsewhere = 0x9999;

// Two lines: A then B, and A taken later from the same start.
HintTable twoLines() {
  HintTable t;
  t.level = 7;
  t.entries.push_back({{}, "press L/A", "L/A", 1.0, {{0.5, kStart}, {1.0, kStart}}});
  t.entries.push_back({{}, "press L/A", "L/A", 2.5, {{1.5, kLate}, {2.5, 0x5555}}});
  t.entries.push_back({{"L/A"}, "drag L/B 400 900", "L/B", 3.0, {{1.5, kAfterA}, {2.0, 0x4444}}});
  return t;
}

TEST(HintTable, AnswersByTheWorldAndTheActionsTaken) {
  const HintTable t = twoLines();
  struct Case {
    std::vector<std::string> taken;
    std::uint64_t digest;
    HintTable::Answer answer;
    std::string target;
    double after;
  } cases[] = {
      // The same world at two moments of a line: the later one, the shorter wait.
      {{}, kStart, HintTable::Answer::hint, "L/A", 0.0},
      {{}, kLate, HintTable::Answer::hint, "L/A", 1.0},
      {{"L/A"}, kAfterA, HintTable::Answer::hint, "L/B", 1.5},
      // A press that changed nothing (a spent pin) leaves a world the solver knows.
      {{"L/A", "L/A"}, kAfterA, HintTable::Answer::hint, "L/B", 1.5},
      // On a line of the table, between two of its worlds: wait for one.
      {{}, kElsewhere, HintTable::Answer::watch, "", 0},
      // A whole line: nothing more to act on.
      {{"L/A", "L/B"}, kElsewhere, HintTable::Answer::lineDone, "", 0},
      // Off every line.
      {{"L/B"}, kElsewhere, HintTable::Answer::noWin, "", 0},
      {{"L/A", "L/B", "L/A"}, kElsewhere, HintTable::Answer::noWin, "", 0},
  };
  for (const Case& c : cases) {
    const auto got = t.lookup(c.taken, c.digest);
    EXPECT_EQ(got.answer, c.answer) << ::testing::PrintToString(c.taken) << " " << c.digest;
    if (c.answer != HintTable::Answer::hint) continue;
    EXPECT_EQ(got.hint.target, c.target);
    EXPECT_DOUBLE_EQ(got.hint.after, c.after);
  }
  EXPECT_EQ(t.lookup({"L/A"}, kAfterA).hint.step, "drag L/B 400 900");
  EXPECT_EQ(HintTable{}.lookup({}, kStart).answer, HintTable::Answer::noWin);
}

TEST(HintTable, ItsFileReadsBackAsWritten) {
  const HintTable t = twoLines();
  std::string why;
  const auto back = HintTable::parse(t.toText(), why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->level, 7);
  ASSERT_EQ(back->entries.size(), t.entries.size());
  for (size_t i = 0; i < t.entries.size(); ++i) {
    EXPECT_EQ(back->entries[i].taken, t.entries[i].taken);
    EXPECT_EQ(back->entries[i].next, t.entries[i].next);
    EXPECT_EQ(back->entries[i].at, t.entries[i].at);
    ASSERT_EQ(back->entries[i].worlds.size(), t.entries[i].worlds.size());
    EXPECT_EQ(back->entries[i].worlds.back().digest, t.entries[i].worlds.back().digest);
  }
  // Digests above 2^53 survive (they are written as hex, not as JSON numbers).
  HintTable big = t;
  big.entries[0].worlds[0].digest = 0xfedcba9876543211ull;
  EXPECT_EQ(HintTable::parse(big.toText(), why)->entries[0].worlds[0].digest, 0xfedcba9876543211ull);
  EXPECT_EQ(HintTable::fileOf(3), "prefabs/levels/Level03.hints.json");
}

TEST(HintTable, ABrokenFileSaysWhatIsWrong) {
  const std::string entry = R"({"taken": [], "next": "press L/A", "target": "L/A", "at": 1, "worlds": [[1, "0000000000001111"]]})";
  auto table = [](const std::string& entries, const std::string& version = "1") {
    return R"({"frostpin": "hints", "version": )" + version + R"(, "level": 2, "entries": [)" + entries + "]}";
  };
  struct Case {
    std::string text;
    std::string says;
  } cases[] = {
      {"", "not a hint table"},
      {R"({"frostpin": "recording", "version": 1})", "not a hint table"},
      {table(entry, "2"), "version 2"},
      {R"({"frostpin": "hints", "version": 1, "level": "two", "entries": []})", "level"},
      {table("3"), "entry 1: not an object"},
      {table(entry + R"(, {"taken": [4], "next": "press L/A", "target": "L/A", "at": 1, "worlds": [[1, "0000000000001111"]]})"),
       "entry 2: a \"taken\" path"},
      {table(R"({"taken": [], "next": "press L/B", "target": "L/A", "at": 1, "worlds": [[1, "0000000000001111"]]})"),
       "does not act on"},
      {table(R"({"taken": [], "next": "press L/A", "target": "L/A", "at": 1, "worlds": []})"), "no \"worlds\""},
      {table(R"({"taken": [], "next": "press L/A", "target": "L/A", "at": 1, "worlds": [[1, "11"]]})"), "16 hex digits"},
      {table(R"({"taken": [], "next": "press L/A", "target": "L/A", "worlds": [[1, "0000000000001111"]]})"), "no \"at\""},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(HintTable::parse(c.text, why)) << c.text;
    EXPECT_NE(why.find(c.says), std::string::npos) << "'" << why << "' for " << c.text;
  }
  std::string why;
  EXPECT_TRUE(HintTable::parse(table(entry), why)) << why;
}

class HintStore : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::install(std::make_unique<Prefs>()); }
  void TearDown() override { Prefs::reset(); }
};

TEST_F(HintStore, CoinsAreSpentOnlyWhenTheTotalCoversThem) {
  GameData::SetTotalMoney(120);
  EXPECT_TRUE(GameData::SpendCoins(50));
  EXPECT_TRUE(GameData::SpendCoins(70));
  EXPECT_EQ(GameData::GetTotalMoney(), 0);
  EXPECT_FALSE(GameData::SpendCoins(1));
  EXPECT_FALSE(GameData::SpendCoins(-5));  // never a way to add coins
  EXPECT_EQ(GameData::GetTotalMoney(), 0);
}

TEST_F(HintStore, ADamagedCountReadsAsNone) {
  EXPECT_EQ(HintButton::bought(), 0);
  Prefs::current().setString(prefkeys::hintsBought, "lots");
  Prefs::current().setInt(prefkeys::hintCredits, -3);
  EXPECT_EQ(HintButton::bought(), 0);
  EXPECT_EQ(HintButton::credits(), 0);
  Prefs::current().setInt(prefkeys::hintCredits, 2);
  EXPECT_EQ(HintButton::credits(), 2);
}

}  // namespace
}  // namespace fp
