/*
 * Opens fonts through SDL2_ttf on demand and keeps them open in one table, keyed by resolved path,
 * pixel size and boldness. Failures are remembered as well, so a label that asks again every frame
 * costs a lookup and does not repeat the log line.
 */
#include "platform/ui/sdl/FontCache.h"

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <tuple>

#include "platform/log/Log.h"
#include "platform/os/Assets.h"

namespace fp::detail {
namespace {
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Fonts {
  std::map<std::tuple<std::string, int, bool>, TTF_Font*> open;
  std::set<std::string> failed;
  bool ttfFailed = false;
  // The fonts are closed first, because TTF_CloseFont needs the library still running.
  ~Fonts() {
    for (auto& [key, f] : open) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
  }
};
Fonts& fonts() {
  static Fonts f;
  return f;
}
}  // namespace

TTF_Font* font(const std::string& file, int px, bool bold) {
  Fonts& fs = fonts();
  if (fs.ttfFailed || px <= 0) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log::error("ui: SDL2_ttf did not start: {}", TTF_GetError());
    fs.ttfFailed = true;
    return nullptr;
  }
  const std::string path = file.empty() ? (bold ? kDejaVuBold : kDejaVu) : Assets::resolve(file).string();
  const auto key = std::make_tuple(path, px, bold);
  if (auto it = fs.open.find(key); it != fs.open.end()) return it->second;
  // Failures are kept by path alone: a file that failed at 24 px is not tried again at 48 px.
  if (fs.failed.count(path)) return nullptr;
  TTF_Font* f = TTF_OpenFont(path.c_str(), px);
  if (!f) {
    log::warn("ui: font '{}' cannot be opened: {}", path, TTF_GetError());
    fs.failed.insert(path);
    return nullptr;
  }
  // A named file gets bold by synthesis; the default has its own bold face.
  if (bold && !file.empty()) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  fs.open[key] = f;
  return f;
}

}  // namespace fp::detail
