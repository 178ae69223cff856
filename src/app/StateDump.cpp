/*
 * Gathers the end-of-run state into one JSON value. stateOf walks the engine for pages, scene name
 * and digest, then adds what process-wide records such as AudioLog, Haptics and Browser hold, so
 * their contents must still be there when it runs. Small helpers build the nested values that it
 * places under their keys.
 */
#include "app/StateDump.h"

#include "app/PromotionState.h"
#include "app/ShopState.h"

#include <cmath>
#include <string>
#include <variant>

#include "app/WorldDigest.h"
#include "flow/HintButton.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Haptics.h"
#include "platform/os/Application.h"
#include "platform/os/Browser.h"
#include "platform/os/Display.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Page.h"

namespace fp::app {
namespace {

std::string sceneName(Engine& engine) {
  if (SceneManager* sm = engine.system<SceneManager>(); sm && !sm->activeSceneName().empty() &&
                                                      sm->activeSceneName() == engine.scene().name())
    return sm->activeSceneName();
  return engine.scene().name();
}

// Every hint the hint button showed in this run.
nlohmann::json hintsShown() {
  nlohmann::json out = nlohmann::json::array();
  // Times are rounded to three decimals: 1.23456 becomes 1234.56, then 1235, then 1.235.
  for (const HintButton::Shown& h : HintButton::shown())
    out.push_back({{"level", h.level}, {"target", h.target}, {"after", std::round(h.after * 1e3) / 1e3}, {"step", h.step},
                   {"at", std::round(h.at * 1e3) / 1e3}});
  return out;
}

}  // namespace

nlohmann::json storedValues() {
  const Prefs& prefs = Prefs::current();
  // Starting from object() makes an empty store come out as {} rather than null.
  nlohmann::json out = nlohmann::json::object();
  // Each value as the kind it is held with (reading it as another kind would log a line).
  for (const auto& [key, value] : prefs.values())
    std::visit([&out, &k = key](const auto& v) { out[k] = v; }, value);
  return out;
}

nlohmann::json stateOf(Engine& engine, const RunFacts& facts) {
  nlohmann::json pages = nlohmann::json::array(), popups = nlohmann::json::array();
  const std::vector<Page*> all = engine.findAll<Page>(true);
  for (Page* p : all)
    if (p->gameObject().activeInHierarchy()) (p->popup ? popups : pages).push_back(p->gameObject().name());
  // Tests the list before the shown/hidden filter, so a scene whose markers were found but are all
  // hidden reports no pages instead of its canvas children. This fallback fills pages alone;
  // popups stays empty.
  if (all.empty())
    for (Canvas* c : engine.findAll<Canvas>())
      for (size_t i = 0; i < c->gameObject().childCount(); ++i)
        if (GameObject* ch = c->gameObject().child(i); ch->activeInHierarchy()) pages.push_back(ch->name());

  nlohmann::json played = nlohmann::json::array();
  for (const PlayRecord& r : AudioLog::played()) played.push_back({{"source", r.source}, {"clip", r.clip}});
  nlohmann::json haptics = nlohmann::json::array();
  // Any pulse other than Light and Success is written as "failure", so a new HapticPulse value
  // needs its own case here.
  for (HapticPulse p : Haptics::played())
    haptics.push_back(p == HapticPulse::Light ? "light" : p == HapticPulse::Success ? "success" : "failure");

  // The JSON library makes an object of this list because each entry is a pair that starts with a
  // string; one entry of another shape would turn the whole report into an array.
  return {{"scene", sceneName(engine)},
          {"frames", facts.frames},
          {"seconds", std::round(facts.seconds * 1e4) / 1e4},
          {"prefs", storedValues()},
          {"pages", pages},
          {"popups", popups},
          {"openedUrls", Browser::opened()},
          {"played", played},
          {"haptics", haptics},
          {"display", {{"fullScreen", Display::fullScreen()}, {"fullScreenAsked", Display::fullScreenAsked()}, {"sleepTimeout", Display::sleepTimeout()}}},
          {"quit", Application::quitRequested()},
          {"world", digestText(worldDigest(engine))},
          {"hints", hintsShown()},
          {"promotion", promotionState()},
          {"shop", shopState()}};
}

}  // namespace fp::app
