/*
 * Turns script text into a list of steps, then plays that list against a ScriptHost, one call per
 * frame. Parsing stops at the first malformed step, so nothing of such a script is played. Playing
 * runs wait, back and shot steps one after another within a frame until time is left to wait, a
 * pointer goes down, a step fails or the list runs out; a pointer action then holds the following
 * frames until its release.
 */
#include "app/Script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/scene/Camera.h"

namespace fp::app {
namespace {

std::string trim(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t\n\r");
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(" \t\n\r");
  return std::string(s.substr(a, b - a + 1));
}

// The whole word must be a finite number: "1.5s" leaves a character unused, "nan" is not finite,
// and "abc" or a value beyond float's range makes stof throw; each is refused.
bool number(std::istringstream& in, float& out) {
  std::string word;
  if (!(in >> word)) return false;
  try {
    size_t used = 0;
    out = std::stof(word, &used);
    return used == word.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

bool atEnd(std::istringstream& in) {
  std::string rest;
  return !(in >> rest);
}

}  // namespace

std::string pointReachText() {
  return "points are design pixels of the " + std::to_string(Screen::kDesignWidth) + "x" +
         std::to_string(Screen::kDesignHeight) + " frame, at most one frame beyond its edges";
}

std::optional<Script> Script::parse(std::string_view text, std::string& error) {
  Script script;
  size_t start = 0;
  while (start <= text.size()) {
    // Without a further ';' the piece runs to the end of the text, and start lands one past it,
    // which ends the loop. Blank pieces are skipped: "wait 1;;back;" gives two steps.
    const size_t end = std::min(text.find(';', start), text.size());
    const std::string raw = trim(text.substr(start, end - start));
    start = end + 1;
    if (raw.empty()) continue;
    std::istringstream in(raw);
    std::string verb;
    in >> verb;
    ScriptStep s;
    s.text = raw;
    bool ok = true;
    if (verb == "wait") {
      s.kind = ScriptStep::Kind::Wait;
      ok = number(in, s.seconds) && s.seconds >= 0 && atEnd(in);
    } else if (verb == "tap") {
      s.kind = ScriptStep::Kind::Tap;
      ok = number(in, s.point.x) && number(in, s.point.y) && atEnd(in);
    } else if (verb == "press") {
      s.kind = ScriptStep::Kind::Press;
      ok = static_cast<bool>(in >> s.path) && atEnd(in);
    } else if (verb == "drag") {
      s.kind = ScriptStep::Kind::Drag;
      ok = static_cast<bool>(in >> s.path) && number(in, s.point.x) && number(in, s.point.y) && atEnd(in);
    } else if (verb == "back") {
      s.kind = ScriptStep::Kind::Back;
      ok = atEnd(in);
    } else if (verb == "shot") {
      s.kind = ScriptStep::Kind::Shot;
      ok = static_cast<bool>(in >> s.file) && atEnd(in);
    } else {
      error = "script step '" + raw + "': unknown step '" + verb + "' (wait, tap, press, drag, back, shot)";
      return std::nullopt;
    }
    if (!ok) {
      error = "script step '" + raw + "': expected " +
              (verb == "wait"    ? std::string("'wait SECONDS'")
               : verb == "tap"   ? std::string("'tap X Y'")
               : verb == "press" ? std::string("'press PATH'")
               : verb == "drag"  ? std::string("'drag PATH X Y'")
               : verb == "shot"  ? std::string("'shot FILE.png'")
                                 : std::string("'back'"));
      return std::nullopt;
    }
    // A press has no point to check yet: its object is looked up when the step runs.
    if ((s.kind == ScriptStep::Kind::Tap || s.kind == ScriptStep::Kind::Drag) && !Screen::withinPointerReach(s.point)) {
      error = "script step '" + raw + "': " + pointReachText();
      return std::nullopt;
    }
    script.steps_.push_back(std::move(s));
  }
  return script;
}

bool Script::beforeFrame(ScriptHost& host, float frameSeconds) {
  if (!error_.empty()) return false;
  // A running tap or drag takes the frame.
  if (phase_ > 0) {
    const ScriptStep& s = steps_[next_];
    const bool drag = s.kind == ScriptStep::Kind::Drag;
    const glm::vec2 end = drag ? s.point : from_;
    // Phases 1 to 10 each move a tenth of the way, the last onto the end point, and phase 11
    // lifts, so a drag takes 12 frames. A tap or press lifts at phase 1, where it went down, even
    // if the object has moved.
    if (drag && phase_ <= kDragFrames) {
      const float t = static_cast<float>(phase_) / kDragFrames;
      host.pointerMove(from_ + (end - from_) * t);
      ++phase_;
      return true;
    }
    host.pointerUp(end);
    phase_ = 0;
    ++next_;
    return true;
  }
  if (waitLeft_ > 0) waitLeft_ -= frameSeconds;
  for (;;) {
    if (waitLeft_ > kWaitSlack) return true;
    // The feed may append and so reallocate steps_; the reference to the step is taken only after
    // it.
    if (next_ >= steps_.size() && feed_) feed_(*this);
    if (next_ >= steps_.size()) return true;
    const ScriptStep& s = steps_[next_];
    switch (s.kind) {
      case ScriptStep::Kind::Wait:
        // A remainder within the slack carries over, an overshoot is dropped. At 1/60 s a frame,
        // "wait 0.05" lets the next step run three frames later.
        waitLeft_ = std::max(waitLeft_, 0.0) + s.seconds;
        ++next_;
        continue;
      case ScriptStep::Kind::Back:
        host.back();
        ++next_;
        continue;
      case ScriptStep::Kind::Shot: {
        std::string why;
        if (!host.shot(s.file, why)) {
          error_ = "script step '" + s.text + "': " + why;
          return false;
        }
        ++next_;
        continue;
      }
      case ScriptStep::Kind::Tap:
        from_ = s.point;
        host.pointerDown(from_);
        phase_ = 1;
        return true;
      case ScriptStep::Kind::Press:
      case ScriptStep::Kind::Drag: {
        std::string why;
        const auto c = host.centreOf(s.path, why);
        if (!c) {
          error_ = "script step '" + s.text + "': " + why;
          return false;
        }
        from_ = *c;
        host.pointerDown(from_);
        phase_ = 1;
        return true;
      }
    }
  }
  return true;
}

}  // namespace fp::app
