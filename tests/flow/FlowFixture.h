#pragma once
// A game scene built in code for the flow tests: a GameManager with 37 hidden levels (each
// with a LevelManager), the HUD, the cover, the spiders, the pages and the level-complete
// screen, plus a scene manager over tiny scene files so that loads can be watched.

#include <fstream>
#include <string>

#include "TestGame.h"
#include "flow/ChestBox.h"
#include "flow/GameManager.h"
#include "flow/LevelComplete.h"
#include "flow/Loading.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/detail/WalCheck.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "core/FirebaseManager.h"
#include "platform/services/AnalyticsClient.h"
#include "promotion/AdManager.h"
#include "promotion/CallbacksController.h"
#include "promotion/CoinsAddedPopUp.h"
#include "puzzle/LevelManager.h"

namespace fp::test {

class FlowGame : public TestGame {
 public:
  FlowGame() {
    std::filesystem::create_directories(assets_.path() / "scenes");
    for (const char* name : {"Splash", "Menu", "Loading", "InGame"}) {
      std::ofstream(assets_.path() / "scenes" / (std::string(name) + ".scene.json"))
          << "{\"scene\": \"" << name << "\", \"objects\": [{\"name\": \"" << name << "Root\"}]}";
    }
    scenes = &engine().addSystem<SceneManager>(engine(), assets_.path());
  }

  // The scene now running, after any load asked for has taken effect.
  std::string sceneName() const { return scenes->activeSceneName(); }

  GameManager& buildGameScene() {
    GameObject& root = create("GameManager");
    gm = &root.addComponent<GameManager>();
    for (int i = 1; i <= 37; ++i) {
      GameObject& lv = create("Level" + std::to_string(i));
      lv.setActive(false);
      auto& lm = lv.addComponent<LevelManager>();
      lm.keyAnimPose = &lv.createChild("KeyPose");
      gm->levels.push_back(&lv);
      gm->levelScore.push_back(100 + i);
    }
    gm->Hud = &create("Hud");
    for (int k = 0; k < 3; ++k) {
      GameObject& key = gm->Hud->createChild("Key" + std::to_string(k));
      key.setActive(false);
      gm->gameKeys.push_back(&key);
      GameObject& fx = gm->Hud->createChild("KeyFx" + std::to_string(k));
      fx.setActive(false);
      gm->gameKeyEffects.push_back(&fx);
    }
    gm->levelNumber = &gm->Hud->createChild("LevelNumber").addComponent<Text>();
    gm->keyAnimPose = &create("KeyAnimPose");
    gm->screenMaskObj = &create("ScreenMaskObj");
    gm->screenMask = &gm->screenMaskObj->createChild("ScreenMask");
    gm->screenMask->transform().setPosition({0, 25, 0});
    gm->spidersTopToBottom = &create("SpidersDown");
    gm->spidersBottomToTop = &create("SpidersUp");
    gm->spidersTopToBottom->setActive(false);
    gm->spidersBottomToTop->setActive(false);
    for (const char* t : {"level1Tutorial", "level4Tutorial", "level5Tutorial", "level11Tutorial",
                          "level16Tutorial", "level19Tutorial"}) {
      tutorials[t] = &create(t);
      tutorials[t]->setActive(false);
    }
    gm->level1Tutorial = tutorials["level1Tutorial"];
    gm->level4Tutorial = tutorials["level4Tutorial"];
    gm->level5Tutorial = tutorials["level5Tutorial"];
    gm->level11Tutorial = tutorials["level11Tutorial"];
    gm->level16Tutorial = tutorials["level16Tutorial"];
    gm->level19Tutorial = tutorials["level19Tutorial"];
    for (int s = 0; s < 3; ++s) {
      GameObject& star = create("Star" + std::to_string(s));
      star.setActive(false);
      gm->stars.push_back(&star);
    }
    gm->levelFailedPage = &create("LevelFailedPage");
    gm->levelFailedPage->setActive(false);
    gm->settingsPage = &create("SettingsPage");
    gm->settingsPage->setActive(false);
    gm->levelCompletePage = &create("LevelCompletePage");
    gm->levelCompletePage->setActive(false);
    buildLevelComplete(*gm->levelCompletePage);
    return *gm;
  }

  void buildLevelComplete(GameObject& page) {
    lc = &page.addComponent<LevelComplete>();
    lc->levelScoreTxt = &page.createChild("Score").addComponent<Text>();
    lc->levelCompletedTxt = &page.createChild("Completed").addComponent<Text>();
    lc->progressTxt = &page.createChild("ProgressText").addComponent<Text>();
    lc->totalMoneyTxt = &page.createChild("Money").addComponent<Text>();
    for (int i = 0; i < 5; ++i) {
      GameObject& mark = page.createChild("Mark" + std::to_string(i));
      lc->progressApples.push_back(&mark);
    }
    lc->nextBtn = &page.createChild("Next");
    lc->bossBtn = &page.createChild("Boss");
    lc->openChestBtn = &page.createChild("OpenChest");
    lc->bossEffect = &page.createChild("BossEffect");
    lc->claimPage = &page.createChild("Claim");
    lc->claimPage->setActive(false);
    lc->pos = &page.createChild("CoinCentre");
    for (int i = 0; i < 4; ++i) lc->imgs.push_back(&page.createChild("Coin" + std::to_string(i)));
  }

  // The promotion objects the level controller calls, as the splash scene keeps them: the
  // scheduler (it records every page that asks for its actions), the analytics hub (its events go
  // to the data folder), the coin crediting and the coins-added pop-up. Call before the scene is
  // built, so the hub is published when the level controller starts.
  void addPromotion() {
    ads = &create("AdManager").addComponent<AdManager>();
    ads->IsMenuLoaded = true;  // the start-up's menu load is not this fixture's business
    ads->reachability = [this] { return online; };
    create("FirebaseManager").addComponent<FirebaseManager>();
    callbacks = &create("CallbacksController").addComponent<CallbacksController>();
    GameObject& popUp = create("CoinsAddedPopUp");
    coinsPopUp = &popUp.addComponent<CoinsAddedPopUp>();
    coinsPopUp->PopUp = &popUp.createChild("PopUp");
    coinsPopUp->CloseBtn = &coinsPopUp->PopUp->createChild("Close");
    coinsPopUp->Desc = &coinsPopUp->PopUp->createChild("Desc").addComponent<Text>();
    coinsPopUp->RewardDesc = &coinsPopUp->PopUp->createChild("Reward").addComponent<Text>();
    frames(1);
  }
  std::vector<nlohmann::json> analyticsEvents() const {
    return AnalyticsClient::readEvents(dataDir() / AnalyticsClient::kFileName);
  }

  // A level n running: stored, the scene built, its first frame done and the intro over.
  GameManager& startLevel(int n) {
    Prefs::current().setInt("selectedLevel", n);
    buildGameScene();
    run(3.0f);
    return *gm;
  }

  // Transactions the store has written so far (its log is not checkpointed in a test's few writes).
  static size_t storeCommits() {
    return detail::checkWal(Prefs::current().file().string() + "-wal").commits;
  }

  SceneManager* scenes = nullptr;
  GameManager* gm = nullptr;
  LevelComplete* lc = nullptr;
  AdManager* ads = nullptr;
  CallbacksController* callbacks = nullptr;
  CoinsAddedPopUp* coinsPopUp = nullptr;
  bool online = true;
  std::map<std::string, GameObject*> tutorials;

 private:
  TempDir assets_;
};

}  // namespace fp::test
