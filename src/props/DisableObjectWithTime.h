#pragma once
// Hides its object `time` seconds after each activation (0: at the next run of delayed calls).

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class DisableObjectWithTime : public Component {
 public:
  float time = 0.0f;  // seconds

  static void describe(ComponentType<DisableObjectWithTime>& t);

  void onActivate() override;

 private:
  void DisableWithTime();
};

}  // namespace fp
