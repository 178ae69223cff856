/*
 * Ties each component class of the liquid levels to the name under which scene files refer to it.
 */
#include "puzzle/LiquidLevelComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "props/CameraShake.h"
#include "props/Core.h"
#include "props/DirectionChanger.h"
#include "props/LiquidGenarate.h"
#include "props/LiquidManager.h"
#include "props/LiquidSpawner.h"
#include "puzzle/AlphaMaskObject.h"
#include "puzzle/CharacterController.h"
#include "puzzle/MovePinObject.h"
#include "puzzle/ObjectMaskScript.h"
#include "puzzle/PullPin.h"
#include "puzzle/PullPinObject.h"
#include "puzzle/SpiderController.h"
#include "puzzle/ValveOpen.h"

namespace fp {

void registerLiquidLevelComponents(ComponentRegistry& r) {
  // The string is independent of the class name: a class can be renamed freely as long as its
  // string stays the same. The spellings, "LiquidGenarate" included, have to match the scene files
  // exactly.
  r.add<CharacterController>("CharacterController");
  r.add<SpiderController>("SpiderController");
  r.add<PullPin>("PullPin");
  r.add<MovePinObject>("MovePinObject");
  r.add<ValveOpen>("ValveOpen");
  r.add<PullPinObject>("PullPinObject");
  r.add<AlphaMaskObject>("AlphaMaskObject");
  r.add<ObjectMaskScript>("ObjectMaskScript");
  r.add<DirectionChanger>("DirectionChanger");
  r.add<CameraShake>("CameraShake");
  r.add<LiquidManager>("LiquidManager");
  r.add<LiquidGenarate>("LiquidGenarate");
  r.add<LiquidSpawner>("LiquidSpawner");
  r.add<Core>("Core");
}

}  // namespace fp
