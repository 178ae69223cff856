#pragma once
// A falling body of the tool-choice levels (a stone under 2D physics). It tells what it lands on
// by the other object's name: "spider" crushes the first active spider, "track" takes the body
// away, "miningCart" loses the level. The object needs a 2D collider and a dynamic Rigidbody2D.

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class RigidBodyObject : public Component {
 public:
  static void describe(ComponentType<RigidBodyObject>& t);

  void onContact(const Contact& contact) override;
};

}  // namespace fp
