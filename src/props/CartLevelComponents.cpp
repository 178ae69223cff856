/*
 * Registers each component class of this group under a string that matches its class name. The
 * string and the type are given separately, so renaming a class does not change its registered
 * name, and the compiler will not notice if the two drift apart.
 */
#include "props/CartLevelComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "props/CameraScript.h"
#include "props/DisableObject.h"
#include "props/DisableObjectWithTime.h"
#include "props/FramesPerSecond.h"
#include "props/NewLevelManager.h"
#include "props/ObjectMovement.h"
#include "props/ObjectRotation.h"
#include "props/PL_RandomRotate.h"
#include "props/RayCast2dExample.h"
#include "props/SimpleLightFlicker.h"
#include "props/TestScript.h"
#include "props/Trackstweener.h"
#include "props/dragGameSprite.h"
#include "puzzle/PlayerRayCastDetect.h"
#include "puzzle/PullPinNormal.h"
#include "puzzle/PullPinRotate.h"
#include "puzzle/RigidBodyObject.h"

namespace fp {

// A new component of the group needs its header included above and an add line here. Anything that
// refers to a component by its registered string depends on that spelling, including the
// lower-case start of dragGameSprite.
void registerCartLevelComponents(ComponentRegistry& r) {
  r.add<NewLevelManager>("NewLevelManager");
  r.add<ObjectMovement>("ObjectMovement");
  r.add<ObjectRotation>("ObjectRotation");
  r.add<PL_RandomRotate>("PL_RandomRotate");
  r.add<dragGameSprite>("dragGameSprite");
  r.add<Trackstweener>("Trackstweener");
  r.add<CameraScript>("CameraScript");
  r.add<DisableObject>("DisableObject");
  r.add<DisableObjectWithTime>("DisableObjectWithTime");
  r.add<FramesPerSecond>("FramesPerSecond");
  r.add<SimpleLightFlicker>("SimpleLightFlicker");
  r.add<TestScript>("TestScript");
  r.add<RayCast2dExample>("RayCast2dExample");
  r.add<PullPinNormal>("PullPinNormal");
  r.add<PullPinRotate>("PullPinRotate");
  r.add<RigidBodyObject>("RigidBodyObject");
  r.add<PlayerRayCastDetect>("PlayerRayCastDetect");
}

}  // namespace fp
