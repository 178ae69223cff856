#pragma once
// Marks a scene object as a page of the interface (a menu page, the settings page) or a pop-up
// (rate, share, exit). Pages are shown and hidden with setActive; the marker lets tools and the
// executable's --state list which pages are up. Show and Hide let a scene's buttons open and
// close a page without a component of their own. The back key presses the backButton of the
// top-most page that has one (the game's back-key handler decides; the page only names it).

#include "platform/scene/Component.h"
#include "platform/ui/UiEvent.h"

namespace fp {

template <class T> class ComponentType;
class Button;

class Page : public Component {
 public:
  bool popup = false;
  // The button the back key presses while this page is the top-most one (its close or back
  // button); unset: the back key does not close this page.
  Button* backButton = nullptr;
  // What the back key does on this page when it names no back button: a panel whose own close
  // button shows up only later (the chest panel) still closes at once.
  UiEvent<> onBack;

  // A pop-up takes no press in its first kPressGuard seconds on screen (real time): a tap meant
  // for the page below, landing as the pop-up appears, must not press what the pop-up put there.
  static constexpr float kPressGuard = 0.3f;
  bool takesPresses() const;

  // Its scene-file fields (defined with the registrations in UiComponents.cpp).
  static void describe(ComponentType<Page>& t);
  void Show();
  void Hide();

  void onActivate() override;

 private:
  float shownAt_ = 0.0f;
};

}  // namespace fp
