#pragma once
// The share page: invites the player to share the game's link; its close button grows in only
// after 2.5 s. Sharing stores "IsFBShared", so the share prompt stops for good.

#include <optional>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace fp {

class Text;
template <class T> class ComponentType;

class SharePage : public Component {
 public:
  static SharePage* instance;

  GameObject* PopUp = nullptr;
  GameObject* CloseBtn = nullptr;
  Text* Desc = nullptr;

  static void describe(ComponentType<SharePage>& t);

  void Open();
  void Close();
  void ShareClick();

  void onCreate() override;
  void onDestroy() override;

 private:
  // The close button's own scale, taken at the first opening: a page closed while the button was
  // still growing must not keep its half-grown size as the size to grow back to.
  std::optional<glm::vec3> closeBtnScale_;
};

}  // namespace fp
