/*
 * Ends one stretch of flow: the call bound to the end of its animation marks the segment done,
 * shows the following segments and starts the reactions. PullPin reads the same flowDone flag from
 * its side, so whichever comes last, the pull or the end of the flow, can reveal the next segment.
 */
#include "puzzle/ObjectMaskScript.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "puzzle/CharStatus.h"
#include "puzzle/PullPin.h"
#include "puzzle/SpiderController.h"

namespace fp {

void ObjectMaskScript::describe(ComponentType<ObjectMaskScript>& t) {
  registerEnum<SetCharStatus>(
      {{"scare", SetCharStatus::scare}, {"panic", SetCharStatus::panic}, {"freeze", SetCharStatus::freeze}});
  t.field("objectsToEnable", &ObjectMaskScript::objectsToEnable)
      .field("currentPin", &ObjectMaskScript::currentPin)
      .field("lastObject", &ObjectMaskScript::lastObject)
      .field("flowDone", &ObjectMaskScript::flowDone)
      .field("setAnimation", &ObjectMaskScript::setAnimation)
      .field("setSpiderAnimation", &ObjectMaskScript::setSpiderAnimation)
      .field("characterAnimations", &ObjectMaskScript::characterAnimations)
      .field("spiderAnimations", &ObjectMaskScript::spiderAnimations)
      .field("setCharStatus", &ObjectMaskScript::setCharStatus)
      .method("CheckObjectsToEnable", &ObjectMaskScript::CheckObjectsToEnable);
}

void ObjectMaskScript::CheckObjectsToEnable() {
  // Set before the loop so that a lastObject pointing at this very segment already counts as done.
  flowDone = true;
  auto* last = lastObject ? lastObject->getComponent<ObjectMaskScript>() : nullptr;
  for (GameObject* entry : objectsToEnable) {
    auto* next = entry ? entry->getComponent<ObjectMaskScript>() : nullptr;
    auto* pin = next && next->currentPin ? next->currentPin->getComponent<PullPin>() : nullptr;
    // The flow test uses this segment's own lastObject, so with none set nothing is shown here. A
    // shut pin also leaves its entry as it is.
    if (last && last->flowDone && pin && pin->open) show(entry);
  }
  if (setAnimation) reactWithStatus(characterAnimations, setCharStatus, liquidCause(&gameObject()));
  if (setSpiderAnimation && spiderAnimations)
    if (auto* spider = spiderAnimations->getComponent<SpiderController>()) spider->SetFreezeAnimation();
}

}  // namespace fp
