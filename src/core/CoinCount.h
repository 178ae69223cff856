#pragma once
// A coin total on screen: writes the stored coin total into its text each time it is shown, and
// when a credit made while it is up asks for it (Refresh: the promotion rewards).

#include "platform/scene/Component.h"

namespace fp {

class Text;
template <class T> class ComponentType;

class CoinCount : public Component {
 public:
  Text* text = nullptr;

  static void describe(ComponentType<CoinCount>& t);
  void Refresh();
  void onActivate() override;
};

}  // namespace fp
