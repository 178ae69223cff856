/*
 * Shows a full-screen advert over the menu after a delay and opens its target when pressed. Open
 * schedules showMenuAd on AdManager, or calls it at once when there is none. SetMenuAdTexture
 * hands over the picture separately, so it has to run before the page appears for the new picture
 * to be there from the start.
 */
#include "promotion/MenuAdPage.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/net/Address.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "promotion/AdManager.h"

namespace fp {

MenuAdPage* MenuAdPage::instance = nullptr;

void MenuAdPage::describe(ComponentType<MenuAdPage>& t) {
  t.field("MenuAdImg", &MenuAdPage::MenuAdImg).field("CloseBtn", &MenuAdPage::CloseBtn);
  t.method("Open", &MenuAdPage::Open)
      .method("Close", &MenuAdPage::Close)
      .method("MenuAdClick", &MenuAdPage::MenuAdClick)
      .method("showMenuAd", &MenuAdPage::showMenuAd);
}

void MenuAdPage::onCreate() {
  instance = this;
  gameObject().keepAcrossLoads();
  gameObject().setActive(false);
}

void MenuAdPage::onDestroy() {
  if (instance == this) instance = nullptr;
}

// The delayed call runs on the scheduler, whose object is active while this page is hidden.
void MenuAdPage::Open() {
  const float delay = AdManager::instance ? AdManager::instance->menuAdDelay : 1.0f;
  // The call looks up `instance` when it fires instead of capturing this page, so a page destroyed
  // during the delay is simply not shown.
  if (AdManager::instance) AdManager::instance->invoke("showMenuAd", delay, [] { if (instance) instance->showMenuAd(); });
  else showMenuAd();
}

void MenuAdPage::showMenuAd() {
  gameObject().setActive(true);
  if (MenuAdImg) MenuAdImg->CrossFadeAlpha(1.0f, 1.0f, true);
  if (CloseBtn) {
    // The growth ends at the scale the button has now, so full size is set first in case an
    // earlier growth was cut short.
    CloseBtn->transform().setLocalScale({1, 1, 1});
    Tween::scaleFrom(*CloseBtn, {.x = 0, .y = 0, .time = 0.4f, .delay = 2.5f, .easetype = EaseType::spring});
  }
}

void MenuAdPage::MenuAdClick() {
  // Without an AdManager the link is empty; the address call is still made and the page closes
  // either way.
  const std::string link = AdManager::instance ? AdManager::instance->MenuAdLinkTo : std::string();
  log::debug("MenuAdLink={}", link);
  net::openAddress(link, "the menu advert's target");
  Close();
}

void MenuAdPage::Close() { gameObject().setActive(false); }

void MenuAdPage::SetMenuAdTexture() {
  if (MenuAdImg && AdManager::instance) MenuAdImg->texture = AdManager::instance->menuAdImg;
}

}  // namespace fp
