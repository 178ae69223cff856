#pragma once
// What UI images and labels share: a colour, whether the object catches touches, and an alpha
// fade. A graphic draws only under an active canvas (see Canvas.h).

#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiPass.h"

namespace fp {

class Canvas;

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  // False: touches go through the object to whatever lies behind it, as if it were not there.
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }

  // Fades color.a from its value now to `target` over `seconds`; on real time when
  // `ignoreTimeScale` (fades of pages shown while the game is paused). A new fade replaces a
  // running one; 0 seconds sets the alpha at once.
  void CrossFadeAlpha(float target, float seconds, bool ignoreTimeScale);
  bool isFading() const { return fadeTime_ > 0.0f; }

  // A multiplier on the colour, set by the button or slider driving this graphic.
  Color tint{1, 1, 1, 1};
  // color times tint.
  Color drawColor() const;

  // The canvas it lives under (nearest ancestor canvas), or null.
  Canvas* canvas() const;

  // Appends what it draws inside `rect` (its rectangle on the screen).
  virtual void draw(UiPass& list, const ScreenRect& rect, float scaleFactor) const = 0;

  void onFrame() override;

 private:
  float fadeFrom_ = 1, fadeTo_ = 1;
  float fadeTime_ = 0, fadeElapsed_ = 0;
  bool fadeUnscaled_ = false;
};

}  // namespace fp
