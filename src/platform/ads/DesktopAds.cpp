/*
 * Simulates an advert service inside the engine's frame loop. A load is a countdown and a callback
 * in loads_, run down by onFrame; full-screen adverts go to a single TestAdvert child, and banners
 * are UI strips on a layer drawn below it. The instance is reached through a static handle, and
 * get() creates one when find() has none for the running engine. banners_ and bannerObjects_ run
 * in parallel: index i in both is the same banner.
 */
#include "platform/ads/DesktopAds.h"

#include <cassert>
#include <utility>

#include "platform/ads/PlacementAdNetwork.h"
#include "platform/ads/UnitRewardedVideo.h"
#include "platform/ads/detail/OverlayRoot.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fp {
namespace {

Handle<DesktopAds>& current() {
  static Handle<DesktopAds> h;
  return h;
}

// The anchor (and pivot) of each position, so the strip sits inside that edge or corner.
glm::vec2 anchorOf(AdPosition p) {
  // For example, BottomLeft gives {0, 0}: used as both anchor and pivot, it puts the strip's own
  // lower-left corner on the layer's lower-left corner.
  switch (p) {
    case AdPosition::Top: return {0.5f, 1.0f};
    case AdPosition::Bottom: return {0.5f, 0.0f};
    case AdPosition::TopLeft: return {0.0f, 1.0f};
    case AdPosition::TopRight: return {1.0f, 1.0f};
    case AdPosition::BottomLeft: return {0.0f, 0.0f};
    case AdPosition::BottomRight: return {1.0f, 0.0f};
    case AdPosition::Center: return {0.5f, 0.5f};
    case AdPosition::CenterLeft: return {0.0f, 0.5f};
    case AdPosition::CenterRight: return {1.0f, 0.5f};
  }
  // Reached only by a value outside the enum, which is placed like Bottom.
  return {0.5f, 0.0f};
}

}  // namespace

DesktopAds* DesktopAds::find() {
  DesktopAds* ads = current().get();
  // The handle is static and may still name the networks of another engine. Those must not be
  // handed out, so get() then makes new ones.
  return ads && ads->engine() == Engine::current() ? ads : nullptr;
}

DesktopAds& DesktopAds::get() {
  if (DesktopAds* ads = find()) return *ads;
  Engine* engine = Engine::current();
  assert(engine && "the desktop advert networks need a running engine");
  DesktopAds& ads = detail::makeOverlayRoot(*engine, "DesktopAds", detail::kAdvertCanvasOrder).addComponent<DesktopAds>();
  current() = Handle<DesktopAds>(&ads);
  return ads;
}

DesktopAds::DesktopAds()
    : placements_(std::make_unique<PlacementAdNetwork>()), rewardedVideo_(UnitRewardedVideo::make()) {}

// Defined here, where PlacementAdNetwork is a complete type, as destroying the unique_ptr to it
// requires.
DesktopAds::~DesktopAds() = default;

void DesktopAds::onCreate() {
  GameObject& self = gameObject();
  bannerLayer_ = &self.createChild("Banners");
  bannerLayer_->addComponent<RectTransform>().stretch();
  // Created last so it draws over the banners.
  advert_ = &self.createChild("TestAdvert").addComponent<TestAdvert>();
}

void DesktopAds::onFrame() {
  const float dt = Time::unscaledDeltaTime();
  // The countdown runs before the callbacks, so a load started by a callback loses no time until
  // the next frame.
  for (PendingLoad& l : loads_) l.remaining -= dt;
  // Completions may start new loads: take the due ones out before calling them.
  std::vector<PendingLoad> due;
  std::erase_if(loads_, [&](PendingLoad& l) {
    if (l.remaining > static_cast<float>(kTimeEpsilon)) return false;
    due.push_back(std::move(l));
    return true;
  });
  for (PendingLoad& l : due) {
    // failLoads is read when a load falls due, not when it was asked for, so flipping it also
    // affects loads already waiting.
    if (failLoads) l.done(false, failMessage);
    else l.done(true, {});
  }
}

void DesktopAds::load(std::function<void(bool, const std::string&)> done) {
  loads_.push_back({loadSeconds, std::move(done)});
}

bool DesktopAds::showAdvert(std::string label, TestAdvert::Closed closed) {
  return advert_->show(std::move(label), advertSeconds, std::move(closed));
}

int DesktopAds::addBanner(std::string label, AdPosition position, AdSize size) {
  // Ids start at 1, which leaves 0 free for a caller to mean no banner.
  const int id = nextBanner_++;
  GameObject& strip = bannerLayer_->createChild("Banner" + std::to_string(id));
  const glm::vec2 anchor = anchorOf(position);
  // A 320x50 banner becomes 960x150 design px.
  const glm::vec2 px{size.width * kDesignPxPerPoint, size.height * kDesignPxPerPoint};
  auto& rect = strip.addComponent<RectTransform>();
  rect.pivot = anchor;
  rect.pin(anchor, px);
  strip.addComponent<Image>().color = {0.93f, 0.85f, 0.35f, 0.95f};
  GameObject& text = strip.createChild("Label");
  text.addComponent<RectTransform>().stretch(8.0f);
  Text& t = text.addComponent<Text>();
  t.text = label;
  t.fontSize = 34;
  t.color = {0.1f, 0.1f, 0.1f, 1};
  banners_.push_back({id, std::move(label), position, size});
  bannerObjects_.push_back(&strip);
  return id;
}

void DesktopAds::removeBanner(int id) {
  for (size_t i = 0; i < banners_.size(); ++i) {
    if (banners_[i].id != id) continue;
    bannerObjects_[i]->setActive(false);  // gone from the screen now; the object at frame end
    fp::destroy(bannerObjects_[i]);
    // Both lists lose the same index, or later banners would be paired with the wrong objects.
    banners_.erase(banners_.begin() + static_cast<long>(i));
    bannerObjects_.erase(bannerObjects_.begin() + static_cast<long>(i));
    return;
  }
}

ScreenRect DesktopAds::bannerRect(int id) const {
  const Canvas* canvas = gameObject().getComponent<Canvas>();
  for (size_t i = 0; i < banners_.size(); ++i)
    if (banners_[i].id == id && canvas) return canvas->rectOf(*bannerObjects_[i]);
  return {};
}

}  // namespace fp
