/*
 * Draws a short message as a strip on its own overlay canvas. show() goes through get(), which
 * finds or builds the component for the running engine, and display() then fills in the text and
 * restarts the age at zero. Each frame onFrame() adds unscaled time to that age and derives the
 * opacity from it, until the strip is deactivated. The strip's active flag doubles as the record
 * of whether a toast is up.
 */
#include "platform/ads/Toast.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/ads/detail/OverlayRoot.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fp {
namespace {

constexpr glm::vec2 kStripSize{960.0f, 130.0f};
constexpr float kCornerRadius = 60.0f;
// Near the bottom, as a phone's toast: the pages' titles stand in the upper half (the levels'
// hints sit low too, but no toast comes during play: a skip's toast is gone before the next
// level's hints).
constexpr float kBottomMargin = 90.0f;

Image& imageOf(GameObject& strip) { return *strip.getComponent<Image>(); }

Handle<Toast>& current() {
  static Handle<Toast> h;
  return h;
}

// White with rounded, anti-aliased corners; the image's colour makes it dark.
std::shared_ptr<const Texture> roundedStrip() {
  const int w = static_cast<int>(kStripSize.x), h = static_cast<int>(kStripSize.y);
  std::vector<std::uint8_t> px(static_cast<size_t>(w * h * 4), 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The nearest point of the rectangle inset by the corner radius. Only in the corners can a
      // pixel lie farther from it than the radius: pixel (0, 0) is about 84 away and ends up
      // transparent, while (0, 65) on the left edge is 59.5 away and stays opaque.
      const float cx = std::clamp(x + 0.5f, kCornerRadius, w - kCornerRadius);
      const float cy = std::clamp(y + 0.5f, kCornerRadius, h - kCornerRadius);
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Falls from 1 to 0 between distances 59.5 and 60.5, a one-pixel ramp that smooths the
      // curve.
      const float cover = std::clamp(kCornerRadius + 0.5f - d, 0.0f, 1.0f);
      px[static_cast<size_t>((y * w + x) * 4 + 3)] = static_cast<std::uint8_t>(cover * 255.0f);
    }
  return Texture::fromPixels(w, h, px.data());
}

}  // namespace

Toast* Toast::find() {
  // A toast belonging to another engine counts as absent, so get() builds a new one for the
  // current engine.
  Toast* t = current().get();
  return t && t->engine() == Engine::current() ? t : nullptr;
}

Toast& Toast::get() {
  if (Toast* t = find()) return *t;
  Engine* engine = Engine::current();
  assert(engine && "toasts need a running engine");
  Toast& t = detail::makeOverlayRoot(*engine, "Toast", detail::kToastCanvasOrder).addComponent<Toast>();
  current() = Handle<Toast>(&t);
  return t;
}

void Toast::show(std::string message) { get().display(std::move(message)); }

void Toast::onCreate() {
  GameObject& strip = gameObject().createChild("Strip");
  auto& rect = strip.addComponent<RectTransform>();
  rect.pivot = {0.5f, 0.0f};
  rect.pin({0.5f, 0.0f}, kStripSize, {0.0f, kBottomMargin});
  strip_ = &strip;
  strip.addComponent<Image>().raycastTarget = false;  // taps go through to the game, as on a phone
  GameObject& text = strip.createChild("Text");
  text.addComponent<RectTransform>().stretch(24.0f);
  label_ = &text.addComponent<Text>();
  label_->fontSize = 44;
  strip.setActive(false);
}

void Toast::display(std::string message) {
  log::debug("toast: {}", message);
  history_.push_back(message);
  while (history_.size() > kHistorySize) history_.pop_front();
  // Built on the first display and kept on the image, so later toasts reuse it.
  if (Image& image = imageOf(*strip_); !image.texture) image.texture = roundedStrip();
  label_->text = std::move(message);
  age_ = 0.0f;
  // The previous toast may have left its faded colours behind.
  applyAlpha(1.0f);
  strip_->setActive(true);
}

void Toast::onFrame() {
  if (!visible()) return;
  age_ += Time::unscaledDeltaTime();
  if (age_ >= kShowSeconds + kFadeSeconds) {
    strip_->setActive(false);
    return;
  }
  applyAlpha(alpha());
}

void Toast::applyAlpha(float a) {
  imageOf(*strip_).color = {0.08f, 0.08f, 0.1f, 0.88f * a};
  label_->color = {1.0f, 1.0f, 1.0f, a};
}

bool Toast::visible() const { return strip_->activeSelf(); }

float Toast::alpha() const {
  if (!visible()) return 0.0f;
  // Before kShowSeconds the value exceeds 1 and is clamped; at age 2.25 it is 1 - 0.25 / 0.5 =
  // 0.5.
  return std::clamp(1.0f - (age_ - kShowSeconds) / kFadeSeconds, 0.0f, 1.0f);
}

const std::string& Toast::text() const { return label_->text; }

}  // namespace fp
