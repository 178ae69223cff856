/*
 * Each contact is sorted by the other object's name, and a match plays the boulder sound, applies
 * its effect and switches this body off, so one fall ends at its first match. Other names leave
 * the body falling.
 */
#include "puzzle/RigidBodyObject.h"

#include "core/LevelOutcome.h"
#include "platform/data/ComponentType.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "puzzle/NewLevelManager.h"
#include "core/AudioManager.h"
#include "puzzle/CartReactions.h"

namespace fp {

// Empty because the component has no settings for a scene to fill in.
void RigidBodyObject::describe(ComponentType<RigidBodyObject>&) {}

void RigidBodyObject::onContact(const Contact& contact) {
  if (!contact.other) return;
  const std::string& name = contact.other->name();
  NewLevelManager* level = NewLevelManager::_instance;
  if (name == "spider" || name == "track" || name == "miningCart") AudioManager::PlayEffect(sfx::boulder);
  if (name == "spider") {
    cart::hideSpider(contact.other);
    show(level ? level->spiderPouf : nullptr);
    gameObject().setActive(false);
  }
  if (name == "track") gameObject().setActive(false);
  if (name == "miningCart") {
    show(level ? level->characterPouf : nullptr);
    gameObject().setActive(false);
    // The body is already hidden by now, so it disappears even when no outcome object is running.
    if (LevelOutcome* outcome = LevelOutcome::current()) outcome->LevelFailed(FailCause::boulder);
  }
}

}  // namespace fp
