#pragma once
// A staggered entrance, played each time its object is activated: groups of objects move in
// from the top, left, right or bottom, or grow from nothing, one after the other, while the Test
// buttons ignore touches for 0.6 s. A null entry keeps its slot in the stagger.

#include <vector>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;
class Image;

class Trackstweener : public Component {
 public:
  std::vector<GameObject*> movefromTop_obj;
  std::vector<GameObject*> fromLeft_obj;
  std::vector<GameObject*> scalefrom_obj;
  std::vector<GameObject*> fromRight_obj;
  std::vector<GameObject*> fromDown_obj;
  std::vector<Image*> Test;
  int val = 700;  // entry distance, world units
  // Vertical entries work in the parent's space; activation also sets val to 1500 for good.
  bool useLocal = false;

  static void describe(ComponentType<Trackstweener>& t);

  void EnableRayCasts();

  void onActivate() override;

 private:
  void setRayCasts(bool on);
};

}  // namespace fp
