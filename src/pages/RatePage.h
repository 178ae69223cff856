#pragma once
// The rate page: the player picks one to five stars; more than three offer the game's store
// page, three or fewer a thank-you. Either answer stores "IsRated" and raises
// RateSuccessCallBack, after which no rate prompt or rate button offers the page again.
//
// The store answer counts only when the store page really opened: otherwise a toast says so and
// the page stays up for another try, with nothing stored and no coins promised.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/UiEvent.h"

namespace fp {

class Text;
template <class T> class ComponentType;

class RatePage : public Component {
 public:
  static RatePage* instance;

  GameObject* PopUp = nullptr;
  std::vector<GameObject*> FillStars;  // the lit stars, first star first
  GameObject* RateBtn = nullptr;
  GameObject* ThankYouBtn = nullptr;
  Text* Desc = nullptr;

  // Raised on a rating or a thank-you. Subscribers add themselves and must remove themselves
  // (by the id add returned) before they go.
  static UiEvent<> RateSuccessCallBack;

  static void describe(ComponentType<RatePage>& t);

  void Open();
  void Close();
  // 1 for the first star, 2 for the second, ...
  void StarClick(int StarCount);
  void ThankYouClick();
  void RateClick();

  void onCreate() override;
  void onDestroy() override;
};

}  // namespace fp
