/*
 * Passes the address to SDL_OpenURL and turns its zero-on-success result into a bool, logging
 * SDL's reason on failure.
 */
#include "platform/os/detail/SystemBrowser.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace fp::detail {

bool systemOpenUrl(const std::string& address) {
  if (SDL_OpenURL(address.c_str()) != 0) {
    log::warn("open url: the system could not open '{}': {}", address, SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace fp::detail
