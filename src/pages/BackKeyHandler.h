#pragma once
// Where the back key goes, decided once per press in the input step, before any component's
// every-frame hook:
//
//   1. a web view of the bridge is up: WebViewController.BackPressedAction closes it;
//   2. a full-screen advert is up: the press is the advert's (it closes itself on a phone);
//   3. the top-most page on screen names a back button (Page.backButton): the button is pressed,
//      as a tap would (nothing when it is not interactable); or, naming none, it has back calls
//      (Page.onBack): they run;
//   4. otherwise the press is left to the scene: the menu's exit pop-up (ExitPopUp) takes it.
//
// Top-most: the page under the canvas with the highest sorting order; among pages of one order,
// the one drawn later (later in the hierarchy). The handler lives with the promotion objects for
// the whole run.

#include <cstdint>

#include "platform/scene/Component.h"

namespace fp {

class Page;
template <class T> class ComponentType;

class BackKeyHandler : public Component {
 public:
  static BackKeyHandler* instance;

  static void describe(ComponentType<BackKeyHandler>& t);

  // True when a back press of this frame was taken by steps 1 to 3.
  static bool tookThisFrame();
  // The page the back key would go to now, or null (visible pages without a back button count:
  // a page on top with none keeps the press from the pages below it).
  static Page* topPage();

  // One back press, as the input step delivers it. True when steps 1 to 3 took it.
  bool HandleBack();

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

 private:
  bool duplicate_ = false;
  int backToken_ = 0;
  static std::uint64_t tookFrame_;
};

}  // namespace fp
