/*
 * Loads the scene named by nextlevel and shows how far it is. The first frame schedules NextScene,
 * which starts the load and keeps its operation; from then on onFrame passes the progress to the
 * bar and the text.
 */
#include "flow/Loading.h"

#include <algorithm>
#include <cmath>

#include "platform/data/ComponentType.h"
#include "platform/data/SceneLoadOperation.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fp {

std::string Loading::nextlevel;
Loading* Loading::instance = nullptr;
Loading* Loading::_instance = nullptr;

void Loading::describe(ComponentType<Loading>& t) {
  t.field("fillBar", &Loading::fillBar).field("progressTxt", &Loading::progressTxt);
}

Loading* Loading::Instance() {
  if (!_instance && Engine::current()) _instance = Engine::current()->findFirst<Loading>();
  return _instance;
}

float Loading::barValue(float p) { return std::clamp(p * 1.15f, 0.0f, 1.0f); }

// Half a load gives 55.75 and reads 56; a complete one gives 111.5 and reads 112.
int Loading::textValue(float p) {
  const float v = p * 100.0f * 1.115f;
  return static_cast<int>(std::nearbyint(v));  // the default rounding mode sends halves to even
}

void Loading::onFirstFrame() {
  instance = this;
  invoke("NextScene", 0.1f, [this] { NextScene(); });
  progressScaleValue = 0.0f;
  // The name is static and is not cleared after a load, so the default applies only while nobody
  // has set one.
  if (nextlevel.empty()) nextlevel = "InGame";
}

void Loading::onDestroy() {
  if (instance == this) instance = nullptr;
  // Instance() caches its find, so the pointer must go with the component; the next call then
  // searches again.
  if (_instance == this) _instance = nullptr;
}

void Loading::NextScene() {
  SceneManager* sm = SceneManager::current();
  if (!sm) {
    log::warn("Loading: no scene manager to load '{}'", nextlevel);
    return;
  }
  AsyncOperationObj = sm->loadSceneAsync(nextlevel);
}

void Loading::onFrame() {
  // The operation is null until NextScene has run, and stays null without a scene manager; the bar
  // is then left alone.
  if (AsyncOperationObj) show(AsyncOperationObj->progress());
}

void Loading::show(float p) {
  progressScaleValue = barValue(p);
  if (fillBar) fillBar->setFillAmount(progressScaleValue);
  if (progressTxt) progressTxt->text = "LOADING " + std::to_string(textValue(p)) + "%";
}

}  // namespace fp
