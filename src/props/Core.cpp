/*
 * Sets the spawner's dynamic flag before calling Spawn, once; without a spawner it only logs a
 * warning.
 */
#include "props/Core.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "props/LiquidSpawner.h"

namespace fp {

void Core::onFirstFrame() {
  LiquidSpawner* spawner = LiquidSpawner::instance;
  if (!spawner) {
    log::warn("Core '{}': the scene has no LiquidSpawner, no liquid pours", gameObject().path());
    return;
  }
  spawner->dynamic = true;
  spawner->Spawn();
}

}  // namespace fp
