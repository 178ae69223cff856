/*
 * Adds the props component types to a ComponentRegistry, each under a string name, so that scene
 * files can refer to them.
 */
#include "props/PropsComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "props/CameraScript.h"
#include "props/CameraShake.h"
#include "props/Core.h"
#include "props/DirectionChanger.h"
#include "props/DisableObject.h"
#include "props/DisableObjectWithTime.h"
#include "props/dragGameSprite.h"
#include "props/FramesPerSecond.h"
#include "props/IdleMotion.h"
#include "props/LevelBackdrop.h"
#include "props/LiquidDrain.h"
#include "props/LiquidGenarate.h"
#include "props/LiquidManager.h"
#include "props/LiquidReactions.h"
#include "props/LiquidSpawner.h"
#include "props/ObjectRotation.h"
#include "props/PL_RandomRotate.h"
#include "props/RayCast2dExample.h"
#include "props/SimpleLightFlicker.h"
#include "props/TestScript.h"
#include "props/Trackstweener.h"

namespace fp {

// Each string repeats the C++ class name exactly, odd spelling and case included (LiquidGenarate,
// dragGameSprite). It is the key scene files use, so if a class is renamed its string has to stay,
// or existing scenes no longer match. A new props component needs both its header above and a line
// here. LiquidStreak, which LiquidManager.h also declares, has no entry, so this function does not
// make it available to scene files.
void registerPropsComponents(ComponentRegistry& registry) {
  registry.add<IdleMotion>("IdleMotion");
  registry.add<LevelBackdrop>("LevelBackdrop");
  registry.add<ObjectRotation>("ObjectRotation");
  registry.add<PL_RandomRotate>("PL_RandomRotate");
  registry.add<dragGameSprite>("dragGameSprite");
  registry.add<Trackstweener>("Trackstweener");
  registry.add<DirectionChanger>("DirectionChanger");
  registry.add<CameraShake>("CameraShake");
  registry.add<LiquidManager>("LiquidManager");
  registry.add<LiquidGenarate>("LiquidGenarate");
  registry.add<LiquidSpawner>("LiquidSpawner");
  registry.add<Core>("Core");
  registry.add<LiquidDrain>("LiquidDrain");
  registry.add<LiquidReactions>("LiquidReactions");
  registry.add<CameraScript>("CameraScript");
  registry.add<DisableObject>("DisableObject");
  registry.add<DisableObjectWithTime>("DisableObjectWithTime");
  registry.add<FramesPerSecond>("FramesPerSecond");
  registry.add<SimpleLightFlicker>("SimpleLightFlicker");
  registry.add<TestScript>("TestScript");
  registry.add<RayCast2dExample>("RayCast2dExample");
}

}  // namespace fp
