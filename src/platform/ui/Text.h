#pragma once
// A label: text in a TrueType font (DejaVu Sans unless told), sized in design px, wrapped to the
// object's rectangle and aligned in it. The colour tints the rendered text, so fades cost no
// new rendering; a change of text, size or rectangle width renders it again. Labels let touches
// through (raycastTarget starts false), so a label on a button never hides the button.

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace fp {

template <class T> class ComponentType;

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  int fontSize = 48;  // design px
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // A TrueType file: an asset name ("fonts/x.ttf"), an absolute path, or empty for DejaVu Sans.
  std::string font;
  bool bold = false;

  // Its scene-file fields (defined with the registrations in UiComponents.cpp).
  static void describe(ComponentType<Text>& t);
  // The size the text takes at `pxPerDesignPx` screen pixels per design px (unwrapped), in
  // screen pixels; (0, 0) when the font cannot be opened.
  glm::vec2 measure(float pxPerDesignPx = 1.0f) const;

  void draw(UiPass& list, const ScreenRect& rect, float scaleFactor) const override;

 private:
  struct Rendered {
    std::string text, font;
    int px = 0, wrap = 0;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    std::shared_ptr<const Texture> texture;
    glm::vec2 size{0.0f};
  };
  mutable Rendered cache_;
};

}  // namespace fp
