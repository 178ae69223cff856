#include <emscripten/emscripten.h>

#include "platform/net/detail/Link.h"

namespace fp::net::detail {

// The browser's own judgement: false only when it knows it has no network.
bool linkUp() { return EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0; }) != 0; }

}  // namespace fp::net::detail
