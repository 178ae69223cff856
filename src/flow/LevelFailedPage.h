#pragma once
// The level-failed page says what lost the level: each time it opens it reads the level
// controller's cause, writes its line ("Frozen by the ice!", ...) into `message` and
// `messageShadow`, and shows the picture of that cause alone. Without a level controller it
// reads as the spider.

#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace fp {

class Text;
enum class FailCause;
template <class T> class ComponentType;

class LevelFailedPage : public Component {
 public:
  Text* message = nullptr;
  Text* messageShadow = nullptr;     // optional
  std::vector<GameObject*> pictures; // by cause: spider, ice, lava, boulder, wrong tool

  static void describe(ComponentType<LevelFailedPage>& t);
  static std::string_view causeLine(FailCause cause);

  void onActivate() override;
};

}  // namespace fp
