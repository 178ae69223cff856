/*
 * Adds the flow components to the registry, each class under a string equal to its own name.
 */
#include "flow/FlowComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "flow/ChestBox.h"
#include "flow/GameManager.h"
#include "flow/HintButton.h"
#include "flow/LevelComplete.h"
#include "flow/LevelFailedPage.h"
#include "flow/LevelGrid.h"
#include "flow/Loading.h"
#include "flow/UiHandler.h"

namespace fp {

// A new component takes an include above and a line here.
void registerFlowComponents(ComponentRegistry& registry) {
  registry.add<GameManager>("GameManager");
  registry.add<LevelComplete>("LevelComplete");
  registry.add<LevelFailedPage>("LevelFailedPage");
  registry.add<LevelGrid>("LevelGrid");
  registry.add<ChestBox>("ChestBox");
  registry.add<UiHandler>("UiHandler");
  registry.add<Loading>("Loading");
  registry.add<HintButton>("HintButton");
}

}  // namespace fp
