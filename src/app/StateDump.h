#pragma once
// The --state report: one JSON object describing the run at its end.
//
//   {"scene": "test-fixture", "frames": 120, "seconds": 2.0,
//    "prefs": {"fixtureButton": 1, ...}, "pages": ["Panel"], "popups": [],
//    "openedUrls": [...], "played": [{"source": "Click", "clip": "sounds/click.wav"}],
//    "display": {"fullScreen": false, "fullScreenAsked": true, "sleepTimeout": -2}, "quit": false,
//    "world": "3f1c..."}   (WorldDigest.h: the same run played again gives the same digest)
//
// Pages are the shown objects carrying a fp::Page marker (pop-ups: Page::popup set). A scene
// without any marker reports the shown children of its canvases as its pages.

#include <nlohmann/json.hpp>

namespace fp {
class Engine;
}

namespace fp::app {

struct RunFacts {
  long long frames = 0;
  double seconds = 0;
};

nlohmann::json stateOf(Engine& engine, const RunFacts& facts);
// Every stored key with its value (numbers for ints and floats, strings for strings).
nlohmann::json storedValues();

}  // namespace fp::app
