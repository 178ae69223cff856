/*
 * Rotates through buttons that advertise other games, taking pictures and links from AdManager.
 * CreateMGList puts the pictures on the buttons and sets how many take part; Open hides every
 * button and lets SetMGList reveal the next one. A press goes through MGBtnClick, which looks up
 * the link by the button's index, so buttons, pictures and links must share one order.
 */
#include "promotion/LCMoreGames.h"

#include <algorithm>

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/net/Address.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "promotion/AdManager.h"

namespace fp {

LCMoreGames* LCMoreGames::instance = nullptr;

void LCMoreGames::describe(ComponentType<LCMoreGames>& t) {
  t.field("MGList", &LCMoreGames::MGList);
  t.method("Open", &LCMoreGames::Open).method("Close", &LCMoreGames::Close).method("MGBtnClick", &LCMoreGames::MGBtnClick);
}

void LCMoreGames::onCreate() {
  instance = this;
  gameObject().keepAcrossLoads();
  IsCreatedMGList = false;
  gameObject().setActive(false);
}

void LCMoreGames::onDestroy() {
  if (instance == this) instance = nullptr;
}

void LCMoreGames::CreateMGList(int count) {
  MgListCount = count;
  IsCreatedMGList = true;
  const auto& images = AdManager::instance->MgImgList;
  for (size_t i = 0; i < images.size() && i < MGList.size(); ++i) {
    // A slot whose image failed keeps the button's scene image.
    if (!images[i] || !MGList[i]) continue;
    if (auto* img = MGList[i]->getComponent<Image>()) img->texture = images[i];
  }
}

void LCMoreGames::Open() {
  // Without any pictures in the list the strip stays closed and the stored turn does not move.
  if (!AdManager::instance || AdManager::instance->MgImgList.empty()) return;
  gameObject().setActive(true);
  // The button from the last opening is still active and would otherwise stay beside the new one.
  for (GameObject* b : MGList)
    if (b) b->setActive(false);
  SetMGList();
}

void LCMoreGames::SetMGList() {
  if (MGList.empty()) return;
  // Never past the buttons there are or the links there are; 0 before the strip is built.
  int turn = MgListCount;
  turn = std::min(turn, static_cast<int>(MGList.size()));
  if (AdManager::instance) turn = std::min(turn, static_cast<int>(AdManager::instance->MgLinkToList.size()));
  Prefs& prefs = Prefs::current();
  const int last = prefs.getInt("LastShownMGIndex", -1);
  // With three in the turn, a stored -1 gives 0, then 1, then 2, and after 2 it returns to 0. A
  // turn of 0 also gives 0, which is a valid index because an empty MGList has already returned.
  const int next = last + 1 >= turn || last + 1 < 0 ? 0 : last + 1;
  if (MGList[static_cast<size_t>(next)]) MGList[static_cast<size_t>(next)]->setActive(true);
  prefs.setInt("LastShownMGIndex", next);
}

void LCMoreGames::MGBtnClick(int index) {
  const auto& links = AdManager::instance->MgLinkToList;
  if (index < 0 || index >= static_cast<int>(links.size())) {
    log::debug("more-games button {} has no link", index);
    return;
  }
  net::openAddress(links[static_cast<size_t>(index)], "the more-games link");
}

void LCMoreGames::Close() { gameObject().setActive(false); }

}  // namespace fp
