#include <emscripten/emscripten.h>

#include "platform/os/detail/FullScreen.h"

namespace fp::detail {
namespace {

// The whole page goes full screen, so its portrait frame stays letterboxed in the screen (the
// canvas alone would be stretched). Browsers allow it only from a gesture: it is asked for at
// once and again at the next touch or key.
EM_JS(void, fp_page_full_screen, (int on), {
  const el = document.documentElement;
  const apply = () => {
    if (on) {
      if (!document.fullscreenElement && el.requestFullscreen) el.requestFullscreen({navigationUI: 'hide'}).catch(() => {});
    } else if (document.fullscreenElement && document.exitFullscreen) {
      document.exitFullscreen().catch(() => {});
    }
  };
  apply();
  for (const type of ['pointerup', 'keyup']) window.addEventListener(type, apply, {once: true});
});

}  // namespace

bool setWindowFullScreen(SDL_Window*, bool on) {
  fp_page_full_screen(on ? 1 : 0);
  return true;
}

}  // namespace fp::detail
