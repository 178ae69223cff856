#pragma once
// The desktop load of a unit of the second network (an interstitial, the rewarded video): when it
// ends, a unit that still exists is loaded or not and hears of it through its onAdLoaded or
// onAdFailedToLoad. The caller starts one only while none runs.

#include <memory>
#include <string>

#include "platform/ads/DesktopAds.h"

namespace fp::detail {

template <class Unit> void loadOnDesktop(Unit& unit, bool Unit::*loading, bool Unit::*loaded) {
  unit.*loading = true;
  std::weak_ptr<Unit> weak = unit.weak_from_this();
  DesktopAds::get().load([weak, loading, loaded](bool ok, const std::string& error) {
    auto self = weak.lock();
    if (!self) return;
    (*self).*loading = false;
    (*self).*loaded = ok;
    if (ok && self->onAdLoaded) self->onAdLoaded();
    if (!ok && self->onAdFailedToLoad) self->onAdFailedToLoad(error);
  });
}

}  // namespace fp::detail
