/*
 * Copies the stored coin total into a Text when the component is activated or Refresh is called;
 * without a Text, nothing happens.
 */
#include "core/CoinCount.h"

#include "core/GameData.h"
#include "platform/data/ComponentType.h"
#include "platform/ui/Text.h"

namespace fp {

void CoinCount::describe(ComponentType<CoinCount>& t) { t.field("text", &CoinCount::text); }

void CoinCount::Refresh() {
  if (text) text->text = std::to_string(GameData::GetTotalMoney());
}

void CoinCount::onActivate() { Refresh(); }

}  // namespace fp
