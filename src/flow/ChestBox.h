#pragma once
// The key-chest panel over the level-complete page: three keys, each opening one chest for 100
// to 490 coins with a coin burst. Presses are refused for 2.5 s after each press. When the
// keys are spent the stored keys go back to 0 and, 2 s later, Back and Watch-video appear; a
// watched video closes the chests and gives three new keys.

#include <vector>

#include "platform/scene/Component.h"

namespace fp {

class Text;
template <class T> class ComponentType;

class ChestBox : public Component {
 public:
  std::vector<GameObject*> boxes;  // closed chests; each under its holder (children 1-4: opened parts)
  std::vector<GameObject*> imgs;   // coin images of the burst
  std::vector<GameObject*> keys;   // 3 key icons, spent from the last
  GameObject* pos = nullptr;       // the chest just opened
  float randomMoveTime = 0.0f;
  bool canClick = false;
  GameObject* coinDropParticle = nullptr;
  GameObject* backBtn = nullptr;
  GameObject* watchVideoBtn = nullptr;
  Text* totalMoneyText = nullptr;
  GameObject* lcParticle = nullptr;
  int totalKeys = 3;
  int indx = 0;
  int randomCoins = 0;

  static void describe(ComponentType<ChestBox>& t);

  void SetIndx(int boxIndx) { indx = boxIndx; }
  // Spends a key on boxes[indx]; `obj` is the pressed button's object, made non-interactive.
  void CheckBox(GameObject* obj);
  // The scene binding: the button pressed is the one on boxes[indx] or on its holder.
  void CheckBoxOfIndx();
  void WatchVideoToGetkeys();

  void onActivate() override;

 private:
  GameObject* holderOf(size_t box) const;
  void TweenCoins();
  void EnableCoinDrop();
  void EnableClick() { canClick = true; }
  void ResetChests();
};

}  // namespace fp
