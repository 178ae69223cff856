#pragma once
// Starts the level's liquid spawner (LiquidSpawner::instance) pouring on the first frame.

#include "platform/scene/Component.h"

namespace fp {

class Core : public Component {
 public:
  void onFirstFrame() override;
};

}  // namespace fp
