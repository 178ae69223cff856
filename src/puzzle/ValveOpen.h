#pragma once
// A valve that turns when pressed. On stored level 37 it opens once and starts its reveal masks
// (objectsToEnable, each an AlphaMaskObject); on stored levels 27, 28 and 29 it toggles, and the
// masks read its open flag when their stretch fills. On any other level a press does nothing.
// Mind the lists: opening hides openObjects and shows closeObjects.

#include <vector>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class ValveOpen : public Component {
 public:
  std::vector<GameObject*> objectsToEnable;
  bool open = false;
  bool close = false;
  bool canOpen = false;  // level 37: may still be opened
  GameObject* valveObjLeft = nullptr;   // the shut picture
  GameObject* valveObjRight = nullptr;  // the open picture
  bool changeAnimOnClick = false;
  std::vector<GameObject*> openObjects;
  std::vector<GameObject*> closeObjects;

  static void describe(ComponentType<ValveOpen>& t);

  void onPress(const PointerEvent&) override;

 private:
  void openOnce();
  void toggle();
  void turnTo(float degrees);
};

}  // namespace fp
