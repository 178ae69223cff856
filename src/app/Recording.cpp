/*
 * Writes a recorded run as JSON and reads it back, checking the fields it uses on the way in.
 * Saving lets the JSON library lay out the header, then adds uneven frame lengths and the events
 * by hand to keep the file compact. Loading takes the frame count before the frame lengths and
 * events, because both are checked against it.
 */
#include "app/Recording.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fp::app {
namespace {

// Spelling of each event kind, in enum order: save indexes it by kind and load turns the position
// found back into a kind, so table and enum must change together.
constexpr const char* kKinds[] = {"down", "move", "up", "back"};

}  // namespace

bool Recording::save(const std::filesystem::path& file, std::string& error) const {
  nlohmann::json j = {{"frostpin", "recording"}, {"version", 1}, {"seed", seed},
                      {"frames", frameSeconds.size()}};
  if (level) j["level"] = *level;
  else j["scene"] = scene;
  // Exact float equality, since one stored length has to replay each frame unchanged. A run of no
  // frames is not `same`: it writes an empty dt list, which load accepts because its size matches
  // the count of 0.
  const bool same = !frameSeconds.empty() &&
                    std::all_of(frameSeconds.begin(), frameSeconds.end(), [&](float d) { return d == frameSeconds[0]; });
  if (same) j["frameSeconds"] = frameSeconds[0];
  std::string dt;  // written on one line: one number a frame would make the file very long
  if (!same) dt = ",\n \"dt\": " + nlohmann::json(frameSeconds).dump();
  // One event a line, so that a recording reads (and diffs) as the list of what the player did.
  std::string events = "[";
  for (size_t i = 0; i < this->events.size(); ++i) {
    const RecordedEvent& e = this->events[i];
    nlohmann::json line = {e.frame, kKinds[static_cast<int>(e.kind)]};
    if (e.kind != RecordedEvent::Kind::Back) {
      line.push_back(e.design.x);
      line.push_back(e.design.y);
    }
    events += (i ? ",\n  " : "\n  ") + line.dump();
  }
  events += this->events.empty() ? "]" : "\n ]";
  std::string text = j.dump(1);
  // The last brace is the header object's own, even if a scene name contains one. Dropping it and
  // the newline before it leaves the object open for the members added by hand.
  text.erase(text.rfind('}'));
  while (!text.empty() && text.back() == '\n') text.pop_back();
  text += dt + ",\n \"events\": " + events + "\n}";
  std::ofstream out(file, std::ios::trunc);
  out << text << "\n";
  // Closing flushes the buffer, so a write that fails only at that point still shows in the stream
  // state tested next.
  out.close();
  if (!out) {
    error = "cannot write the recording '" + file.string() + "'";
    return false;
  }
  return true;
}

std::optional<Recording> Recording::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read the recording '" + file.string() + "'";
    return std::nullopt;
  }
  // With exceptions off, broken JSON gives a discarded value, which is not an object and so fails
  // the next check.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  auto bad = [&](const std::string& what) {
    error = "recording '" + file.string() + "': " + what;
    return std::nullopt;
  };
  if (!j.is_object() || j.value("frostpin", "") != "recording") return bad("not a frostpin recording");
  if (j.value("version", 0) != 1) return bad("version " + j.value("version", nlohmann::json()).dump() + " is not 1");
  Recording r;
  // The parser marks non-negative integers as unsigned, so 42 passes while -1 and 42.0 are
  // refused.
  if (!j.contains("seed") || !j["seed"].is_number_unsigned()) return bad("'seed' is not a whole number");
  r.seed = j["seed"].get<std::uint64_t>();
  if (j.contains("level")) {
    if (!j["level"].is_number_integer()) return bad("'level' is not a whole number");
    r.level = j["level"].get<int>();
  } else if (j.contains("scene") && j["scene"].is_string()) {
    r.scene = j["scene"].get<std::string>();
  } else {
    return bad("neither 'level' nor 'scene' says where the run started");
  }
  if (!j.contains("frames") || !j["frames"].is_number_unsigned()) return bad("'frames' is not a whole number");
  const size_t frames = j["frames"].get<size_t>();
  auto okSeconds = [](float d) { return std::isfinite(d) && d > 0 && d <= 1; };
  if (j.contains("frameSeconds")) {
    if (!j["frameSeconds"].is_number() || !okSeconds(j["frameSeconds"].get<float>()))
      return bad("'frameSeconds' is not a frame length in seconds");
    r.frameSeconds.assign(frames, j["frameSeconds"].get<float>());
  } else if (j.contains("dt") && j["dt"].is_array() && j["dt"].size() == frames) {
    for (const auto& d : j["dt"]) {
      if (!d.is_number() || !okSeconds(d.get<float>())) return bad("'dt' holds " + d.dump() + ", not a frame length");
      r.frameSeconds.push_back(d.get<float>());
    }
  } else {
    return bad("no frame lengths ('frameSeconds', or 'dt' with one per frame)");
  }
  if (!j.contains("events") || !j["events"].is_array()) return bad("'events' is not a list");
  long long last = 0;
  for (const auto& e : j["events"]) {
    if (!e.is_array() || e.size() < 2 || !e[0].is_number_integer() || !e[1].is_string())
      return bad("event " + e.dump() + " is not [frame, kind, x, y]");
    RecordedEvent ev;
    ev.frame = e[0].get<long long>();
    // Several events may share a frame, but none may go back. With 600 frames the last usable one
    // is 599, and as `last` starts at 0 a negative frame is refused too.
    if (ev.frame < last || ev.frame >= static_cast<long long>(frames))
      return bad("event " + e.dump() + " is out of order or past the last frame");
    last = ev.frame;
    const std::string kind = e[1].get<std::string>();
    const auto* k = std::find(std::begin(kKinds), std::end(kKinds), kind);
    if (k == std::end(kKinds)) return bad("event " + e.dump() + ": unknown kind '" + kind + "'");
    ev.kind = static_cast<RecordedEvent::Kind>(k - std::begin(kKinds));
    if (ev.kind != RecordedEvent::Kind::Back) {
      if (e.size() != 4 || !e[2].is_number() || !e[3].is_number()) return bad("event " + e.dump() + " has no point");
      ev.design = {e[2].get<float>(), e[3].get<float>()};
    }
    r.events.push_back(ev);
  }
  return r;
}

}  // namespace fp::app
