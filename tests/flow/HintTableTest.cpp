// The hint table's answers and its file: a world the solver stood in gives its hint with the
// solver's wait from there; else the player's actions, each in the slot of the solver's, give the
// line's next one at its moment; a line still on the table waits for one; a line off it gets none.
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

// Two lines: A at 1.0 then B at 3.0, and A taken at 2.5 then B at 4.0.
HintTable twoLines() {
  HintTable t;
  t.level = 7;
  t.entries.push_back({{}, "press L/A", "L/A", 1.0, {{0.5, kStart}, {1.0, kStart}}, {}});
  t.entries.push_back({{}, "press L/A", "L/A", 2.5, {{1.5, kLate}, {2.5, 0x5555}}, {}});
  t.entries.push_back({{"L/A"}, "drag L/B 400 900", "L/B", 3.0, {{1.5, kAfterA}, {2.0, 0x4444}}, {1.0}});
  t.entries.push_back({{"L/A"}, "press L/B", "L/B", 4.0, {{3.0, 0x6666}}, {2.5}});
  return t;
}

TEST(HintTable, AnswersByTheWorldAndTheActionsTaken) {
  const HintTable t = twoLines();
  struct Case {
    std::vector<std::string> taken;
    std::vector<double> takenAt;
    double now;
    std::uint64_t digest;
    HintTable::Answer answer;
    std::string target;
    double after;
  } cases[] = {
      // The same world at two moments of a line: the later one, the shorter wait.
      {{}, {}, 0.2, kStart, HintTable::Answer::hint, "L/A", 0.0},
      {{}, {}, 0.2, kLate, HintTable::Answer::hint, "L/A", 1.0},
      {{"L/A"}, {1.0}, 1.5, kAfterA, HintTable::Answer::hint, "L/B", 1.5},
      // A press that changed nothing (a spent pin) leaves a world the solver knows.
      {{"L/A", "L/A"}, {1.0, 1.2}, 1.5, kAfterA, HintTable::Answer::hint, "L/B", 1.5},
      // No world known: the line. Before the level's first action, the next moment of it.
      {{}, {}, 0.2, kElsewhere, HintTable::Answer::hint, "L/A", 0.8},
      {{}, {}, 1.7, kElsewhere, HintTable::Answer::hint, "L/A", 0.8},
      {{}, {}, 2.5, kElsewhere, HintTable::Answer::hint, "L/A", 0.0},
      // A taken within the slot of the solver's, either side (three frames); the line it is on.
      {{"L/A"}, {0.95}, 1.8, kElsewhere, HintTable::Answer::hint, "L/B", 1.2},
      {{"L/A"}, {1.05}, 1.8, kElsewhere, HintTable::Answer::hint, "L/B", 1.2},
      {{"L/A"}, {2.46}, 2.9, kElsewhere, HintTable::Answer::hint, "L/B", 1.1},
      {{"L/A"}, {2.54}, 3.5, kElsewhere, HintTable::Answer::hint, "L/B", 0.5},
      // A taken outside every slot (0.1 s late loses some levels), or a moment the line has
      // passed: wait for a world.
      {{"L/A"}, {1.1}, 1.8, kElsewhere, HintTable::Answer::watch, "", 0},
      {{"L/A"}, {0.9}, 1.8, kElsewhere, HintTable::Answer::watch, "", 0},
      {{"L/A"}, {1.8}, 2.0, kElsewhere, HintTable::Answer::watch, "", 0},
      {{"L/A"}, {1.0}, 3.2, kElsewhere, HintTable::Answer::watch, "", 0},
      {{}, {}, 2.6, kElsewhere, HintTable::Answer::watch, "", 0},
      // A whole line: nothing more to act on.
      {{"L/A", "L/B"}, {1.0, 3.0}, 3.5, kElsewhere, HintTable::Answer::lineDone, "", 0},
      // Off every line.
      {{"L/B"}, {1.0}, 1.5, kElsewhere, HintTable::Answer::noWin, "", 0},
      {{"L/A", "L/B", "L/A"}, {1.0, 3.0, 3.5}, 4.0, kElsewhere, HintTable::Answer::noWin, "", 0},
  };
  for (const Case& c : cases) {
    const auto got = t.lookup(c.taken, c.takenAt, c.now, c.digest);
    EXPECT_EQ(got.answer, c.answer) << ::testing::PrintToString(c.taken) << " at " << ::testing::PrintToString(c.takenAt)
                                    << ", now " << c.now << ", " << c.digest;
    if (c.answer != HintTable::Answer::hint) continue;
    EXPECT_EQ(got.hint.target, c.target);
    EXPECT_NEAR(got.hint.after, c.after, 1e-9) << ::testing::PrintToString(c.takenAt) << ", now " << c.now;
  }
  EXPECT_EQ(t.lookup({"L/A"}, {1.0}, 1.5, kAfterA).hint.step, "drag L/B 400 900");
  EXPECT_EQ(t.lookup({"L/A"}, {2.5}, 3.0, kElsewhere).hint.step, "press L/B");
  EXPECT_EQ(HintTable{}.lookup({}, {}, 0, kStart).answer, HintTable::Answer::noWin);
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
    EXPECT_EQ(back->entries[i].takenAt, t.entries[i].takenAt);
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
  const std::string entry = R"({"taken": [], "takenAt": [], "next": "press L/A", "target": "L/A", "at": 1, "worlds": [[1, "0000000000001111"]]})";
  auto table = [](const std::string& entries, const std::string& version = "2") {
    return R"({"frostpin": "hints", "version": )" + version + R"(, "level": 2, "entries": [)" + entries + "]}";
  };
  struct Case {
    std::string text;
    std::string says;
  } cases[] = {
      {"", "not a hint table"},
      {R"({"frostpin": "recording", "version": 1})", "not a hint table"},
      {table(entry, "1"), "version 1"},
      {R"({"frostpin": "hints", "version": 2, "level": "two", "entries": []})", "level"},
      {table("3"), "entry 1: not an object"},
      {table(R"({"taken": ["L/A"], "takenAt": [], "next": "press L/B", "target": "L/B", "at": 2, "worlds": [[2, "0000000000001111"]]})"),
       "one time for each"},
      {table(R"({"taken": ["L/A"], "takenAt": ["soon"], "next": "press L/B", "target": "L/B", "at": 2, "worlds": [[2, "0000000000001111"]]})"),
       "not a number"},
      {table(entry + R"(, {"taken": [4], "takenAt": [1], "next": "press L/A", "target": "L/A", "at": 1, "worlds": [[1, "0000000000001111"]]})"),
       "entry 2: a \"taken\" path"},
      {table(R"({"taken": [], "takenAt": [], "next": "press L/B", "target": "L/A", "at": 1, "worlds": [[1, "0000000000001111"]]})"),
       "does not act on"},
      {table(R"({"taken": [], "takenAt": [], "next": "press L/A", "target": "L/A", "at": 1, "worlds": []})"), "no \"worlds\""},
      {table(R"({"taken": [], "takenAt": [], "next": "press L/A", "target": "L/A", "at": 1, "worlds": [[1, "11"]]})"), "16 hex digits"},
      {table(R"({"taken": [], "takenAt": [], "next": "press L/A", "target": "L/A", "worlds": [[1, "0000000000001111"]]})"), "no \"at\""},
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
