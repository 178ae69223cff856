/*
 * Builds one hidden overlay and plays timed adverts on it, one at a time. onCreate stores the
 * pointers that show and onFrame dereference, so it has to run first. show resets the clock and
 * keeps the callback; then either the full time passing in onFrame or a press on the close button
 * leads to finish, which hides the overlay and hands over the outcome. showing_ guards both ends:
 * a second show is refused and a second finish does nothing.
 */
#include "platform/ads/TestAdvert.h"

#include <algorithm>
#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fp {
namespace {

GameObject& pinned(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos) {
  GameObject& o = parent.createChild(std::move(name));
  o.addComponent<RectTransform>().pin(anchor, size, pos);
  return o;
}

Text& addText(GameObject& o, std::string text, int size) {
  Text& t = o.addComponent<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  return t;
}

}  // namespace

void TestAdvert::onCreate() {
  GameObject& self = gameObject();
  self.addComponent<RectTransform>().stretch();

  // The panel catches every touch, so the game behind gets none while the advert is up.
  GameObject& panel = self.createChild("Panel");
  panel.addComponent<RectTransform>().stretch();
  panel.addComponent<Image>().color = {0.05f, 0.06f, 0.09f, 0.96f};

  addText(pinned(self, "Title", {0.5f, 0.5f}, {1000, 160}, {0, 300}), "Test advert", 110).bold = true;
  labelText_ = &addText(pinned(self, "Label", {0.5f, 0.5f}, {1000, 120}, {0, 140}), "", 44);
  labelText_->color = {0.75f, 0.8f, 0.9f, 1};

  pinned(self, "BarBack", {0.5f, 0.5f}, {840, 48}, {0, -120}).addComponent<Image>().color = {0.2f, 0.22f, 0.28f, 1};
  bar_ = &pinned(self, "Bar", {0.5f, 0.5f}, {840, 48}, {0, -120});
  auto& bar = bar_->addComponent<Image>();
  bar.color = {0.35f, 0.75f, 1.0f, 1};
  bar.type = ImageType::Filled;
  bar.fillMethod = FillMethod::Horizontal;
  bar.fillAmount = 0.0f;

  addText(pinned(self, "Hint", {0.5f, 0.5f}, {1000, 80}, {0, -220}), "Close before the end to skip", 36).color = {0.6f, 0.62f, 0.7f, 1};

  GameObject& close = pinned(self, "Close", {1, 1}, {150, 150}, {-110, -110});
  close.addComponent<Image>().color = {0.25f, 0.27f, 0.33f, 1};
  addText(pinned(close, "X", {0.5f, 0.5f}, {150, 150}, {0, 0}), "X", 72).bold = true;
  close_ = &close.addComponent<Button>();
  close_->onClick.add([this] { finish(watched_ >= seconds_ ? AdvertOutcome::Finished : AdvertOutcome::Skipped); });

  self.setActive(false);
}

bool TestAdvert::show(std::string label, float seconds, Closed closed) {
  if (showing_) return false;
  showing_ = true;
  // The floor keeps the division in progress() away from zero: a show of 0 seconds runs for 0.01.
  seconds_ = std::max(seconds, 0.01f);
  watched_ = 0.0f;
  label_ = std::move(label);
  labelText_->text = label_;
  bar_->getComponent<Image>()->setFillAmount(0.0f);
  closed_ = std::move(closed);
  gameObject().setActive(true);
  return true;
}

float TestAdvert::progress() const { return std::clamp(watched_ / seconds_, 0.0f, 1.0f); }

void TestAdvert::onFrame() {
  if (!showing_) return;
  watched_ += Time::unscaledDeltaTime();
  bar_->getComponent<Image>()->setFillAmount(progress());
  // The small allowance lets frame times that add up to just under the end count as the end.
  if (watched_ + static_cast<float>(kTimeEpsilon) >= seconds_) {
    // Makes progress() exactly 1 by the time the callback runs.
    watched_ = seconds_;
    finish(AdvertOutcome::Finished);
  }
}

void TestAdvert::finish(AdvertOutcome outcome) {
  if (!showing_) return;
  showing_ = false;
  gameObject().setActive(false);
  // The state is reset and the callback moved out before the call, so the callback may show the
  // next advert at once: show finds showing_ false, and storing the new callback does not destroy
  // the running one.
  Closed closed = std::move(closed_);
  closed_ = nullptr;
  if (closed) closed(outcome);
}

}  // namespace fp
