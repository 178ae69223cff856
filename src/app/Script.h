#pragma once
// The steps of a --do script, parsed, and the runner that plays them into the frames of a run.
//
//   wait 1.5; tap 540 960; press Canvas/Menu/Play; drag Level/Pin 540 300; back; shot a.png
//
// Points are design pixels of the 1080x1920 frame, y down. A tap goes down in one frame and up
// in the next; a drag goes down at the object's centre, moves over 10 frames and goes up.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace fp::app {

struct ScriptStep {
  enum class Kind { Wait, Tap, Press, Drag, Back, Shot };
  Kind kind = Kind::Wait;
  float seconds = 0;      // Wait
  glm::vec2 point{0.0f};  // Tap; Drag's end
  std::string path;       // Press, Drag
  std::string file;       // Shot
  std::string text;       // the step as written, for messages
};

// What a tap, a drag or a replayed event may point at, for messages (Screen::withinPointerReach).
std::string pointReachText();

// What the runner needs from the game.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // Design px.
  virtual void pointerDown(glm::vec2 design) = 0;
  virtual void pointerMove(glm::vec2 design) = 0;
  virtual void pointerUp(glm::vec2 design) = 0;
  // The centre of the object's UI rect or collider, design px; nothing (with the reason in
  // `error`) when there is no such object or it has neither.
  virtual std::optional<glm::vec2> centreOf(const std::string& path, std::string& error) = 0;
  virtual void back() = 0;
  // False when the picture could not be written; `error` says why and the run fails.
  virtual bool shot(const std::string& file, std::string& error) = 0;
};

class Script {
 public:
  // Nothing on a bad script, with the step and the reason in `error`.
  static std::optional<Script> parse(std::string_view text, std::string& error);

  const std::vector<ScriptStep>& steps() const { return steps_; }
  bool empty() const { return steps_.empty(); }

  // Call before each frame with the frame's length; runs the steps that are due. False once a
  // step failed (see error()).
  bool beforeFrame(ScriptHost& host, float frameSeconds);
  bool finished() const { return next_ >= steps_.size() && phase_ == 0 && waitLeft_ <= kWaitSlack; }

  // More steps at the end; those already played and the one running are untouched.
  void append(ScriptStep step) { steps_.push_back(std::move(step)); }
  // Asked, inside beforeFrame, when the steps have run out with nothing left to wait for; steps
  // it appends run in that same frame, exactly where a script written out in full would run
  // them. The solver decides its next move there.
  void onRunOut(std::function<void(Script&)> feed) { feed_ = std::move(feed); }
  const std::string& error() const { return error_; }

 private:
  static constexpr int kDragFrames = 10;
  // Waits count down in double: a run of 1/60 s frames ends "wait 1.5" on the same frame as
  // "wait 0.5; wait 1", which the solver's scripts, built piece by piece, rely on.
  static constexpr double kWaitSlack = 1e-6;

  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  double waitLeft_ = 0;
  int phase_ = 0;  // frames into the running tap or drag; 0 when none runs
  glm::vec2 from_{0.0f};
  std::string error_;
  std::function<void(Script&)> feed_;
};

}  // namespace fp::app
