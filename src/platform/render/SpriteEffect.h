#pragma once
// A look added to a sprite at run time: add the component to the sprite's object and it draws
// the sprite through its shader while it is active and enabled. Amount fields may be read and
// written every step. When several effects are active on one sprite, the last attached draws.
// The effects: IcedEffect, EightBitEffect, LiquifyEffect, BlackHoleEffect.

#include <string>

#include "platform/scene/Component.h"

namespace fp {

class Material;
class SpriteRenderer;

class SpriteEffect : public Component {
 public:
  // The shader that draws the sprite ("Effects/Iced", ...).
  virtual const char* shaderName() const = 0;
  // Sets the effect's uniforms on the material the sprite is drawn with.
  virtual void apply(Material& material) const = 0;

  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

 private:
  SpriteRenderer* renderer() const;
};

}  // namespace fp
