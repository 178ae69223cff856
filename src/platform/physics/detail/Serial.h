#pragma once
// Creation order shared by 2D and 3D colliders: a pick prefers the later of two at one depth.

namespace fp::detail {

inline unsigned long long nextColliderSerial() {
  static unsigned long long next = 0;
  return ++next;
}

}  // namespace fp::detail
