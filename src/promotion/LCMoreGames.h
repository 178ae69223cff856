#pragma once
// The more-games strip: image buttons for other games, one shown at a time, the next each time
// the strip opens ("LastShownMGIndex" keeps the turn across restarts). The configuration reader
// puts the downloaded images on the buttons once the last one is in; until then the buttons keep
// their scene images and every opening shows the first. The turn runs over at most
// min(buttons, images, links) buttons, and a press on a button without a link does nothing.

#include <vector>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class LCMoreGames : public Component {
 public:
  // One button per possible game, in order; each press calls MGBtnClick with its index.
  std::vector<GameObject*> MGList;
  bool IsCreatedMGList = false;

  static LCMoreGames* instance;

  static void describe(ComponentType<LCMoreGames>& t);

  void CreateMGList(int count);
  void Open();
  void Close();
  void SetMGList();
  void MGBtnClick(int index);

  void onCreate() override;
  void onDestroy() override;

 private:
  int MgListCount = 0;
};

}  // namespace fp
