/*
 * Writes a recorded run as JSON text and reads it back. save lets nlohmann format the header
 * fields and adds the frame lengths and events by hand, to control their line breaks. load works
 * from the file's kind and size through the header to the frames and then the events, and stops at
 * the first thing wrong; the frame count must be read before the lengths and events that are
 * checked against it. Equal frames may be held as one length and a count, and frameCount and
 * frameLength hide which form is in use.
 */
#include "app/Recording.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Script.h"
#include "platform/data/JsonReader.h"
#include "platform/os/StateFile.h"
#include "platform/scene/Camera.h"

namespace fp::app {
namespace {

// Indexed by RecordedEvent::Kind, so the order must match the enum: save finds the word by
// position and load turns the position back into a kind.
constexpr const char* kKinds[] = {"down", "move", "up", "back"};

}  // namespace

bool Recording::save(const std::filesystem::path& file, std::string& error) const {
  nlohmann::json j = {{"frostpin", "recording"}, {"version", 1}, {"seed", seed}, {"frames", frameCount()}};
  if (level) j["level"] = *level;
  else j["scene"] = scene;
  // A recording loaded with equal frames holds a single length, so equalFrames settles it.
  // Otherwise the floats are compared exactly, as one differing frame needs the full list. A run
  // without frames writes an empty "dt", which load accepts for a count of 0.
  const bool same = equalFrames || (!frameSeconds.empty() && std::all_of(frameSeconds.begin(), frameSeconds.end(),
                                                                          [&](float d) { return d == frameSeconds[0]; }));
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
  // Opens the finished object again: dump(1) ends in a line break and a brace, which are cut so
  // that more fields can follow. The last brace in the text is the object's own, even when the
  // scene's name holds one.
  text.erase(text.rfind('}'));
  while (!text.empty() && text.back() == '\n') text.pop_back();
  text += dt + ",\n \"events\": " + events + "\n}";
  std::ofstream out(file, std::ios::trunc);
  out << text << "\n";
  // Closing flushes the buffer, so a full disk may show only now; the test after it also catches a
  // file that never opened.
  out.close();
  if (!out) {
    error = "cannot write the recording '" + file.string() + "'";
    return false;
  }
  return true;
}

std::optional<Recording> Recording::load(const std::filesystem::path& file, std::string& error) {
  auto bad = [&](const std::string& what) {
    error = "recording '" + file.string() + "': " + what;
    return std::nullopt;
  };
  std::string why, text;
  bool tooBig = false;
  // Asked before opening, because opening a named pipe, for one, can block until something writes
  // to it.
  if (const std::string kind = irregularFileKind(file); !kind.empty()) {
    error = "cannot read the recording '" + file.string() + "': it is " + kind + ", not a file";
    return std::nullopt;
  }
  // Judged again by what was opened: whatever was put in the file's place since is refused too.
  if (!readSmallFile(file, kMaxBytes, text, why, tooBig)) {
    error = "cannot read the recording '" + file.string() + "': " + why;
    return std::nullopt;
  }
  const std::optional<nlohmann::ordered_json> parsed = readJson(text, why);
  if (!parsed) return bad("not a frostpin recording (" + why + ")");
  const nlohmann::ordered_json& j = *parsed;
  // contains has to come first: `j` is const, and operator[] on a const object is undefined for a
  // missing key.
  if (!j.is_object() || !j.contains("frostpin") || j["frostpin"] != "recording") return bad("not a frostpin recording");
  if (!j.contains("version") || j["version"] != 1)
    return bad("version " + (j.contains("version") ? j["version"].dump() : std::string("null")) + " is not 1");
  Recording r;
  // The parser marks whole numbers without a minus sign as unsigned, so this refuses negatives and
  // fractions, and get cannot wrap.
  if (!j.contains("seed") || !j["seed"].is_number_unsigned()) return bad("'seed' is not a whole number");
  r.seed = j["seed"].get<std::uint64_t>();
  // When both are present the level wins and the scene is not looked at.
  if (j.contains("level")) {
    if (!j["level"].is_number_integer()) return bad("'level' is not a whole number");
    r.level = j["level"].get<int>();
  } else if (j.contains("scene") && j["scene"].is_string()) {
    r.scene = j["scene"].get<std::string>();
  } else {
    return bad("neither 'level' nor 'scene' says where the run started");
  }
  if (!j.contains("frames") || !j["frames"].is_number_unsigned()) return bad("'frames' is not a whole number");
  // As many as --frames takes; equal frames are kept as one length, so memory follows the file.
  if (j["frames"].get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
    return bad("'frames' is " + j["frames"].dump() + ", more than a run may last (" +
               std::to_string(std::numeric_limits<int>::max()) + ")");
  const size_t frames = j["frames"].get<size_t>();
  auto okSeconds = [](double d) { return std::isfinite(d) && d > 0 && d <= 1; };
  if (j.contains("frameSeconds")) {
    if (!j["frameSeconds"].is_number() || !okSeconds(j["frameSeconds"].get<double>()))
      return bad("'frameSeconds' is not a frame length in seconds");
    // One stored length serves every frame, so a count of two billion costs no more memory than a
    // count of one.
    r.frameSeconds.assign(1, j["frameSeconds"].get<float>());
    r.equalFrames = frames;
  } else if (j.contains("dt") && j["dt"].is_array() && j["dt"].size() == frames) {
    for (const auto& d : j["dt"]) {
      if (!d.is_number() || !okSeconds(d.get<double>())) return bad("'dt' holds " + d.dump() + ", not a frame length");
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
    // Since `last` starts at 0, the first test also refuses negative frames. Several events may
    // share a frame. With 600 frames the highest allowed is 599, and a run of 0 frames can hold no
    // events.
    if (ev.frame < last || ev.frame >= static_cast<long long>(frames))
      return bad("event " + e.dump() + " is out of order or past the last frame");
    last = ev.frame;
    const std::string kind = e[1].get<std::string>();
    // `kind` is a std::string, so the comparison is by text and not by pointer.
    const auto* k = std::find(std::begin(kKinds), std::end(kKinds), kind);
    if (k == std::end(kKinds)) return bad("event " + e.dump() + ": unknown kind '" + kind + "'");
    ev.kind = static_cast<RecordedEvent::Kind>(k - std::begin(kKinds));
    if (ev.kind != RecordedEvent::Kind::Back) {
      if (e.size() != 4 || !e[2].is_number() || !e[3].is_number()) return bad("event " + e.dump() + " has no point");
      ev.design = {e[2].get<float>(), e[3].get<float>()};
      // The bounds of 1e6 are tested on the numbers as written, while withinPointerReach sees them
      // after narrowing to float.
      if (!Screen::withinPointerReach(ev.design) || std::abs(e[2].get<double>()) > 1e6 || std::abs(e[3].get<double>()) > 1e6)
        return bad("event " + e.dump() + ": " + pointReachText());
    } else if (e.size() != 2) {
      return bad("event " + e.dump() + " is not [frame, \"back\"]");
    }
    r.events.push_back(ev);
  }
  return r;
}

}  // namespace fp::app
