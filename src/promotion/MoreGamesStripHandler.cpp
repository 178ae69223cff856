#include "promotion/MoreGamesStripHandler.h"

#include "promotion/AdManager.h"

namespace fp {

void MoreGamesStripHandler::onActivate() {
  if (AdManager::instance) AdManager::instance->ShowLCMoreGames();
}

void MoreGamesStripHandler::onDeactivate() {
  // At shutdown the scheduler may have gone before the page.
  if (AdManager::instance) AdManager::instance->HideLCMoreGames();
}

}  // namespace fp
