#pragma once
// Whether the machine has a network link other than loopback, as its backend sees it.

namespace fp::net::detail {

bool linkUp();

}  // namespace fp::net::detail
