#pragma once
// Marks a scene object as a page of the interface (a menu page, the settings page) or a pop-up
// (rate, share, exit). Pages are shown and hidden with setActive; the marker lets tools and the
// executable's --state list which pages are up. Show and Hide let a scene's buttons open and
// close a page without a component of their own.

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class Page : public Component {
 public:
  bool popup = false;

  // Its scene-file fields (defined with the registrations in UiComponents.cpp).
  static void describe(ComponentType<Page>& t);
  void Show();
  void Hide();
};

}  // namespace fp
