#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "flow/GameManager.h"

namespace fp::app {
namespace {

bool toInt(std::string_view s, int& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool toFloat(const std::string& s, float& out) {
  try {
    size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string Options::helpText() {
  return R"(usage: frostpin [options]

Plays frostpin in a 540x960 window (the game is drawn for 1080x1920 and scaled). Without a
display (no $DISPLAY or $WAYLAND_DISPLAY) a bare run plays a short headless demo instead and
writes screenshots to ./frostpin-demo/.

  --headless          no window: render offscreen (SDL's offscreen driver)
  --no-render         with --headless: do not render at all (fastest; no screenshots)
  --data-dir DIR      where the preference store lives (default: $XDG_DATA_HOME/frostpin)
  --level N           store N as "selectedLevel" and open the game scene "InGame"
  --scene NAME        open a scene by name ("Menu", "InGame", ...); "sandbox" opens the
                      render sandbox, "test-fixture" (not in a Release build) a small
                      scene for scripted tests
  --do "SCRIPT"       steps separated by ';':
                        wait SECONDS     let the game run
                        tap X Y          tap at design pixels (1080x1920 frame, y down)
                        press PATH       tap the centre of that object's UI rect or collider
                        drag PATH X Y    press PATH, move to X Y (design px), release
                        back             the back key
                        shot FILE.png    screenshot of the current frame
  --seconds S         run S seconds of game time, then stop
  --frames N          run N frames, then stop
  --fast              fixed 1/60 s frames with no waiting, as fast as the machine goes; while
                      a download is in flight frames keep to real time
  --state             print one JSON object at the end: stored values, scene, pages, pop-ups
  --seed N            start the game's random numbers from N (a whole number); the same seed
                      and the same script play the same way. Without it a fresh seed is
                      chosen and logged ("random seed N")
  --window WxH        window size in pixels (default 540x960)
  --solve N           find a win and a loss of level N by trying the player's actions in
                      fast headless runs; prints "win: SCRIPT", "loss: SCRIPT" (scripts for
                      --level N --do) and what the search took. Exit 1 when either is missing
  --budget S          with --solve: give up after S seconds of search (default 30)
  --record FILE       write the seed, the level or scene and every input event with its frame
                      to FILE when the run ends
  --replay FILE       play a recorded run back, frame by frame, and stop where it stopped
  --config-base URL   where the remote configuration lies (allcomman.xml and the menu-advert
                      files): https, or http to this machine (127.0.0.1, localhost); else
                      $FROSTPIN_CONFIG_BASE, else the maker's server
  --offline           the game sees no network: no configuration, adverts or images are fetched
  --online            the game sees a network even when no interface but loopback is up
  --check-scenes      check every scene and prefab file under assets/ and exit (0 = sound)
  --bench-liquid N    run the liquid-level benchmark with N balls (add --liquid for the
                      liquid pass) and exit
  --notifications     list the reminders scheduled in the data folder and exit
  --workers N         step the physics on N threads, the main one included (1 = serial;
                      default: one less than the cores, at most 4)
  --help              this text

A headless run with neither --seconds, --frames nor --do runs 3 seconds. With --do and no
limit it stops one frame after the last step. A step that names a missing object ends the run
with a message and exit code 1.
)";
}

std::optional<Options> Options::parse(int argc, const char* const* argv, std::string& error) {
  Options o;
  o.bare = argc <= 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--no-render") o.noRender = true;
    else if (a == "--fast") o.fast = true;
    else if (a == "--state") o.state = true;
    else if (a == "--check-scenes") o.checkScenes = true;
    else if (a == "--liquid") o.liquid = true;
    else if (a == "--notifications") o.notifications = true;
    else if (a == "--offline") o.offline = true;
    else if (a == "--online") o.online = true;
    else if (a == "--config-base") {
      if (!value(v)) return std::nullopt;
      o.configBase = v;
    }
    else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) {
        error = "--data-dir needs a folder";
        return std::nullopt;
      }
      o.dataDir = v;
    } else if (a == "--record" || a == "--replay") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) {
        error = a + " needs a file";
        return std::nullopt;
      }
      (a == "--record" ? o.record : o.replay) = v;
    } else if (a == "--level" || a == "--frames" || a == "--bench-liquid" || a == "--solve") {
      if (!value(v)) return std::nullopt;
      int n = 0;
      if (!toInt(v, n) || n < 0) {
        error = a + ": '" + v + "' is not a whole number of 0 or more";
        return std::nullopt;
      }
      (a == "--level" ? o.level : a == "--frames" ? o.frames : a == "--solve" ? o.solve : o.benchLiquid) = n;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      std::uint64_t n = 0;
      const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
      if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
        error = "--seed: '" + v + "' is not a whole number of 0 or more";
        return std::nullopt;
      }
      o.seed = n;
    } else if (a == "--workers") {
      if (!value(v)) return std::nullopt;
      int n = 0;
      if (!toInt(v, n) || n < 1 || n > 16) {
        error = "--workers: '" + v + "' is not a whole number from 1 to 16";
        return std::nullopt;
      }
      o.workers = n;
    } else if (a == "--seconds" || a == "--budget") {
      if (!value(v)) return std::nullopt;
      float s = 0;
      if (!toFloat(v, s) || s < 0) {
        error = a + ": '" + v + "' is not a number of seconds";
        return std::nullopt;
      }
      (a == "--seconds" ? o.seconds : o.budget) = s;
    } else if (a == "--scene") {
      if (!value(v)) return std::nullopt;
      o.scene = v;
    } else if (a == "--do") {
      if (!value(v)) return std::nullopt;
      o.script += (o.script.empty() ? "" : ";") + v;
    } else if (a == "--window") {
      if (!value(v)) return std::nullopt;
      const size_t x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !toInt(std::string_view(v).substr(0, x), w) ||
          !toInt(std::string_view(v).substr(x + 1), h) || w < 1 || h < 1) {
        error = "--window: '" + v + "' is not WIDTHxHEIGHT";
        return std::nullopt;
      }
      o.windowWidth = w;
      o.windowHeight = h;
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  if (o.noRender && !o.headless) {
    error = "--no-render goes with --headless";
    return std::nullopt;
  }
  if (o.solve && (o.level || o.scene || !o.script.empty() || o.replay || o.record)) {
    error = "--solve N plays level N itself; it takes no --level, --scene, --do, --record or --replay";
    return std::nullopt;
  }
  if (o.solve && (*o.solve < 1 || *o.solve > GameManager::kLevelCount)) {
    error = "--solve: there is no level " + std::to_string(*o.solve) + " (levels 1 to " +
            std::to_string(GameManager::kLevelCount) + ")";
    return std::nullopt;
  }
  if (o.budget && !o.solve) {
    error = "--budget goes with --solve";
    return std::nullopt;
  }
  if (o.replay && (o.level || o.scene || !o.script.empty() || o.record || o.seed)) {
    error = "--replay FILE holds the seed, the start and the inputs; it takes no --level, --scene, --do, --seed or --record";
    return std::nullopt;
  }
  if (o.offline && o.online) {
    error = "give either --offline or --online";
    return std::nullopt;
  }
  if (o.level && o.scene) {
    error = "--level opens \"InGame\"; give either --level or --scene";
    return std::nullopt;
  }
  return o;
}

}  // namespace fp::app
