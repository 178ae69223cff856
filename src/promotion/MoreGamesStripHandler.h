#pragma once
// Shows the more-games strip while its page is up: opened when the page's object is activated,
// closed when it is deactivated (the level-complete and level-failed pages carry one).

#include "platform/scene/Component.h"

namespace fp {

class MoreGamesStripHandler : public Component {
 public:
  void onActivate() override;
  void onDeactivate() override;
};

}  // namespace fp
