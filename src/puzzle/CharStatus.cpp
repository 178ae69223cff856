/*
 * Turns a stretch's closing status into a pose and, for status 2, into a lost level as well. The
 * cause passed in picks the burnt or the frozen pose and is what gets reported; liquidCause can
 * derive it from the flow's sprite names.
 */
#include "puzzle/CharStatus.h"

#include "core/LevelOutcome.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "puzzle/CharacterController.h"

namespace fp {

FailCause liquidCause(const GameObject* flow) {
  if (!flow) return FailCause::ice;
  for (const SpriteRenderer* s : flow->getComponentsInChildren<SpriteRenderer>(true))
    if (s->sprite.find("lava") != std::string::npos) return FailCause::lava;
  return FailCause::ice;
}

void reactWithStatus(GameObject* character, int status, FailCause cause) {
  CharacterController* cc = character ? character->getComponent<CharacterController>() : nullptr;
  switch (status) {
    case 0:
      if (cc) cc->SetScaredAnimation();
      break;
    case 1:
      if (cc) cc->SetPanicAnimation();
      break;
    case 2:
      // Lava burns where ice freezes: the character shows what the failed page will name.
      if (cc && cause == FailCause::lava)
        cc->SetBurntAnimation();
      else if (cc)
        cc->SetFreezeAnimation();
      if (LevelOutcome* outcome = LevelOutcome::current()) outcome->LevelFailed(cause);
      break;
    // Any other number leaves both the pose and the level as they are.
    default:
      break;
  }
}

}  // namespace fp
