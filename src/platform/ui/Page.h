#pragma once
// Marks a scene object as a page of the interface (a menu page, the settings page) or a pop-up
// (rate, share, exit). Pages are shown and hidden with setActive; the marker lets tools and the
// executable's --state list which pages are up. Show and Hide let a scene's buttons open and
// close a page without a component of their own. The back key presses the backButton of the
// top-most page that has one (the game's back-key handler decides; the page only names it).

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;
class Button;

class Page : public Component {
 public:
  bool popup = false;
  // The button the back key presses while this page is the top-most one (its close or back
  // button); unset: the back key does not close this page.
  Button* backButton = nullptr;

  // Its scene-file fields (defined with the registrations in UiComponents.cpp).
  static void describe(ComponentType<Page>& t);
  void Show();
  void Hide();
};

}  // namespace fp
