/*
 * Turns the level controller's loss cause into the line and the picture of the failed page, afresh
 * on each activation.
 */
#include "flow/LevelFailedPage.h"

#include "flow/GameManager.h"
#include "platform/data/ComponentType.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "platform/ui/Text.h"

namespace fp {

void LevelFailedPage::describe(ComponentType<LevelFailedPage>& t) {
  t.field("message", &LevelFailedPage::message)
      .field("messageShadow", &LevelFailedPage::messageShadow)
      .field("pictures", &LevelFailedPage::pictures);
}

std::string_view LevelFailedPage::causeLine(FailCause cause) {
  switch (cause) {
    case FailCause::ice: return "Frozen by the ice!";
    case FailCause::lava: return "Burnt by the lava!";
    case FailCause::boulder: return "Hit by a boulder!";
    case FailCause::wrongTool: return "Wrong tool!";
    // The spider leaves the switch and shares the last return with any value outside the enum, so
    // a line always comes back.
    case FailCause::spider: break;
  }
  return "The spider woke up!";
}

void LevelFailedPage::onActivate() {
  const FailCause cause = GameManager::_instance ? GameManager::_instance->failCause : FailCause::spider;
  const std::string line(causeLine(cause));
  if (message) message->text = line;
  if (messageShadow) messageShadow->text = line;
  // The cause's number is the picture's index: lava is 2 and shows pictures[2]. Reordering
  // FailCause means reordering the pictures too.
  for (size_t i = 0; i < pictures.size(); ++i) setShown(pictures[i], i == static_cast<size_t>(cause));
}

}  // namespace fp
