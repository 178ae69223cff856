/*
 * Binds the component types of the puzzle to the names under which scene files ask for them, in
 * one call on the given registry.
 */
#include "puzzle/PuzzleComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "puzzle/AlphaMaskObject.h"
#include "puzzle/CharacterController.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LiquidSensor.h"
#include "puzzle/MovePinObject.h"
#include "puzzle/NewLevelManager.h"
#include "puzzle/ObjectMovement.h"
#include "puzzle/ObjectMaskScript.h"
#include "puzzle/PlayerRayCastDetect.h"
#include "puzzle/PullPin.h"
#include "puzzle/PullPinNormal.h"
#include "puzzle/PullPinObject.h"
#include "puzzle/PullPinRotate.h"
#include "puzzle/RigidBodyObject.h"
#include "puzzle/SpiderController.h"
#include "puzzle/ValveOpen.h"

namespace fp {

// The names are plain strings, separate from the C++ types. Renaming a class leaves its string as
// it was, and the string should stay, because scene files refer to it. A new puzzle component
// needs its header above and a line here before a scene can use it.
void registerPuzzleComponents(ComponentRegistry& registry) {
  registry.add<LevelManager>("LevelManager");
  registry.add<CharacterController>("CharacterController");
  registry.add<SpiderController>("SpiderController");
  registry.add<PullPin>("PullPin");
  registry.add<MovePinObject>("MovePinObject");
  registry.add<ValveOpen>("ValveOpen");
  registry.add<PullPinObject>("PullPinObject");
  registry.add<AlphaMaskObject>("AlphaMaskObject");
  registry.add<ObjectMaskScript>("ObjectMaskScript");
  registry.add<PullPinNormal>("PullPinNormal");
  registry.add<PullPinRotate>("PullPinRotate");
  registry.add<RigidBodyObject>("RigidBodyObject");
  registry.add<PlayerRayCastDetect>("PlayerRayCastDetect");
  registry.add<NewLevelManager>("NewLevelManager");
  registry.add<ObjectMovement>("ObjectMovement");
  registry.add<LiquidSensor>("LiquidSensor");
}

}  // namespace fp
