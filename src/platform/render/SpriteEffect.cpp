/*
 * Puts an effect on its object's SpriteRenderer list on activation and takes it off on
 * deactivation or destruction; with no SpriteRenderer there, the hooks do nothing.
 */
#include "platform/render/SpriteEffect.h"

#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace fp {

SpriteRenderer* SpriteEffect::renderer() const { return gameObject().getComponent<SpriteRenderer>(); }

void SpriteEffect::onActivate() {
  if (SpriteRenderer* r = renderer()) r->attach(this);
}
void SpriteEffect::onDeactivate() {
  if (SpriteRenderer* r = renderer()) r->detach(this);
}
void SpriteEffect::onDestroy() {
  if (SpriteRenderer* r = renderer()) r->detach(this);
}

}  // namespace fp
