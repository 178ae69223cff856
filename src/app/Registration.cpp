/*
 * Hands one ComponentRegistry to the register function of each component group in turn, the
 * platform's groups before the game's, so that a caller needs a single call; a new group takes
 * part once its header and its call are added here.
 */
#include "app/Registration.h"

#include "core/GameCoreComponents.h"
#include "flow/FlowComponents.h"
#include "pages/PagesComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "promotion/PromotionComponents.h"
#include "props/PropsComponents.h"
#include "puzzle/PuzzleComponents.h"

namespace fp::app {

void registerAllComponents(ComponentRegistry& r) {
  registerCoreComponents(r);
  registerUiComponents(r);
  registerAudioComponents(r);
  registerPhysicsComponents(r);
  registerRenderComponents(r);
  registerGameCoreComponents(r);
  registerFlowComponents(r);
  registerPuzzleComponents(r);
  registerPropsComponents(r);
  registerPromotionComponents(r);
  registerPagesComponents(r);
}

}  // namespace fp::app
