/*
 * Turns the argument list into an Options, or into one message saying why it cannot. Each argument
 * is looked up among the switches first, which only set a flag; failing that, takesValue decides
 * whether the name is known, and take checks and stores the argument after it. Tables pair names
 * with pointers to members, so one branch of take serves every option of a kind. clash runs once,
 * after the last argument, because it judges combinations and the order of options must not
 * matter. Helpers hand a problem back as text, empty when there is none, and the first problem
 * ends the parse.
 */
#include "app/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "flow/GameManager.h"

namespace fp::app {
namespace {

// The whole text must be the number: from_chars skips no blanks and takes no plus sign, and the
// end test refuses leftovers, so "12x", " 12" and "+12" fail, as do an empty string and a value
// beyond int. On "12x" `out` has already become 12, so it counts only when the result is true.
bool toInt(std::string_view s, int& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// stof throws on text without a number and on a value out of range, hence the catch. It accepts
// "inf" and "nan", which isfinite refuses, and it stops at the first character it cannot use:
// "1.5s" gives used = 3 against a size of 4 and fails. Unlike in toInt, leading blanks pass.
bool toFloat(const std::string& s, float& out) {
  try {
    size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// Why `v` cannot name a file or folder here ("" when it can): the system's limits on a path and
// on each name in it, which a path past them would only meet deep inside a run.
std::string pathProblem(const std::string& v) {
  // Both limits count bytes, so a name in a multi-byte script reaches them with fewer letters.
  // 4095 leaves room for the closing NUL within Linux's path limit of 4096.
  constexpr size_t kMaxPath = 4095, kMaxName = 255;
  if (v.empty()) return "is empty";
  // System calls take C strings, which would end the path at the NUL and so mean another file.
  if (v.find('\0') != std::string::npos) return "holds a NUL byte";
  if (v.size() > kMaxPath) return "is " + std::to_string(v.size()) + " characters long, more than a path may be";
  // Measures each name between slashes. After the last slash find gives npos, which min turns into
  // the text's end, so the last name is measured too. For "ab/c" the spans are 0 to 2 and 3 to 4,
  // then start is 5 and the loop ends. A leading or doubled slash gives an empty span, which
  // passes.
  for (size_t start = 0; start < v.size();) {
    const size_t end = std::min(v.find('/', start), v.size());
    if (end - start > kMaxName) return "holds a name of " + std::to_string(end - start) + " characters, more than 255";
    start = end + 1;
  }
  return {};
}

// A scene is a file NAME.scene.json of the assets' scenes folder, or a built-in name.
bool sceneName(const std::string& v) {
  constexpr size_t kMaxScene = 100;
  if (v.empty() || v.size() > kMaxScene) return false;
  // With neither slash nor dot allowed, a name can never act as a path. The cast is needed because
  // isalnum is undefined for a negative char.
  for (char c : v)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

// Keeps a message short when the refused value is huge: past 40 bytes only the first 40 and the
// dots appear.
std::string shown(const std::string& v) { return v.size() <= 40 ? v : v.substr(0, 40) + "..."; }

}  // namespace

// Plain text that nothing ties to the tables and checks below, so a new option, a changed default
// or a changed limit must be entered here by hand.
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
  --hints FILE        with --solve: write the level's hint table to FILE (the winning lines
                      found, each replayed from a fresh start first)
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
  --bench-scene NAME  the frame profile of a scene (Splash, Menu, LevelGrid, LevelComplete or
                      level:N), headless at 1080x1920: median and p90 ms, where they go; exit
  --notifications     list the reminders scheduled in the data folder and exit
  --workers N         let the physics step on N threads, the main one included (1 = serial;
                      default: one less than the cores, at most 4), while 4,000 bodies or
                      more are awake
  --help              this text

A headless run with neither --seconds, --frames nor --do runs 3 seconds. With --do and no
limit it stops one frame after the last step. A step that names a missing object ends the run
with a message and exit code 1.
)";
}

namespace {

// The switches and the options that take one value of a kind, by name.
constexpr std::pair<std::string_view, bool Options::*> kSwitches[] = {
    {"--help", &Options::help},         {"-h", &Options::help},
    {"--headless", &Options::headless}, {"--no-render", &Options::noRender},
    {"--fast", &Options::fast},         {"--state", &Options::state},
    {"--check-scenes", &Options::checkScenes}, {"--liquid", &Options::liquid},
    {"--notifications", &Options::notifications}, {"--offline", &Options::offline},
    {"--online", &Options::online},
};
// Whole numbers of 0 or more. An entry here is enough for both takesValue and take to know the
// option; a narrower range, such as the levels of --solve, is tested in clash.
constexpr std::pair<std::string_view, std::optional<int> Options::*> kCounts[] = {
    {"--level", &Options::level}, {"--frames", &Options::frames},
    {"--bench-liquid", &Options::benchLiquid}, {"--solve", &Options::solve},
};
constexpr std::pair<std::string_view, std::optional<float> Options::*> kSeconds[] = {
    {"--seconds", &Options::seconds}, {"--budget", &Options::budget},
};
// Only the form of the path is checked for these, not whether a file is there, since --record and
// --hints name files still to be written.
constexpr std::pair<std::string_view, std::optional<std::filesystem::path> Options::*> kFiles[] = {
    {"--record", &Options::record}, {"--replay", &Options::replay}, {"--hints", &Options::hints},
};

// The return type is the table's own pointer-to-member type, whose null value means "not in this
// table". A pointer to a real member never equals null, not even that of the first member, so
// callers can test the result directly. Names must match whole: there are no abbreviations and no
// --level=5.
template <class Table> auto lookup(const Table& table, std::string_view name) -> decltype(table[0].second) {
  for (const auto& [n, member] : table)
    if (n == name) return member;
  return nullptr;
}

// Takes the option `a` and its value `v` (read only by options that take one). An empty string
// when it is taken, else why not.
std::string take(Options& o, const std::string& a, const std::string& v) {
  // A branch that checks its value does so before storing it, so a refused value leaves `o`
  // unchanged. An option given twice keeps the last value, except --do, which collects.
  if (auto m = lookup(kCounts, a)) {
    int n = 0;
    if (!toInt(v, n) || n < 0) return a + ": '" + v + "' is not a whole number of 0 or more";
    o.*m = n;
  } else if (auto m = lookup(kSeconds, a)) {
    float s = 0;
    // The sign test alone would let NaN through, as every comparison with it is false; toFloat has
    // refused it by now.
    if (!toFloat(v, s) || s < 0) return a + ": '" + v + "' is not a number of seconds";
    o.*m = s;
  } else if (auto m = lookup(kFiles, a)) {
    if (v.empty()) return a + " needs a file";
    if (std::string why = pathProblem(v); !why.empty()) return a + ": '" + shown(v) + "' " + why;
    o.*m = v;
  } else if (a == "--data-dir") {
    if (v.empty()) return "--data-dir needs a folder";
    if (std::string why = pathProblem(v); !why.empty()) return "--data-dir: '" + shown(v) + "' " + why;
    o.dataDir = v;
  } else if (a == "--config-base") {
    o.configBase = v;
  } else if (a == "--scene") {
    if (!sceneName(v)) return "--scene: '" + shown(v) + "' is not a scene name (letters, digits, '-' and '_', at most 100)";
    o.scene = v;
  } else if (a == "--bench-scene") {
    // Not put through sceneName, which would refuse the colon in a value such as "level:17".
    o.benchScene = v;
  } else if (a == "--do") {
    // Several --do options join in the order given: "wait 1" and then "back" make "wait 1;back".
    o.script += (o.script.empty() ? "" : ";") + v;
  } else if (a == "--seed") {
    // A seed may use all 64 bits, more than toInt can hold. For an unsigned type from_chars takes
    // no minus sign, so "-1" is refused instead of wrapping to a huge number.
    std::uint64_t n = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return "--seed: '" + v + "' is not a whole number of 0 or more";
    o.seed = n;
  } else if (a == "--workers") {
    int n = 0;
    if (!toInt(v, n) || n < 1 || n > 16) return "--workers: '" + v + "' is not a whole number from 1 to 16";
    o.workers = n;
  } else if (a == "--window") {
    // Splits at the first 'x'; "540x960x2" leaves "960x2" for the height, which toInt refuses. The
    // npos test must stay: npos + 1 wraps to 0, so without it a bare "540" would read as 540 by
    // 540.
    const size_t x = v.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !toInt(std::string_view(v).substr(0, x), w) ||
        !toInt(std::string_view(v).substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384)
      return "--window: '" + v + "' is not WIDTHxHEIGHT";
    o.windowWidth = w;
    o.windowHeight = h;
  }
  return {};
}

// parse asks this before it looks for a value, so a misspelt last option is reported as unknown
// and not as lacking a value.
bool takesValue(std::string_view a) {
  // Each name here needs its own branch in take. Without one, the option and its value would be
  // swallowed and change nothing.
  static constexpr std::string_view kOthers[] = {"--data-dir", "--config-base", "--scene",  "--bench-scene",
                                                 "--do",       "--seed",        "--workers", "--window"};
  return lookup(kCounts, a) || lookup(kSeconds, a) || lookup(kFiles, a) ||
         std::find(std::begin(kOthers), std::end(kOthers), a) != std::end(kOthers);
}

// Options that do not go together; an empty string when these do.
std::string clash(const Options& o) {
  // The optionals are tested for being given, not for their value, so --level 0 or --seed 0
  // clashes just like any other number.
  if (o.noRender && !o.headless) return "--no-render goes with --headless";
  if (o.solve && (o.level || o.scene || !o.script.empty() || o.replay || o.record))
    return "--solve N plays level N itself; it takes no --level, --scene, --do, --record or --replay";
  // take lets 0 through for every count, so the lower bound has to be tested here too.
  if (o.solve && (*o.solve < 1 || *o.solve > GameManager::kLevelCount))
    return "--solve: there is no level " + std::to_string(*o.solve) + " (levels 1 to " +
           std::to_string(GameManager::kLevelCount) + ")";
  if (o.budget && !o.solve) return "--budget goes with --solve";
  if (o.hints && !o.solve) return "--hints goes with --solve";
  if (o.replay && (o.level || o.scene || !o.script.empty() || o.record || o.seed))
    return "--replay FILE holds the seed, the start and the inputs; it takes no --level, --scene, --do, --seed or --record";
  if (o.offline && o.online) return "give either --offline or --online";
  if (o.level && o.scene) return "--level opens \"InGame\"; give either --level or --scene";
  return {};
}

}  // namespace

std::optional<Options> Options::parse(int argc, const char* const* argv, std::string& error) {
  Options o;
  // argv[0] is the program's name, so an argc of 1 means no arguments; an argc of 0 is possible as
  // well.
  o.bare = argc <= 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (auto m = lookup(kSwitches, a)) {
      o.*m = true;
      continue;
    }
    if (!takesValue(a)) {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
    if (i + 1 >= argc) {
      error = a + " needs a value";
      return std::nullopt;
    }
    // The increment steps over the value, so it is never read as an option itself: in "--do
    // --fast" the script is "--fast" and the switch stays off.
    error = take(o, a, argv[++i]);
    if (!error.empty()) return std::nullopt;
  }
  // On success this leaves `error` empty, whatever the caller passed in.
  error = clash(o);
  if (!error.empty()) return std::nullopt;
  return o;
}

}  // namespace fp::app
