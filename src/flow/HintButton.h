#pragma once
// The hint button of the level's top bar. A press looks the running level up in its hint table
// (HintTable.h, read once per level) and shows the next action of a line the solver won from
// where the level stands: a hand that moves on the object (from the prop to its place for a
// drag) and when to act ("NOW", or a countdown). The hint goes when the player acts.
//
// A hint costs kPrice coins, or a rewarded video when the total does not cover it; it is paid
// only once one is to be shown. While the player's actions are still a proven line's but the
// level is on its way between two of the solver's worlds, the press waits up to kWatchSeconds
// for one (nothing paid). A line the table does not know, or a wait that found nothing, opens
// the "no sure win" page with Retry, free. A video watched for a hint that can no longer be
// shown (the level moved on meanwhile) is kept as one hint paid for, under "hintCredits", and
// spent on the next press first.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "flow/HintTable.h"
#include "platform/scene/Component.h"

namespace fp {

class Text;
template <class T> class ComponentType;

class HintButton : public Component {
 public:
  static constexpr int kPrice = 50;
  static constexpr double kWatchSeconds = 2.0;

  Text* price = nullptr;            // the price ("FREE" with a hint paid for), empty when a video pays
  GameObject* coinIcon = nullptr;   // shown with the price
  GameObject* videoIcon = nullptr;  // shown instead, when a video pays
  GameObject* hand = nullptr;       // the moving hand, in the same canvas as the button
  Text* when = nullptr;             // under the hand
  GameObject* noWinPage = nullptr;

  // What the game scene alone cannot compute, installed by the executable: the level's digest as
  // the solver takes it, and where an object lies on the 1080x1920 frame (y down).
  struct Probe {
    std::function<std::uint64_t(const GameObject& level)> digest;
    std::function<std::optional<glm::vec2>(const GameObject& object)> designPoint;
  };
  static inline Probe probe;

  // Every hint shown in this run, for --state.
  struct Shown {
    int level = 0;
    std::string target;
    double after = 0;
    std::string step;  // the whole action ("drag PATH X Y" says where to)
    double at = 0;     // game seconds of the run when it was shown (at a frame's end)
  };
  static const std::vector<Shown>& shown() { return shown_; }
  static void forgetShown() { shown_.clear(); }

  static void describe(ComponentType<HintButton>& t);

  void OnHintClick();
  // The reward of a watched hint video.
  void HintVideoReward();

  void onCreate() override;
  void onFrame() override;
  void onDestroy() override;

  // The stored counts, a damaged value read as none (with a line).
  static int credits();
  static int bought();

  // Puts the hand (a picture pointing up, its fingertip on its top edge) and its label (a child of
  // the hand, or null) so that the fingertip rests short of `point` (design px, y down; a point
  // off the screen is taken at the screen's edge, where the object comes in) by a gap
  // and `bob` (0 to 1) of the bob's reach, both wholly on the screen where they can be: the hand
  // points up from below, tilted away from a side it would cross, or down from above near the
  // bottom. The way is chosen for every point of `visits` (a drag's start and end) at the bob's
  // farthest, so that it holds while the hand bobs and glides. The label stays upright.
  static void pointHand(GameObject& hand, GameObject* label, glm::vec2 point, float bob, const std::vector<glm::vec2>& visits);

 private:
  enum class State { idle, watching, video, showing };
  State state_ = State::idle;
  // The level is compared at the end of a frame, where the solver took its worlds.
  bool checkQueued_ = false;
  bool afterVideo_ = false;  // the look-up pays with the video just watched
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  double watchUntil_ = 0;
  double shownAt_ = 0;
  size_t actedAtShow_ = 0;
  Hint hint_;
  bool hintByLine_ = false;
  std::optional<glm::vec2> from_, to_;
  // Where the hinted object is drawn now, in design pixels (none when it is not in the scene).
  std::optional<glm::vec2> targetPoint();
  int tableLevel_ = -1;
  std::optional<HintTable> table_;

  const HintTable* table();
  GameObject* level() const;
  bool decided() const;
  // Looks the level up now: true when it gave an answer (a hint paid and shown, a video asked
  // for, or the no-win page), false when the level is on its way and the press should wait.
  bool resolve(bool final);
  void checkAtFrameEnd();
  void pay();
  void showHint(const char* paidWith);
  void hideHint();
  void placeHand(double t);
  void refreshPrice();

  static inline std::vector<Shown> shown_;
};

}  // namespace fp
