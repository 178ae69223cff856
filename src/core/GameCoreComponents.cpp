/*
 * Ties each component class of core/ to the name scene files know it by. Changing a string here
 * breaks the files that use the old name, even if the class keeps its own.
 */
#include "core/GameCoreComponents.h"

#include "core/AudioManager.h"
#include "core/CoinCount.h"
#include "core/FirebaseManager.h"
#include "core/Notifynow.h"
#include "core/PlayServicesController.h"
#include "core/Skins.h"
#include "platform/data/ComponentRegistry.h"

namespace fp {

void registerGameCoreComponents(ComponentRegistry& registry) {
  registry.add<AudioManager>("AudioManager");
  registry.add<CoinCount>("CoinCount");
  registry.add<FirebaseManager>("FirebaseManager");
  registry.add<PlayServicesController>("PlayServicesController");
  registry.add<Notifynow>("Notifynow");
  registry.add<WornSkin>("WornSkin");
}

}  // namespace fp
