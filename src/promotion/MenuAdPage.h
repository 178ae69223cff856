#pragma once
// The menu advert: a full-screen picture from the remote configuration, opened once per run when
// the menu scene first loads (AdManager). Its close button grows in 2.5 s after the picture;
// pressing the picture opens its target (a checked address) and closes the page.

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;
class Image;

class MenuAdPage : public Component {
 public:
  Image* MenuAdImg = nullptr;
  GameObject* CloseBtn = nullptr;

  static MenuAdPage* instance;

  static void describe(ComponentType<MenuAdPage>& t);

  void Open();
  void showMenuAd();
  void Close();
  void MenuAdClick();
  void SetMenuAdTexture();

  void onCreate() override;
  void onDestroy() override;
};

}  // namespace fp
