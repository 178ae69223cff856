#pragma once
// Hides its object when a scene binding calls DesableThis.

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class DisableObject : public Component {
 public:
  static void describe(ComponentType<DisableObject>& t);

  void DesableThis();
};

}  // namespace fp
