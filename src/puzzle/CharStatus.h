#pragma once
// The status reaction: how the end of a stretch of liquid makes the character react. The pins
// and masks each declare their own SetCharStatus enum with the values scare 0, panic 1,
// freeze 2; the reaction takes any of them.

#include <type_traits>

#include "core/LevelOutcome.h"

namespace fp {

class GameObject;

// scare 0 -> SetScaredAnimation, panic 1 -> SetPanicAnimation, freeze 2 -> SetFreezeAnimation
// and a loss by `cause`. A character without a CharacterController still reports the loss.
void reactWithStatus(GameObject* character, int status, FailCause cause = FailCause::ice);

template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
void reactWithStatus(GameObject* character, E status, FailCause cause = FailCause::ice) {
  reactWithStatus(character, static_cast<int>(status), cause);
}

// The liquid a flow carries, read from its sprites: lava when one of them is a lava sprite,
// ice otherwise. The loss it causes is named after it.
FailCause liquidCause(const GameObject* flow);

}  // namespace fp
