/*
 * Gives the page tests a small live scene and puts process-wide state into a known condition
 * around each test. The constructor first resets the browser, bridge, quit flag and network state,
 * then creates the scheduler and coin crediting, then the pages, and finally runs one frame. Tests
 * drive the pages through the raw pointers and read results from the stored data, the browser and
 * bridge histories and the coin pop-up. The destructor lifts the overrides that would otherwise
 * reach later tests.
 */
#pragma once
// The promotion pages as the splash and game scenes hold them, built small: the advert
// scheduler, the coin crediting with its pop-up, and the rate, share and welcome-gift pages with
// the objects their fields name. Nothing is opened outside the process.

#include <gtest/gtest.h>

#include "TestGame.h"
#include "core/GameCoreComponents.h"
#include "core/GameData.h"
#include "pages/PagesComponents.h"
#include "pages/RatePage.h"
#include "pages/SharePage.h"
#include "pages/WelcomeGiftPage.h"
#include "platform/android/AndroidBridge.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/net/Reachability.h"
#include "platform/os/Application.h"
#include "platform/os/Browser.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "promotion/AdManager.h"
#include "promotion/CallbacksController.h"
#include "promotion/CoinsAddedPopUp.h"
#include "promotion/PromotionComponents.h"

namespace fp::test {

class PagesTest : public ::testing::Test {
 protected:
  PagesTest() {
    // These run once per test on the same global registry, so registering the same components
    // again has to be harmless.
    registerGameCoreComponents(ComponentRegistry::global());
    registerPagesComponents(ComponentRegistry::global());
    registerPromotionComponents(ComponentRegistry::global());
    // A test that wants the store to fail sets its own opener later, in its body, which replaces
    // this one.
    Browser::openNothing();
    Browser::clearHistory();
    AndroidBridge::clearHistory();
    Application::resetQuit();
    // Forced online so that results don't depend on the network of the machine running the tests.
    net::Reachability::force(true);
    ad = &game.create("AdManager").addComponent<AdManager>();
    callbacks = &game.create("CallbacksController").addComponent<CallbacksController>();
    GameObject& popUpObject = game.create("CoinsAddedPopUp");
    coinsPopUp = &popUpObject.addComponent<CoinsAddedPopUp>();
    buildRatePage();
    buildSharePage();
    buildWelcomeGift();
    // Comes last because components act in this frame and need their fields filled. On a first run
    // it also opens the welcome gift, so that page is already up when a test body starts.
    game.frames(1);
  }
  // This body runs before the members are destroyed, so the scene still exists while the overrides
  // are lifted.
  ~PagesTest() override {
    Browser::setOpener(nullptr);
    net::Reachability::force(std::nullopt);
    Application::resetQuit();
  }

  void buildRatePage() {
    GameObject& o = game.create("RatePage");
    rate = &o.addComponent<RatePage>();
    rate->PopUp = &o.createChild("PopUp");
    // Pushed in order: entry i is star i + 1, so StarClick(3) should light entries 0 to 2.
    for (int i = 0; i < 5; ++i) rate->FillStars.push_back(&rate->PopUp->createChild("Fill" + std::to_string(i + 1)));
    rate->RateBtn = &rate->PopUp->createChild("RateBtn");
    rate->ThankYouBtn = &rate->PopUp->createChild("ThankYouBtn");
    rate->Desc = &rate->PopUp->createChild("Desc").addComponent<Text>();
    // A placeholder that opening the page must replace with the scheduler's RateDesc.
    rate->Desc->text = "layout text";
  }
  void buildSharePage() {
    GameObject& o = game.create("SharePage");
    share = &o.addComponent<SharePage>();
    share->PopUp = &o.createChild("PopUp");
    share->CloseBtn = &share->PopUp->createChild("CloseBtn");
    share->Desc = &share->PopUp->createChild("Desc").addComponent<Text>();
  }
  void buildWelcomeGift() {
    GameObject& o = game.create("WelcomeGiftPage");
    gift = &o.addComponent<WelcomeGiftPage>();
    gift->PopUp = &o.createChild("PopUp");
    gift->ClaimBtn = &gift->PopUp->createChild("ClaimBtn");
    // Kept so that tests can click the real button and see whether it still takes a press.
    claim = &gift->ClaimBtn->addComponent<Button>();
    claim->onClick.add([this] { gift->claimBtnClick(); });  // as the scene binds it
  }

  int litStars() const {
    int n = 0;
    for (GameObject* s : rate->FillStars) n += s->activeSelf() ? 1 : 0;
    return n;
  }
  bool coinsPopUpShown() const { return coinsPopUp->gameObject().activeSelf(); }
  // Looks through all the calls since the constructor cleared the list, so the wanted call need
  // not be the last.
  bool bridgeCalled(std::string_view method) const {
    for (const BridgeCall& c : AndroidBridge::calls())
      if (c.method == method) return true;
    return false;
  }

  TestGame game;
  AdManager* ad = nullptr;
  CallbacksController* callbacks = nullptr;
  CoinsAddedPopUp* coinsPopUp = nullptr;
  RatePage* rate = nullptr;
  SharePage* share = nullptr;
  WelcomeGiftPage* gift = nullptr;
  Button* claim = nullptr;
};

}  // namespace fp::test
