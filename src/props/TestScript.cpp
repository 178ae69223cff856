/*
 * Plays a two-stage transition: a tween shrinks the mask, and the physics step watches its scale
 * to decide when to swap in the twist.
 */
#include "props/TestScript.h"

#include "platform/data/ComponentType.h"
#include "platform/render/LiquifyEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "platform/tween/Tween.h"

namespace fp {

void TestScript::describe(ComponentType<TestScript>& t) {
  t.field("bg", &TestScript::bg).field("bgMask", &TestScript::bgMask).field("circleTwist", &TestScript::circleTwist);
}

namespace {
void shrink(GameObject& o) {
  TweenArgs a;
  a.x = 0.1f;
  a.y = 0.1f;
  a.time = 2.0f;
  Tween::scaleTo(o, a);
}
}  // namespace

void TestScript::onFirstFrame() {
  if (bgMask) shrink(*bgMask);
}

void TestScript::onPhysicsStep() {
  if (!bgMask || !circleTwist || bgMask->transform().localScale().x > 3.3f) return;
  // The mask stays below the threshold after the swap, so this test is what keeps the swap from
  // repeating.
  if (!circleTwist->activeInHierarchy()) {
    show(circleTwist);
    hide(bgMask);
    hide(bg);
    shrink(*circleTwist);
  }
  // From 0, the strength passes 1.6 after 54 steps and stops at about 1.62.
  if (auto* twist = circleTwist->getComponent<LiquifyEffect>())
    if (twist->strength <= 1.6f) twist->strength += 0.03f;
}

}  // namespace fp
