#include "app/StateDump.h"

#include "app/PromotionState.h"

#include <climits>
#include <cmath>
#include <set>
#include <string>

#include "app/WorldDigest.h"
#include "platform/audio/AudioDevice.h"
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

std::set<std::string> storedKeys(const Prefs& prefs) {
  std::set<std::string> keys;
  for (const auto& k : prefs.keys()) keys.insert(k);
  return keys;
}

nlohmann::json valueOf(const Prefs& prefs, const std::string& key) {
  // A key holds one kind; reading another kind gives the default, so odd defaults tell them apart.
  const std::string noString = "\x01";
  if (std::string s = prefs.getString(key, noString); s != noString) return s;
  if (int i = prefs.getInt(key, INT_MIN); i != INT_MIN) return i;
  if (int i = prefs.getInt(key, INT_MAX); i != INT_MAX) return i;
  return prefs.getFloat(key);
}

std::string sceneName(Engine& engine) {
  if (SceneManager* sm = engine.system<SceneManager>(); sm && !sm->activeSceneName().empty() &&
                                                      sm->activeSceneName() == engine.scene().name())
    return sm->activeSceneName();
  return engine.scene().name();
}

}  // namespace

nlohmann::json storedValues() {
  const Prefs& prefs = Prefs::current();
  nlohmann::json out = nlohmann::json::object();
  for (const std::string& k : storedKeys(prefs)) out[k] = valueOf(prefs, k);
  return out;
}

nlohmann::json stateOf(Engine& engine, const RunFacts& facts) {
  nlohmann::json pages = nlohmann::json::array(), popups = nlohmann::json::array();
  const std::vector<Page*> all = engine.findAll<Page>(true);
  for (Page* p : all)
    if (p->gameObject().activeInHierarchy()) (p->popup ? popups : pages).push_back(p->gameObject().name());
  if (all.empty())
    for (Canvas* c : engine.findAll<Canvas>())
      for (size_t i = 0; i < c->gameObject().childCount(); ++i)
        if (GameObject* ch = c->gameObject().child(i); ch->activeInHierarchy()) pages.push_back(ch->name());

  nlohmann::json played = nlohmann::json::array();
  for (const PlayRecord& r : AudioLog::played()) played.push_back({{"source", r.source}, {"clip", r.clip}});

  return {{"scene", sceneName(engine)},
          {"frames", facts.frames},
          {"seconds", std::round(facts.seconds * 1e4) / 1e4},
          {"prefs", storedValues()},
          {"pages", pages},
          {"popups", popups},
          {"openedUrls", Browser::opened()},
          {"played", played},
          {"display", {{"fullScreen", Display::fullScreen()}, {"fullScreenAsked", Display::fullScreenAsked()}, {"sleepTimeout", Display::sleepTimeout()}}},
          {"quit", Application::quitRequested()},
          {"world", digestText(worldDigest(engine))},
          {"promotion", promotionState()}};
}

}  // namespace fp::app
