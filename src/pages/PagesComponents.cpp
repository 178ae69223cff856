#include "pages/PagesComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "pages/FirebaseManager.h"
#include "pages/Notifynow.h"
#include "pages/PlayServicesController.h"
#include "pages/Settings.h"

namespace fp {

void registerPagesComponents(ComponentRegistry& registry) {
  registry.add<Settings>("Settings");
  registry.add<FirebaseManager>("FirebaseManager");
  registry.add<PlayServicesController>("PlayServicesController");
  registry.add<Notifynow>("Notifynow");
}

}  // namespace fp
