#pragma once
// The shop: the hero's skins, each on a card with its picture, name and one button that buys it
// (its price in coins), wears it (owned) or shows it worn. A skin the total does not cover says
// how many coins are missing, and the page offers a rewarded video for coins (reward key 4).
//
// A card is found by the names below it: "Picture" (an Image, the skin's happy face), "Name" and
// "Missing" (Texts), "Button" (a pill button with "Label", "LabelShadow" and a coin "Icon") and
// "Worn" (the mark on the worn skin's card). Cards follow the order of Skins::all().

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace fp {

class AudioSource;
class Text;
template <class T> class ComponentType;

class ShopPage : public Component {
 public:
  // The page of the running scene (the menu's or the game's), or null.
  static ShopPage* instance;

  GameObject* PopUp = nullptr;
  std::vector<GameObject*> Cards;
  Text* Message = nullptr;
  GameObject* VideoBtn = nullptr;
  AudioSource* BuySound = nullptr;
  // Coin totals on the page below the shop that show no CoinCount (the level-complete page's).
  std::vector<Text*> OtherTotals;
  int videoCoins = 1000;

  static void describe(ComponentType<ShopPage>& t);

  void Open();
  void Close();
  // The button of card `index`: buys, or wears an owned skin.
  void Press(int index);
  void WatchVideo();
  // The watched video's coins, credited through the promotion layer when it is in the run.
  void VideoReward();

  bool isOpen() const;
  // What a script presses to buy or wear skin `index` while the page is up; empty otherwise.
  std::string buttonPath(size_t index) const;

  void onCreate() override;
  void onDestroy() override;

 private:
  // Writes every card, the message line and the coin totals from the store.
  void Refresh();
  void say(const std::string& text);
};

}  // namespace fp
