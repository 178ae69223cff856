#pragma once
// The promotion layer's reward objects as the splash scene keeps them: the scheduler (its start-up
// menu load switched off), the coin crediting and the coins-added pop-up with its texts, on the
// desktop test networks.

#include "PromotionFixture.h"
#include "core/GameData.h"
#include "platform/ui/Text.h"
#include "promotion/AdManager.h"
#include "promotion/CallbacksController.h"
#include "promotion/CoinsAddedPopUp.h"

namespace fp::test {

class RewardsTest : public PromotionTest {
 protected:
  RewardsTest() {
    manager = &game.create("AdManager").addComponent<AdManager>();
    manager->IsMenuLoaded = true;
    callbacks = &game.create("CallbacksController").addComponent<CallbacksController>();
    GameObject& root = game.create("CoinsAddedPopUp");
    popUp = &root.addComponent<CoinsAddedPopUp>();
    popUp->PopUp = &root.createChild("PopUp");
    popUp->CloseBtn = &popUp->PopUp->createChild("Close");
    popUp->Desc = &popUp->PopUp->createChild("Desc").addComponent<Text>();
    popUp->RewardDesc = &popUp->PopUp->createChild("Reward").addComponent<Text>();
    game.frames(1);
  }
  bool popUpOpen() const { return popUp->gameObject().activeSelf(); }

  AdManager* manager = nullptr;
  CallbacksController* callbacks = nullptr;
  CoinsAddedPopUp* popUp = nullptr;
};

}  // namespace fp::test
