#pragma once
// How the pieces of a level (pins, gates, valves, masks, sensors, spiders, the cart levels'
// controller) reach the level controller without knowing it: they report a win or a loss, say
// that the player acted, and show or hide the parts of the HUD the controller owns (the tutorial
// hands, the failed badge). The level controller of the running game scene is the one listener
// and publishes itself while it runs; without one (the menu, a test with no controller) a
// report has nowhere to go and the piece carries on, as the level's pieces expect.

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace fp {

// What lost a level, told by the component that reports the loss; the failed page names it.
enum class FailCause { spider = 0, ice = 1, lava = 2, boulder = 3, wrongTool = 4 };

class LevelOutcome {
 public:
  // The listener of the running level, or null.
  static LevelOutcome* current() { return current_; }

  virtual void LevelComplete() = 0;        // key-aware win
  virtual void LevelCompleteNormal() = 0;  // plain win
  virtual void LevelFailed() = 0;          // the cause reads as the spider
  virtual void LevelFailed(FailCause cause) = 0;
  // The level was lost: what the player does now changes nothing.
  virtual bool levelLost() const = 0;
  // The level was won or lost: it has its one outcome.
  virtual bool levelDecided() const = 0;
  // The level was won, and the win stood to the end of its frame (a loss of that frame wins over it).
  virtual bool levelWon() const = 0;
  // Game seconds since the player last acted; negative before the first act.
  virtual double secondsSincePlayerActed() const = 0;

  // The tutorial hand shown on `level`, or null (another level, or a scene without it).
  virtual GameObject* tutorial(int level) const = 0;
  // The badge that tells a lost cart or tool-choice level, or null.
  virtual GameObject* failedBadge() const = 0;

  // The player acted (a pin, gate, valve, switch, lever, tool or prop): every hint goes, and a
  // hint not shown yet stays away. Nothing happens without a listener. `on` is the object the
  // player pressed or dragged, when the caller knows it: the level keeps their paths in order.
  static void PlayerActed(const GameObject* on = nullptr) {
    if (!current_) return;
    acted_.push_back(on ? on->path() : std::string());
    actedAt_.push_back(levelSeconds());
    current_->playerActed();
  }
  // The objects the player acted on in the running level, in order ("" where not known).
  static const std::vector<std::string>& actedOn() { return acted_; }
  // When, in level seconds, each of them was acted on.
  static const std::vector<double>& actedAt() { return actedAt_; }
  // Game seconds since the running level's first frame (since the last one's, without one).
  static double levelSeconds() { return Time::timeAsDouble() - startedAt_; }

  // The outcome shows: the freeze that wins, the freeze or shock that loses. The listener plays
  // its short slow-motion beat here, once a level. It plays it by itself when the outcome is
  // decided, unless a piece that shows the outcome later (a spider that first crawls to the
  // character) held it first: that piece then calls DecisiveMoment() when the outcome shows.
  static void DecisiveMoment() {
    if (current_) current_->decisiveMoment();
  }
  static void HoldDecisiveMoment() {
    if (current_) current_->holdDecisiveMoment();
  }

 protected:
  ~LevelOutcome() = default;
  virtual void playerActed() = 0;
  virtual void decisiveMoment() = 0;
  virtual void holdDecisiveMoment() = 0;
  // The listener publishes itself when its level starts and withdraws when it goes.
  void listen() {
    current_ = this;
    acted_.clear();
    actedAt_.clear();
    startedAt_ = Time::timeAsDouble();
  }
  void stopListening() {
    if (current_ == this) current_ = nullptr;
  }

 private:
  static inline LevelOutcome* current_ = nullptr;
  static inline std::vector<std::string> acted_;
  static inline std::vector<double> actedAt_;
  static inline double startedAt_ = 0;
};

}  // namespace fp
