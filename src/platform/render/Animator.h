#pragma once
// Plays animation clips on its object and its children. A trigger moves to another clip through
// the transitions: SetTrigger("freeze") plays the `to` clip of the first transition whose
// trigger matches and whose `from` is the current clip (or "" for any clip). A trigger with no
// matching transition stays set until one matches or ResetTrigger clears it.
//
// Events call a method by name on the animated object's components: first through bind()
// handlers of this animator, then through the method caller installed with setMethodCaller
// (scene files install one that reaches the methods their registry knows). A name nobody knows
// logs a warning once.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/AnimationClip.h"
#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class GameObject;

class Animator : public Component {
 public:
  static void describe(ComponentType<Animator>& t);

  struct Transition {
    std::string from;  // "" for any clip
    std::string trigger;
    std::string to;
  };

  std::vector<AnimationClip> clips;
  std::vector<Transition> transitions;
  std::string defaultClip;  // played on activation; the first clip when empty
  float speed = 1.0f;

  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  // Starts a clip from its beginning; an unknown name logs a warning and changes nothing.
  void Play(const std::string& clip);
  const std::string& currentClip() const { return current_; }
  bool isPlaying() const { return playing_; }

  // Handles an event name for this animator.
  void bind(std::string functionName, std::function<void()> fn);
  // Calls `name` on the components of `object`; returns false when none has it.
  using MethodCaller = std::function<bool(GameObject& object, std::string_view name)>;
  static void setMethodCaller(MethodCaller caller);

  void onActivate() override;
  void onFrame() override;

 private:
  const AnimationClip* find(std::string_view name) const;
  void start(const AnimationClip& clip);
  void sample(const AnimationClip& clip, float t);
  void fireEvents(const AnimationClip& clip, float from, float to, bool atEnd);
  void callEvent(const std::string& name);
  bool consumeTrigger();

  std::string current_;
  float time_ = 0;
  bool playing_ = false;
  std::vector<std::string> triggers_;
  std::vector<std::pair<std::string, std::function<void()>>> bound_;
  std::vector<std::string> warned_;
};

}  // namespace fp
