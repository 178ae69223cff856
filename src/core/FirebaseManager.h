#pragma once
// The analytics hub: the game reports level starts, wins and losses, the rate page's answer and
// button presses here, and the hub sends them to the analytics client as events:
//
//   Levelstart(n)     "level_start"     {"level": n}
//   Levelcomplete(n)  "level_complete"  {"level": n}
//   Levelfail(n)      "level_fail"      {"level": n}
//   RatePopup(c)      "rate_popup"      {"clicked": c}
//   buttonClick(b)    "button_click"    {"button": b}
//   HintUsed(n, t, a, p)  "hint_used"   {"level": n, "target": t, "after": a, "paid": p}
//                     (a hint shown: the object's path, seconds to wait, "coins" or "video")
//   ShopPurchase(s, p, c)  "shop_purchase"  {"item": s, "price": p, "coins_left": c}
//
// Callers go through `instance` (published on the hub's first frame) and skip the report when it
// is null. The hub lives with the promotion objects of the first scene for the whole run, so the
// events of every level reach the client; a second hub (a scene that brings its own) goes.

#include <string>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class FirebaseManager : public Component {
 public:
  static FirebaseManager* instance;

  static void describe(ComponentType<FirebaseManager>& t);

  void Levelstart(int num);
  void Levelcomplete(int num);
  void Levelfail(int num);
  // `clicked`: the player chose more than three stars.
  void RatePopup(bool clicked);
  void buttonClick(std::string btnName);
  void HintUsed(int level, const std::string& target, double after, const std::string& paidWith);
  // A skin bought in the shop: its id, the coins paid and the total left.
  void ShopPurchase(std::string item, int price, int coinsLeft);

  void onCreate() override;
  void onFirstFrame() override;
  void onDestroy() override;

 private:
  bool duplicate_ = false;
};

}  // namespace fp
