/*
 * Builds one JSON object describing the promotion layer at the moment of the call, read mostly
 * through the `instance` pointers of its controllers. A part whose object does not exist is left
 * out, so a reader must test for the key first; "config" is the exception and becomes null. The
 * bridge's calls and messages come from static lists and are present in every result. Small
 * helpers turn textures, the configuration and call arguments into JSON values.
 */
#include "app/PromotionState.h"

#include "platform/android/AndroidBridge.h"
#include "platform/android/DesktopWebViewActivity.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "promotion/AdManager.h"
#include "promotion/CallbacksController.h"
#include "promotion/CoinsAddedPopUp.h"
#include "promotion/SocialBtnsController.h"
#include "promotion/LCMoreGames.h"
#include "promotion/MenuAdPage.h"
#include "promotion/RemoteConfig.h"
#include "promotion/WebViewController.h"

#include <cmath>

namespace fp::app {
namespace {

// An image is told by its size, such as "512x256", and a missing one by null.
nlohmann::json imageOf(const std::shared_ptr<const Texture>& t) {
  if (!t) return nullptr;
  return std::to_string(t->width()) + "x" + std::to_string(t->height());
}

// Keys repeat the field names as they stand in AdManager, so a value can be traced to its field by
// a text search.
nlohmann::json configOf(const AdManager& a) {
  // A null texture still adds an entry, so positions here match those in MgImgList.
  nlohmann::json images = nlohmann::json::array();
  for (const auto& t : a.MgImgList) images.push_back(imageOf(t));
  // nlohmann reads a braced list as an object only while every entry is a pair that starts with a
  // string; one entry of another shape would turn the whole into an array. An unset
  // lastInterstitialOpened becomes null, and both sides of its conditional are wrapped as json
  // because they must share a type.
  return {{"AllCommonUrl", a.AllCommonUrl},
          {"MenuAdUrl", a.MenuAdUrl},
          {"RatingPopInLevels", a.RatingPopInLevels},
          {"SharingPopInLevels", a.SharingPopInLevels},
          {"RateCoins", a.RateCoins},
          {"ShareCoins", a.ShareCoins},
          {"RotationAdsList", a.RotationAdsList},
          {"RotationVideoAdsList", a.RotationVideoAdsList},
          {"RateDesc", a.RateDesc},
          {"ShareDesc", a.ShareDesc},
          {"LcAdDelay", a.LcAdDelay},
          {"LfAdDelay", a.LfAdDelay},
          {"PreLfAdDelay", a.PreLfAdDelay},
          {"LsAdDelay", a.LsAdDelay},
          {"UpgradeAdDelay", a.UpgradeAdDelay},
          {"AdDelay", a.AdDelay},
          {"LastAdShownTime", a.LastAdShownTime},
          {"AdFromLevel", a.AdFromLevel},
          {"lastInterstitialOpened", a.lastInterstitialOpened() ? nlohmann::json(*a.lastInterstitialOpened()) : nlohmann::json()},
          {"ShareUrl", a.ShareUrl},
          {"AdInPages", a.AdInPages},
          {"MgImgLinkList", a.MgImgLinkList},
          {"MgLinkToList", a.MgLinkToList},
          {"MgImgList", images},
          {"MenuAdImgLink", a.MenuAdImgLink},
          {"MenuAdLinkTo", a.MenuAdLinkTo},
          {"MgLink", a.MgLink},
          {"ExitLink", a.ExitLink},
          {"menuAdImg", imageOf(a.menuAdImg)},
          {"IsMenuLoaded", a.IsMenuLoaded},
          {"IsMenuAdOpened", a.IsMenuAdOpened}};
}

// Arguments keep their order and their type, so the text "5" and the number 5 stay distinct.
// Whatever is not a string is taken as an int: should BridgeArg gain a third type, std::get would
// throw here until it has its own branch.
nlohmann::json argsOf(const BridgeCall& c) {
  nlohmann::json out = nlohmann::json::array();
  for (const BridgeArg& a : c.args) {
    if (const auto* s = std::get_if<std::string>(&a)) out.push_back(*s);
    else out.push_back(std::get<int>(a));
  }
  return out;
}

}  // namespace

nlohmann::json promotionState() {
  nlohmann::json out = {{"configBase", configBase()}};
  out["config"] = AdManager::instance ? configOf(*AdManager::instance) : nlohmann::json(nullptr);
  if (LCMoreGames* s = LCMoreGames::instance) {
    nlohmann::json shown = nlohmann::json::array();
    // Records positions in MGList counted from 0, not names: [0, 2] means that the entry at 1 is
    // null or inactive.
    for (size_t i = 0; i < s->MGList.size(); ++i)
      if (s->MGList[i] && s->MGList[i]->activeInHierarchy()) shown.push_back(i);
    out["moreGamesStrip"] = {{"open", s->gameObject().activeInHierarchy()}, {"built", s->IsCreatedMGList},
                             {"buttonsShown", shown}};
  }
  if (MenuAdPage* p = MenuAdPage::instance) out["menuAdPage"] = {{"open", p->gameObject().activeInHierarchy()}};
  if (WebViewController* w = WebViewController::instance)
    out["webViews"] = {{"showWebView", w->showWebView}, {"showExitView", w->showExitView}};
  if (DesktopWebViewActivity* d = DesktopWebViewActivity::find()) {
    // Any view other than these two reads as "none", so a new one needs its own word here.
    const char* shown = d->shown() == DesktopWebViewActivity::View::MoreGames ? "moreGames"
                        : d->shown() == DesktopWebViewActivity::View::Exit    ? "exit"
                                                                               : "none";
    out["desktopWebView"] = {{"shown", shown}, {"address", d->shownAddress()}};
  }
  // Made with array() so that an empty list prints as [], where a default json value would print
  // as null.
  nlohmann::json calls = nlohmann::json::array();
  for (const BridgeCall& c : AndroidBridge::calls())
    calls.push_back({{"class", c.className}, {"method", c.method}, {"args", argsOf(c)}});
  nlohmann::json messages = nlohmann::json::array();
  for (const BridgeMessage& m : AndroidBridge::delivered())
    messages.push_back({{"object", m.object}, {"method", m.method}, {"arg", m.arg}});
  if (CallbacksController* c = CallbacksController::instance) {
    nlohmann::json credits = nlohmann::json::array();
    for (const CallbacksController::Credit& k : c->credits())
      credits.push_back({{"coins", k.coins}, {"desc", rewardDescName(k.desc)}, {"type", rewardTypeName(k.type)},
                         {"total", k.total}});
    out["coinsCredited"] = credits;
  }
  if (AdManager* a = AdManager::instance) {
    nlohmann::json shown = nlohmann::json::array();
    // Times are rounded to hundredths: 12.3456 becomes 1234.56, then 1235, then 12.35. Working in
    // double matters, since 12.35 held as a float would print with a tail of stray digits.
    for (const AdManager::PopUpShown& p : a->popUpsShown())
      shown.push_back({{"popUp", p.name}, {"detail", p.detail}, {"time", std::round(static_cast<double>(p.time) * 100.0) / 100.0}});
    out["popUpsShown"] = shown;
  }
  if (CoinsAddedPopUp* p = CoinsAddedPopUp::instance) out["coinsAddedPopUp"] = {{"open", p->gameObject().activeInHierarchy()}};
  if (SocialBtnsController* s = SocialBtnsController::instance) out["socialButton"] = s->shownType();
  // The default nlohmann::json sorts its keys, so the order in which the parts are set does not
  // show in the output.
  out["bridgeCalls"] = calls;
  out["bridgeMessages"] = messages;
  return out;
}

}  // namespace fp::app
