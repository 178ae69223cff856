/*
 * Opens and closes the exit question from a per-frame poll of the back key. A press that
 * BackKeyHandler has marked as taken in the same frame is skipped, which works only because its
 * input callback runs before onFrame. isNativeExtiOpened decides whether a press opens or closes,
 * so each place that shows or hides ExitInNoNet after creation also sets the flag.
 */
#include "pages/ExitPopUp.h"

#include "pages/BackKeyHandler.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/os/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "platform/tween/Tween.h"

namespace fp {
namespace {

void growIn(GameObject* button, float delay) {
  if (!button) return;
  Tween::scaleFrom(*button, {.x = 0, .y = 0, .time = 0.5f, .delay = delay, .easetype = EaseType::spring});
}

void reset(GameObject* button) {
  if (!button) return;
  Tween::stop(*button);
  button->transform().setLocalScale({1, 1, 1});
}

}  // namespace

ExitPopUp* ExitPopUp::instance = nullptr;

void ExitPopUp::describe(ComponentType<ExitPopUp>& t) {
  t.field("ExitInNoNet", &ExitPopUp::ExitInNoNet)
      .field("PopUp", &ExitPopUp::PopUp)
      .field("YesBtn", &ExitPopUp::YesBtn)
      .field("NoBtn", &ExitPopUp::NoBtn);
  t.method("YesClick", &ExitPopUp::YesClick).method("NoClick", &ExitPopUp::NoClick);
}

void ExitPopUp::onCreate() {
  instance = this;
  hide(ExitInNoNet);
}

void ExitPopUp::onDestroy() {
  if (instance == this) instance = nullptr;
}

void ExitPopUp::onFrame() {
  if (!Input::backPressed() || BackKeyHandler::tookThisFrame()) return;
  if (isNativeExtiOpened) {
    hide(ExitInNoNet);
    isNativeExtiOpened = false;
    return;
  }
  open();
}

void ExitPopUp::open() {
  show(ExitInNoNet);
  if (PopUp) {
    Tween::stop(*PopUp);
    // Put back at its resting place before the tween is set up: moveFrom ends at the position the
    // panel has now, so a slide stopped at y = 400 would otherwise leave the panel resting there.
    PopUp->transform().setLocalPosition({0, 0, 0});
    Tween::moveFrom(*PopUp, {.y = 1000.0f, .time = 0.4f, .easetype = EaseType::spring, .isLocal = true});
  }
  reset(YesBtn);
  reset(NoBtn);
  growIn(YesBtn, 0.4f);
  growIn(NoBtn, 0.5f);
  isNativeExtiOpened = true;
}

void ExitPopUp::YesClick() { Application::Quit(); }

void ExitPopUp::NoClick() {
  hide(ExitInNoNet);
  isNativeExtiOpened = false;
}

}  // namespace fp
