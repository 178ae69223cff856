/*
 * Reads and writes a level's hints as JSON text and finds the next action for a running level.
 * Tables enter through parse, which takes the text whole or refuses it with a reason, and leave
 * through toText. The lookup tries the level's digest against the entries' worlds first, then the
 * player's actions with their times. When neither gives a hint, it compares the action paths alone
 * to tell a finished line, one worth waiting on and one with no known win.
 */
#include "flow/HintTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

namespace fp {
namespace {

// Written by toText and demanded exactly by parse, so raising it makes tables of the old number
// unreadable.
constexpr int kVersion = 2;

// The size test keeps std::equal inside `line`; an empty `taken` starts every line.
bool startsLine(const std::vector<std::string>& taken, const std::vector<std::string>& line) {
  return taken.size() <= line.size() && std::equal(taken.begin(), taken.end(), line.begin());
}

// Sixteen digits fill 64 bits exactly, so stoull can neither overflow nor meet a bad character.
std::optional<std::uint64_t> hex(const std::string& s) {
  if (s.size() != 16 || s.find_first_not_of("0123456789abcdef") != std::string::npos) return std::nullopt;
  return std::stoull(s, nullptr, 16);
}

// How far the player's times lie from the entry's, at most; nothing when they are not its line.
std::optional<double> lineOff(const HintEntry& e, const std::vector<std::string>& taken, const std::vector<double>& takenAt) {
  // Equal sizes are needed before the loop indexes both time lists; with nothing taken yet the
  // result is 0, a perfect match.
  if (e.taken != taken || takenAt.size() != taken.size() || e.takenAt.size() != taken.size()) return std::nullopt;
  double off = 0;
  for (size_t i = 0; i < taken.size(); ++i) off = std::max(off, std::abs(takenAt[i] - e.takenAt[i]));
  // A thousandth for the table's rounding of times.
  if (off > HintTable::kSlot + 0.001) return std::nullopt;
  return off;
}

// Rounded to milliseconds and never negative: from 3.0 to 4.23456 gives 1.235, and a moment
// already past gives 0.
double wait(double from, double to) { return std::max(0.0, std::round((to - from) * 1000) / 1000); }

}  // namespace

HintTable::Lookup HintTable::lookup(const std::vector<std::string>& taken, const std::vector<double>& takenAt, double now,
                                    std::uint64_t digest) const {
  Lookup out;
  bool found = false;
  for (const HintEntry& e : entries)
    for (const HintEntry::World& w : e.worlds) {
      if (w.digest != digest) continue;
      const double after = wait(w.at, e.at);
      // Several worlds can share the digest; the soonest action wins, and on a tie the earlier
      // entry stays.
      if (!found || after < out.hint.after) out.hint = {e.next, e.target, after};
      found = true;
    }
  if (found) {
    out.answer = Answer::hint;
    return out;
  }
  // Half a frame for a level checked at a frame's end.
  double bestOff = 0;
  for (const HintEntry& e : entries) {
    const auto off = lineOff(e, taken, takenAt);
    // With e.at at 5.0, a level at 5.005 s still gets the hint with a wait of 0, while one at 5.01
    // s is too late for it.
    if (!off || now > e.at + 0.5 / 60) continue;
    const double after = wait(now, e.at);
    // The closest timing wins, and the shorter wait only breaks an exact tie.
    if (found && (*off > bestOff || (*off == bestOff && after >= out.hint.after))) continue;
    out.hint = {e.next, e.target, after};
    bestOff = *off;
    found = true;
  }
  if (found) {
    out.answer = Answer::hint;
    out.byLine = true;
    return out;
  }
  // Times no longer count here. With entries [] then A, and [A] then B, a player who did A, B has
  // finished the line; one who did only A is told to watch, since the second entry goes on from
  // there.
  std::vector<std::string> line;
  bool begins = false, whole = false;
  for (const HintEntry& e : entries) {
    line = e.taken;
    line.push_back(e.target);
    if (!startsLine(taken, line)) continue;
    if (taken.size() < line.size()) begins = true;
    else whole = true;
  }
  // A whole line is one no entry goes on from.
  if (whole && !std::any_of(entries.begin(), entries.end(), [&](const HintEntry& e) { return e.taken == taken; }))
    out.answer = Answer::lineDone;
  else out.answer = begins || whole ? Answer::watch : Answer::noWin;
  return out;
}

std::string HintTable::toText() const {
  std::string out = fmt::format("{{\"frostpin\": \"hints\", \"version\": {}, \"level\": {}, \"entries\": [", kVersion, level);
  for (size_t i = 0; i < entries.size(); ++i) {
    const HintEntry& e = entries[i];
    nlohmann::json worlds = nlohmann::json::array();
    // Digests go out as the 16 lower-case digits hex() insists on, so 255 becomes
    // 00000000000000ff.
    for (const auto& w : e.worlds) worlds.push_back({w.at, fmt::format("{:016x}", w.digest)});
    const nlohmann::json j{{"taken", e.taken}, {"takenAt", e.takenAt}, {"next", e.next}, {"target", e.target}, {"at", e.at}, {"worlds", worlds}};
    out += (i ? ",\n  " : "\n  ") + j.dump();
  }
  out += entries.empty() ? "]}\n" : "\n]}\n";
  return out;
}

std::optional<HintTable> HintTable::parse(const std::string& text, std::string& error) {
  // With exceptions off, malformed text yields a discarded value, which fails the is_object test
  // below.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || j.value("frostpin", "") != "hints") {
    error = "not a hint table";
    return std::nullopt;
  }
  // The key must be looked for first: operator[] on a const json is undefined for an absent key.
  if (!j.contains("version") || j["version"] != kVersion) {
    error = fmt::format("version {} (this game reads {})", j.contains("version") ? j["version"].dump() : "none", kVersion);
    return std::nullopt;
  }
  HintTable t;
  if (!j.contains("level") || !j["level"].is_number_integer() || !j.contains("entries") || !j["entries"].is_array()) {
    error = "no whole-number \"level\" or no \"entries\" list";
    return std::nullopt;
  }
  t.level = j["level"].get<int>();
  for (size_t i = 0; i < j["entries"].size(); ++i) {
    const auto& e = j["entries"][i];
    // One bad entry refuses the whole table; the message counts entries from 1.
    auto bad = [&](const char* what) {
      error = fmt::format("entry {}: {}", i + 1, what);
      return std::nullopt;
    };
    if (!e.is_object()) return bad("not an object");
    HintEntry h;
    if (!e.contains("taken") || !e["taken"].is_array()) return bad("no \"taken\" list");
    for (const auto& p : e["taken"]) {
      if (!p.is_string()) return bad("a \"taken\" path that is not a string");
      h.taken.push_back(p.get<std::string>());
    }
    if (!e.contains("takenAt") || !e["takenAt"].is_array() || e["takenAt"].size() != h.taken.size())
      return bad("no \"takenAt\" list of one time for each \"taken\"");
    for (const auto& t : e["takenAt"]) {
      if (!t.is_number()) return bad("a \"takenAt\" time that is not a number");
      h.takenAt.push_back(t.get<double>());
    }
    if (!e.contains("next") || !e["next"].is_string() || !e.contains("target") || !e["target"].is_string())
      return bad("no \"next\" step or \"target\" path");
    h.next = e["next"].get<std::string>();
    h.target = e["target"].get<std::string>();
    // An empty target would be found in any step, so it is refused separately.
    if (h.target.empty() || h.next.find(h.target) == std::string::npos) return bad("\"next\" does not act on \"target\"");
    if (!e.contains("at") || !e["at"].is_number()) return bad("no \"at\" time");
    h.at = e["at"].get<double>();
    if (!e.contains("worlds") || !e["worlds"].is_array() || e["worlds"].empty()) return bad("no \"worlds\"");
    for (const auto& w : e["worlds"]) {
      if (!w.is_array() || w.size() != 2 || !w[0].is_number() || !w[1].is_string()) return bad("a world that is not [time, digest]");
      const auto d = hex(w[1].get<std::string>());
      if (!d) return bad("a digest that is not 16 hex digits");
      h.worlds.push_back({w[0].get<double>(), *d});
    }
    t.entries.push_back(std::move(h));
  }
  return t;
}

// Padded to two digits: level 7 reads Level07.hints.json.
std::string HintTable::fileOf(int level) { return fmt::format("prefabs/levels/Level{:02}.hints.json", level); }

}  // namespace fp
