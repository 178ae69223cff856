/*
 * Switches the window to full screen one second after the first start and remembers that it did.
 */
#include "promotion/FullScreenController.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/os/Display.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"

namespace fp {

void FullScreenController::describe(ComponentType<FullScreenController>& t) {
  t.method("ShowFullScreen", &FullScreenController::ShowFullScreen);
}

void FullScreenController::onCreate() {
  gameObject().keepAcrossLoads();
  if (Prefs::current().getInt("EnableFullScreen", 0) != 0) return;
  Display::setFullScreen(false);
  invoke("ShowFullScreen", 1.0f, [this] { ShowFullScreen(); });
}

void FullScreenController::ShowFullScreen() {
  Display::setFullScreen(true);
  // Stored after the switch has run, so a start that ends within the first second repeats the
  // whole sequence next time.
  Prefs::current().setInt("EnableFullScreen", 1);
}

}  // namespace fp
