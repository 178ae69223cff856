// libFuzzer target: the remote configuration reader on any text, as the common file
// "allcomman.xml" (first byte even) or as a menu-advert file (odd). The rest of the input is the
// file. Whatever it holds, reading it must not crash, hang or trip a sanitizer, and the
// scheduler's settings must stay usable: both rotation lists non-empty, coin rewards not
// negative, delays finite.

#include <spdlog/spdlog.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/net/Reachability.h"
#include "platform/net/Xml.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "promotion/AdManager.h"
#include "promotion/XMLReader.h"

namespace {

fp::Engine* gEngine = nullptr;

void expect(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz: the configuration broke a setting: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fp::log::error("fuzz: the configuration reader; its log lines are off from here");
  if (auto l = spdlog::get("frostpin")) l->set_level(spdlog::level::off);
  // No request leaves the process: image addresses the files name are refused as offline.
  fp::net::Reachability::force(false);
  gEngine = new fp::Engine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool common = (data[0] & 1) == 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  fp::GameObject& o = gEngine->createObject("Promotion");
  auto& ad = o.addComponent<fp::AdManager>();
  auto& reader = o.addComponent<fp::XMLReader>();
  auto doc = fp::net::XmlDocument::parse(text);
  if (doc->error().empty()) {
    if (common) {
      reader.MainNode = doc->root("GameData");
      reader.ReadAllCommonXmlData();
    } else {
      reader.MainMenuAdNode = doc->root("games");
      reader.ReadMenuAdXmlData();
    }
  }
  expect(!ad.RotationAdsList.empty(), "RotationAdsList is empty");
  expect(!ad.RotationVideoAdsList.empty(), "RotationVideoAdsList is empty");
  expect(ad.RateCoins >= 0 && ad.ShareCoins >= 0, "a coin reward is negative");
  for (float d : {ad.LcAdDelay, ad.LfAdDelay, ad.PreLfAdDelay, ad.LsAdDelay, ad.UpgradeAdDelay})
    expect(std::isfinite(d), "an advert delay is not a finite number of seconds");
  // Gone at the end of the frame, with whatever it started.
  gEngine->destroy(o);
  gEngine->runFrames(1);
  return 0;
}
