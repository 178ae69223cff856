/*
 * Shows one social-service button at a time, starting from a turn kept in the preferences.
 * Activation leads through Open, which fills in the reward texts, to GetBtnDisplay, which finds an
 * unused service, shows its button and stores the turn after it. A click passes the press guard,
 * hands the reward to AdManager and calls GetBtnDisplay again. The used flags are read here but
 * not written, so a service leaves the turn once its stored flag reads "true".
 */
#include "promotion/SocialBtnsController.h"

#include <array>
#include <string>

#include "core/PrefKeys.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "promotion/AdManager.h"

namespace fp {
namespace {

// The type number ties together kUsedKeys, button() and the stored turn, so a change of order has
// to be made in all of them and would give stored turns another meaning.
constexpr int kTypes = 4;
// By type: 0 social network, 1 video channel, 2 micro-blog, 3 photo sharing.
constexpr std::array<std::string_view, kTypes> kUsedKeys{prefkeys::FacebookUsed, prefkeys::YoutubeUsed,
                                                         prefkeys::TwitterUsed, prefkeys::InstagramUsed};

// Anything but "true" counts as unused.
bool used(int type) { return Prefs::current().getString(kUsedKeys[static_cast<size_t>(type)], "false") == "true"; }

// A text the scene did not set is skipped.
void setNumber(Text* text, int value) {
  if (text) text->text = std::to_string(value);
}

// Null when the run has no AdManager, so callers test the result before using it.
AdManager* scheduler() {
  if (!AdManager::instance) log::warn("SocialBtnsController: no AdManager in the run");
  return AdManager::instance;
}

}  // namespace

SocialBtnsController* SocialBtnsController::instance = nullptr;

void SocialBtnsController::describe(ComponentType<SocialBtnsController>& t) {
  t.field("FacebookBtn", &SocialBtnsController::FacebookBtn)
      .field("YoutubeBtn", &SocialBtnsController::YoutubeBtn)
      .field("TwitterBtn", &SocialBtnsController::TwitterBtn)
      .field("InstagramBtn", &SocialBtnsController::InstagramBtn)
      .field("FBCoinsTxt", &SocialBtnsController::FBCoinsTxt)
      .field("YoutubeCoinsTxt", &SocialBtnsController::YoutubeCoinsTxt)
      .field("TwitterCoinsTxt", &SocialBtnsController::TwitterCoinsTxt)
      .field("InstagramCoinsTxt", &SocialBtnsController::InstagramCoinsTxt)
      .field("FBRewardCoins", &SocialBtnsController::FBRewardCoins)
      .field("YoutubeRewardCoins", &SocialBtnsController::YoutubeRewardCoins)
      .field("TwitterRewardCoins", &SocialBtnsController::TwitterRewardCoins)
      .field("InstagramRewardCoins", &SocialBtnsController::InstagramRewardCoins);
  t.method("Open", &SocialBtnsController::Open)
      .method("Close", &SocialBtnsController::Close)
      .method("FacebookBtnClick", &SocialBtnsController::FacebookBtnClick)
      .method("YoutubeBtnClick", &SocialBtnsController::YoutubeBtnClick)
      .method("TwitterBtnClick", &SocialBtnsController::TwitterBtnClick)
      .method("InstagramBtnClick", &SocialBtnsController::InstagramBtnClick);
}

void SocialBtnsController::onCreate() { instance = this; }

// A page shown again in the frame after it opened is the same opening: the menu scene comes in
// with its main page shown, and the menu's first frame hides every page and shows it again. As two
// openings, the first service would be skipped before anyone saw it.
void SocialBtnsController::onActivate() {
  // The kNever test matters at frame 0: the unsigned difference 0 - kNever wraps to 1 and would
  // pass for a repeat. After an opening in frame 10, an activation in frame 11 is dropped and one
  // in frame 12 opens anew. A dropped one leaves openedFrame_ alone, so repeats do not stretch the
  // window.
  if (openedFrame_ != kNever && Time::frameCount() - openedFrame_ <= 1) return;
  Open();
}

void SocialBtnsController::onDestroy() {
  // A newer controller may already have taken the slot; its pointer must stay.
  if (instance == this) instance = nullptr;
}

GameObject* SocialBtnsController::button(int type) const {
  switch (type) {
    case 0: return FacebookBtn;
    case 1: return YoutubeBtn;
    case 2: return TwitterBtn;
    case 3: return InstagramBtn;
    default: return nullptr;
  }
}

bool SocialBtnsController::pressTaken(const char* which) const {
  // True means the press counts. Unscaled time keeps the guard running while game time is slowed
  // or stopped, and the far negative start value of shownAt_ lets a press through before any
  // button was shown.
  if (Time::unscaledTime() - shownAt_ >= kPressGuardSeconds) return true;
  log::debug("SocialBtnsController.{}: the button has just appeared; press ignored", which);
  return false;
}

void SocialBtnsController::Open() {
  // Recorded before setActive, so that an onActivate set off by that call sees a difference of 0
  // and does not open a second time.
  openedFrame_ = Time::frameCount();
  gameObject().setActive(true);
  setNumber(FBCoinsTxt, FBRewardCoins);
  setNumber(YoutubeCoinsTxt, YoutubeRewardCoins);
  setNumber(TwitterCoinsTxt, TwitterRewardCoins);
  setNumber(InstagramCoinsTxt, InstagramRewardCoins);
  BtnType = Prefs::current().getInt(prefkeys::ScocialBtnType, 0);
  hideAllBtns();
  GetBtnDisplay();
}

void SocialBtnsController::Close() { gameObject().setActive(false); }

void SocialBtnsController::hideAllBtns() {
  for (int type = 0; type < kTypes; ++type) hide(button(type));
}

// Tries each type once at most, starting at the stored one.
void SocialBtnsController::GetBtnDisplay() {
  hideAllBtns();
  IsFoundPossibility = false;
  // With nothing left to offer, the stored turn stays as it is, and shownType() gives -1 because
  // IsFoundPossibility was cleared above.
  if (used(0) && used(1) && used(2) && used(3)) return;
  Prefs& prefs = Prefs::current();
  BtnType = prefs.getInt(prefkeys::ScocialBtnType, 0);
  if (BtnType < 0 || BtnType > 3) {
    // 4 is what the photo-sharing button leaves behind; anything else is a damaged value.
    if (BtnType != 4) log::warn("stored \"ScocialBtnType\" is {}, not 0 to 4; read as 0", BtnType);
    BtnType = 0;
  }
  // With 2 stored, type 2 used and type 3 unused, the first try moves the turn to 3, the second
  // shows button 3 and stores 4, and the next look-up reads that 4 as 0.
  for (int tries = 0; tries < kTypes; ++tries) {
    if (!used(BtnType)) {
      show(button(BtnType));
      IsFoundPossibility = true;
      shownAt_ = Time::unscaledTime();
      // The store gets the following type while BtnType keeps the one on show, which shownType()
      // reports.
      prefs.setInt(prefkeys::ScocialBtnType, BtnType + 1);
      if (AdManager::instance) AdManager::instance->notePopUp("SocialBtn", std::string(kUsedKeys[static_cast<size_t>(BtnType)]));
      return;
    }
    // Wraps from 3 back to 0, so types before the starting one get their try too.
    BtnType = BtnType + 1 > 3 ? 0 : BtnType + 1;
    prefs.setInt(prefkeys::ScocialBtnType, BtnType);
  }
}

void SocialBtnsController::FacebookBtnClick() {
  if (!pressTaken("FacebookBtnClick")) return;
  // Without an AdManager no reward call is made, yet the panel still moves on to the next button.
  // The other three click methods work the same way.
  if (AdManager* ads = scheduler()) ads->FBLike(FBRewardCoins);
  GetBtnDisplay();
}
void SocialBtnsController::YoutubeBtnClick() {
  if (!pressTaken("YoutubeBtnClick")) return;
  if (AdManager* ads = scheduler()) ads->YoutubeSubscribe(YoutubeRewardCoins);
  GetBtnDisplay();
}
void SocialBtnsController::TwitterBtnClick() {
  if (!pressTaken("TwitterBtnClick")) return;
  if (AdManager* ads = scheduler()) ads->TwitterFollow(TwitterRewardCoins);
  GetBtnDisplay();
}
void SocialBtnsController::InstagramBtnClick() {
  if (!pressTaken("InstagramBtnClick")) return;
  if (AdManager* ads = scheduler()) ads->InstagramFollow(InstagramRewardCoins);
  GetBtnDisplay();
}

}  // namespace fp
