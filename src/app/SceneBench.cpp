// --bench-scene NAME: a scene as a player sees it, measured frame by frame. The run is headless at
// 1080x1920 with vsync off, offline, on a store in memory and a fixed seed; a short script brings
// the scene to its picture (the level grid opened, a level won), then:
//   1. kFrames frames are timed whole: the median and p90 printed as the benchmark's line;
//   2. kProfileFrames more are drawn with each pass finished before the next, so that each
//      pass's time is its own: logic, each camera's passes, its image hooks, the UI, the present.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/App.h"
#include "flow/GameManager.h"
#include "platform/log/Log.h"
#include "platform/net/Reachability.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"

namespace fp::app {
namespace {

constexpr int kFrames = 300;
constexpr int kProfileFrames = 120;
constexpr float kFrame = 1.0f / 60.0f;

struct BenchScene {
  std::string label;  // as printed
  std::string scene;  // opened by name, or "" for a level
  int level = 0;
  std::string script;  // brings the scene to the picture measured
};

// Levels open with their intro (the camera's move, the character's entrance): 3 s is past it.
const char* const kLevelSettle = "wait 3";

std::optional<BenchScene> benchSceneOf(const std::string& name, std::string& error) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.rfind("level:", 0) == 0) {
    int n = 0;
    const std::string digits = lower.substr(6);
    if (digits.empty() || digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), ::isdigit) ||
        (n = std::stoi(digits)) < 1 || n > GameManager::kLevelCount) {
      error = "--bench-scene " + name + ": levels are level:1 to level:" + std::to_string(GameManager::kLevelCount);
      return std::nullopt;
    }
    return BenchScene{"level:" + std::to_string(n), "", n, kLevelSettle};
  }
  // A fresh store: the splash asks about personalised adverts, and that page is what it shows.
  if (lower == "splash") return BenchScene{"Splash", "Splash", 0, "wait 1"};
  if (lower == "menu") return BenchScene{"Menu", "Menu", 0, "wait 2"};
  if (lower == "levelgrid") return BenchScene{"LevelGrid", "Menu", 0, "wait 2; press Canvas/MainMenu/Levels; wait 1.5"};
  // Level 4 won: the gate, the pin, the pour; the page is up and its stars have landed.
  if (lower == "levelcomplete")
    return BenchScene{"LevelComplete", "", 4,
                      "wait 3; press WorldLevels/Level04/GateHolder/Gate; wait 1; press WorldLevels/Level04/PinHolder/Pin; "
                      "wait 14"};
  error = "--bench-scene: no scene '" + name + "' (Splash, Menu, LevelGrid, LevelComplete or level:N)";
  return std::nullopt;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double at = p * static_cast<double>(v.size() - 1);
  const size_t lo = static_cast<size_t>(at);
  const size_t hi = std::min(lo + 1, v.size() - 1);
  return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

// Peak resident memory of the process, MB (VmHWM).
double peakResidentMb() {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == "VmHWM:") {
      double kb = 0;
      in >> kb;
      return kb / 1024.0;
    }
    in.ignore(4096, '\n');
  }
  return 0;
}

}  // namespace

int App::runSceneBench() {
  std::string error;
  const std::optional<BenchScene> bench = benchSceneOf(*options_.benchScene, error);
  if (!bench) {
    std::cerr << "frostpin: " << error << "\n";
    return 2;
  }
  headless_ = true;
  options_.fast = true;  // no vsync, no waiting between frames
  memoryStore_ = true;
  if (!options_.seed) options_.seed = 1;
  net::Reachability::force(false);
  if (!setUp(true, !options_.noRender)) return 2;
  if (!options_.noRender && (!render_ || render_->isNull())) {
    std::cerr << "frostpin: --bench-scene: no renderer on this machine\n";
    return 1;
  }
  if (bench->level) Prefs::current().setInt("selectedLevel", bench->level);
  if (!openScene(bench->level ? "InGame" : bench->scene)) {
    std::cerr << "frostpin: " << failure_ << "\n";
    return 1;
  }
  auto script = Script::parse(bench->script, error);
  script_ = std::move(*script);
  loop(std::nullopt, std::nullopt);
  if (!failure_.empty()) {
    std::cerr << "frostpin: --bench-scene " << bench->label << ": " << failure_ << "\n";
    return 1;
  }

  using Clock = std::chrono::steady_clock;
  auto frame = [&] {
    const auto t0 = Clock::now();
    engine_->frame(kFrame);
    ++frames_;
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  };
  std::vector<double> total, logic, draw, present;
  double pixels = 0, redrawn = 0;
  int unchanged = 0;
  for (int f = 0; f < kFrames; ++f) {
    const double ms = frame();
    total.push_back(ms);
    double rendered = 0;
    if (render_) {
      const RenderStats& s = render_->stats();
      rendered = s.drawMs + s.presentMs;
      draw.push_back(s.drawMs);
      present.push_back(s.presentMs);
      pixels += static_cast<double>(s.pixels);
      unchanged += s.unchanged ? 1 : 0;
      redrawn += s.redrawn;
    }
    logic.push_back(ms - rendered);
  }
  const double screen = static_cast<double>(Screen::width()) * Screen::height();
  const double overdraw = render_ ? pixels / kFrames / screen : 0;
  // The picture the frames left on the screen, redrawn in parts, against the whole frame drawn
  // again: pixels that differ were left stale.
  long long stale = 0;
  if (render_) {
    const PixelImage shown = render_->shownPixels(), whole = render_->readPixels();
    for (size_t i = 0; i < shown.rgba.size() && i < whole.rgba.size(); i += 4)
      stale += std::equal(shown.rgba.begin() + i, shown.rgba.begin() + i + 4, whole.rgba.begin() + i) ? 0 : 1;
  }
  std::printf(
      "scene=%s median_ms=%.2f p90_ms=%.2f overdraw=%.2f redrawn=%.2f unchanged=%d/%d stale_px=%lld textures_mb=%.1f "
      "rss_peak_mb=%.1f\n",
      bench->label.c_str(), percentile(total, 0.5), percentile(total, 0.9), overdraw, redrawn / kFrames, unchanged,
      kFrames, stale, static_cast<double>(Texture::gpuMemory()) / (1024.0 * 1024.0), peakResidentMb());
  std::fflush(stdout);

  // Where the milliseconds go: medians per pass over frames that each finish pass by pass.
  std::string where = fmt::format("logic {:.2f}", percentile(logic, 0.5));
  if (render_) {
    render_->setProfiling(true);
    std::map<std::string, std::vector<double>> passes;
    std::vector<double> pPresent;
    for (int f = 0; f < kProfileFrames; ++f) {
      frame();
      const RenderStats& s = render_->stats();
      for (const RenderStats::Pass& p : s.passes) passes[p.name].push_back(p.ms);
      pPresent.push_back(s.presentMs);
    }
    render_->setProfiling(false);
    for (auto& [name, ms] : passes) {
      ms.resize(kProfileFrames, 0.0);  // a pass missing from a frame took nothing there
      where += fmt::format(", {} {:.2f}", name, percentile(ms, 0.5));
    }
    where += fmt::format(", present {:.2f}", percentile(pPresent, 0.5));
    where += fmt::format(" (unprofiled: draw {:.2f}, present {:.2f})", percentile(draw, 0.5), percentile(present, 0.5));
  }
  log::info("scene bench {}: median ms: {}; {} sprites, {} draw calls, overdraw {:.2f}", bench->label, where,
            render_ ? render_->stats().sprites : 0, render_ ? render_->stats().drawCalls : 0, overdraw);
  return 0;
}

}  // namespace fp::app
