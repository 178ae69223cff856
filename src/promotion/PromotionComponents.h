#pragma once
// Registers the promotion layer's components for scene files: AdManager, admanager, AdmobAds,
// NewBannerHandler.

namespace fp {

class ComponentRegistry;

void registerPromotionComponents(ComponentRegistry& registry);

}  // namespace fp
