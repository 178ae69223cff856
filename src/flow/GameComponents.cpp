/*
 * Fills the registry that turns type names in scene files into components, adding some classes
 * directly and leaving three groups to their own functions.
 */
#include "flow/GameComponents.h"

#include "flow/ChestBox.h"
#include "flow/GameManager.h"
#include "flow/LevelComplete.h"
#include "flow/Loading.h"
#include "flow/UiHandler.h"
#include "pages/FirebaseManager.h"
#include "pages/Settings.h"
#include "platform/data/ComponentRegistry.h"
#include "puzzle/AudioManager.h"
#include "promotion/PromotionComponents.h"
#include "props/CartLevelComponents.h"
#include "puzzle/LiquidLevelComponents.h"
#include "puzzle/LevelManager.h"

namespace fp {

// A new component needs a line here or in one of the group functions, or this call leaves its name
// unknown to the registry. The name strings are part of the scene format.
void registerGameComponents(ComponentRegistry& r) {
  r.add<GameManager>("GameManager");
  r.add<LevelComplete>("LevelComplete");
  r.add<ChestBox>("ChestBox");
  r.add<UiHandler>("UiHandler");
  r.add<Loading>("Loading");
  r.add<Settings>("Settings");
  r.add<LevelManager>("LevelManager");
  r.add<AudioManager>("AudioManager");
  r.add<FirebaseManager>("FirebaseManager");
  registerPromotionComponents(r);
  registerLiquidLevelComponents(r);
  registerCartLevelComponents(r);
}

}  // namespace fp
