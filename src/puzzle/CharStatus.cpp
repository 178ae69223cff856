#include "puzzle/CharStatus.h"

#include "flow/GameManager.h"
#include "platform/scene/GameObject.h"
#include "puzzle/CharacterController.h"

namespace fp {

void reactWithStatus(GameObject* character, int status) {
  CharacterController* cc = character ? character->getComponent<CharacterController>() : nullptr;
  switch (status) {
    case 0:
      if (cc) cc->SetScaredAnimation();
      break;
    case 1:
      if (cc) cc->SetPanicAnimation();
      break;
    case 2:
      if (cc) cc->SetFreezeAnimation();
      if (GameManager::_instance) GameManager::_instance->LevelFailed();
      break;
    default:
      break;
  }
}

}  // namespace fp
