#pragma once
// The social-follow panel: one button at a time for a social service the player has not used
// yet, each with its coin reward. Every opening moves on to the next unused service in the order
// social network, video channel, micro-blog, photo sharing; a pressed service leaves the turn for
// good, and once all four are used the panel shows no button.
//
// A press within kPressGuardSeconds of a button appearing is ignored: the next service's button
// appears where the pressed one was, and a double tap would follow a service nobody chose.
//
// The next type to try is stored under "ScocialBtnType". A stored value outside 0..3 counts as 0,
// and a look-up tries each type once at most, so a damaged store never loops.

#include <cstdint>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;
class Text;

class SocialBtnsController : public Component {
 public:
  GameObject* FacebookBtn = nullptr;
  GameObject* YoutubeBtn = nullptr;
  GameObject* TwitterBtn = nullptr;
  GameObject* InstagramBtn = nullptr;
  Text* FBCoinsTxt = nullptr;
  Text* YoutubeCoinsTxt = nullptr;
  Text* TwitterCoinsTxt = nullptr;
  Text* InstagramCoinsTxt = nullptr;
  int FBRewardCoins = 100;
  int YoutubeRewardCoins = 100;
  int TwitterRewardCoins = 100;
  int InstagramRewardCoins = 100;

  static constexpr float kPressGuardSeconds = 0.5f;

  static SocialBtnsController* instance;

  static void describe(ComponentType<SocialBtnsController>& t);

  void Open();
  void Close();
  void GetBtnDisplay();
  void hideAllBtns();
  void FacebookBtnClick();
  void YoutubeBtnClick();
  void TwitterBtnClick();
  void InstagramBtnClick();

  // The type of the button on show, or -1.
  int shownType() const { return IsFoundPossibility ? BtnType : -1; }

  void onCreate() override;
  void onActivate() override;
  void onDestroy() override;

 private:
  GameObject* button(int type) const;
  // False (with a line) while the button on show has only just appeared.
  bool pressTaken(const char* which) const;

  int BtnType = 0;
  bool IsFoundPossibility = false;
  static constexpr std::uint64_t kNever = ~std::uint64_t{0};
  std::uint64_t openedFrame_ = kNever;
  float shownAt_ = -1e9f;  // real seconds
};

}  // namespace fp
