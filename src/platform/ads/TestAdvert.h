#pragma once
// The desktop test networks' advert: a full-screen overlay (dark panel, "Test advert" title, a
// progress bar, a close button) that covers the game and takes every touch while it is up.
//
// The bar fills over `seconds` of real time (a paused game does not hold it). Reaching the end
// finishes the advert and closes it; pressing close before the end skips it. Exactly one outcome
// is reported per show.

#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace fp {

class Button;
class Text;

enum class AdvertOutcome { Finished, Skipped };

class TestAdvert : public Component {
 public:
  using Closed = std::function<void(AdvertOutcome)>;

  // Builds the overlay's objects under this object (which must sit under a canvas) and hides it.
  void onCreate() override;
  void onFrame() override;

  // Shows the advert for `seconds` with `label` under the title. False (nothing changes) while
  // another advert is up.
  bool show(std::string label, float seconds, Closed closed);
  bool showing() const { return showing_; }
  // 0..1 of the advert watched.
  float progress() const;
  // The close button, as the player presses it (tests click it).
  Button& closeButton() const { return *close_; }
  const std::string& label() const { return label_; }

 private:
  void finish(AdvertOutcome outcome);

  bool showing_ = false;
  float seconds_ = 1.0f;
  float watched_ = 0.0f;
  std::string label_;
  Closed closed_;
  // The bar's object; its image's fill shows how much has been watched.
  GameObject* bar_ = nullptr;
  Text* labelText_ = nullptr;
  Button* close_ = nullptr;
};

}  // namespace fp
