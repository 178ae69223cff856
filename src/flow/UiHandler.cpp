/*
 * Switches the menu scene between its pages and hands a chosen level to the loading scene. The
 * Show methods go through showPage, while the click methods first check canClick and then schedule
 * a Show method 0.3 s later. canClick starts false, so clicks do nothing until the first page's
 * EnableClick call, a second after it shows.
 */
#include "flow/UiHandler.h"

#include "core/GameData.h"
#include "core/PlayServicesController.h"
#include "flow/Loading.h"
#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"

namespace fp {

UiHandler* UiHandler::intsance = nullptr;
bool UiHandler::victoryPending = false;

void UiHandler::describe(ComponentType<UiHandler>& t) {
  t.field("allPages", &UiHandler::allPages);
  t.method("ShowMenu", &UiHandler::ShowMenu)
      .method("ShowLevelsSelection", &UiHandler::ShowLevelsSelection)
      .method("ShowHud", &UiHandler::ShowHud)
      .method("ShowVictoryPage", &UiHandler::ShowVictoryPage)
      .method("HideAllPages", &UiHandler::HideAllPages)
      .method("OnPlayClick", &UiHandler::OnPlayClick)
      .method("OnLevelsClick", &UiHandler::OnLevelsClick)
      .method("OnBackClick", &UiHandler::OnBackClick)
      .method("LoadLevel", &UiHandler::LoadLevel);
}

void UiHandler::onFirstFrame() {
  intsance = this;
  // The player is signed in from the real menu; the controller checks once per run, so later
  // visits to the menu ask nothing. The menu's advert actions stay with the sample menu.
  if (PlayServicesController::instance) PlayServicesController::instance->CheckAutoSignIn();
  else log::warn("UiHandler: no game-services controller in the run for the sign-in");
  if (victoryPending) {
    // The flag is static and outlives this scene, so it is cleared here; otherwise every later
    // visit to the menu would open on the victory page.
    victoryPending = false;
    ShowVictoryPage();
  } else {
    ShowMenu();
  }
}

void UiHandler::onDestroy() {
  // onFirstFrame takes the pointer over without a check, so a newer handler may hold it by now and
  // must keep it.
  if (intsance == this) intsance = nullptr;
}

// A page index past the end of allPages leaves every page hidden.
void UiHandler::showPage(size_t page) {
  HideAllPages();
  if (page < allPages.size()) show(allPages[page]);
  invoke("EnableClick", 1.0f, [this] { EnableClick(); });
}

void UiHandler::ShowMenu() { showPage(0); }
void UiHandler::ShowLevelsSelection() { showPage(1); }
void UiHandler::ShowHud() { showPage(1); }
void UiHandler::ShowVictoryPage() { showPage(2); }
void UiHandler::HideAllPages() { hideAll(allPages); }

void UiHandler::OnPlayClick() {
  if (!canClick) return;
  invoke("ShowLevelsSelection", 0.3f, [this] { ShowLevelsSelection(); });
}

void UiHandler::OnLevelsClick() {
  if (!canClick) return;
  invoke("ShowLevelsSelection", 0.3f, [this] { ShowLevelsSelection(); });
}

void UiHandler::OnBackClick() {
  if (!canClick) return;
  // Cleared at once, so further clicks are ignored until an EnableClick call raises it again.
  canClick = false;
  invoke("ShowMenu", 0.3f, [this] { ShowMenu(); });
}

// Both values are static or stored state that the next scenes pick up, so they are set before
// loadScene. `nextlevel` keeps its last value between loads and is therefore named each time.
void UiHandler::LoadLevel(int index) {
  GameData::SetSelectedLevel(index);
  Loading::nextlevel = "InGame";
  loadScene("Loading");
}

}  // namespace fp
