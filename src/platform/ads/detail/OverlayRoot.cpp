#include "platform/ads/detail/OverlayRoot.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace fp::detail {

GameObject& makeOverlayRoot(Engine& engine, std::string name, int sortingOrder) {
  UiSystem::of(engine);  // before the canvas goes live, so the UI knows it
  GameObject& root = engine.createObject(std::move(name));
  root.keepAcrossLoads();
  root.addComponent<Canvas>().sortingOrder = sortingOrder;
  return root;
}

}  // namespace fp::detail
