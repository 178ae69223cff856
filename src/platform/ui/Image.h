#pragma once
// A picture on the UI: a sprite stretched over the object's rectangle, tinted by its colour,
// optionally filled only in part (progress bars, radial timers).

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace fp {

template <class T> class ComponentType;

class Texture;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  // Asset name of the picture ("sprites/button.png"); empty draws a plain colour.
  std::string sprite;
  // A picture set by code (a downloaded advert image); wins over `sprite`.
  std::shared_ptr<const Texture> texture;

  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // 0..1; used when type is Filled. Values outside are clamped when drawn.
  float fillAmount = 1.0f;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
  // 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Keeps the picture's proportions inside the rectangle (centred).
  bool preserveAspect = false;

  // Its scene-file fields (defined with the registrations in UiComponents.cpp).
  static void describe(ComponentType<Image>& t);
  // Sets fillAmount, clamped to 0..1.
  void setFillAmount(float amount);

  void draw(UiPass& list, const ScreenRect& rect, float scaleFactor) const override;
  // Hidden pages too: their pictures are read before the page first opens.
  void onCreate() override;

 private:
  const Texture* resolved(UiPass& list) const;
};

}  // namespace fp
