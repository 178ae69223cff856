#pragma once
// The component types of the cart and tool-choice levels, the moving props and the scene
// utilities: NewLevelManager, ObjectMovement, ObjectRotation, PL_RandomRotate, dragGameSprite,
// Trackstweener, CameraScript, DisableObject, DisableObjectWithTime, FramesPerSecond,
// SimpleLightFlicker, TestScript, RayCast2dExample, and from the puzzle folder PullPinNormal,
// PullPinRotate, RigidBodyObject and PlayerRayCastDetect.

namespace fp {

class ComponentRegistry;

void registerCartLevelComponents(ComponentRegistry& registry);

}  // namespace fp
