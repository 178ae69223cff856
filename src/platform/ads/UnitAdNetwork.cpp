/*
 * Keeps the network's application id and consent flags in one process-wide state, which the advert
 * classes read through consentLabel() when they build a label. Nothing is passed on to adverts
 * already labelled, so a changed answer shows from the next label on.
 */
#include "platform/ads/UnitAdNetwork.h"

#include "platform/log/Log.h"

namespace fp {
namespace {
struct NetworkState {
  std::string appId;
  bool initialized = false;
  bool personalised = false;
  // Until setRequestConsent is called, the stricter answers hold: not personalised, and data
  // processing restricted.
  bool restricted = true;
};
NetworkState& state() {
  static NetworkState s;
  return s;
}
}  // namespace

void UnitAdNetwork::initialize(std::string appId) {
  // An empty id is only warned about; the network still counts as initialised.
  if (appId.empty()) log::warn("second advert network: initialised without an application id");
  log::debug("second advert network: initialised for application '{}' (desktop test network)", appId);
  state().appId = std::move(appId);
  state().initialized = true;
}

bool UnitAdNetwork::initialized() { return state().initialized; }

const std::string& UnitAdNetwork::appId() { return state().appId; }

void UnitAdNetwork::setRequestConsent(bool personalised, bool restrictDataProcessing) {
  state().personalised = personalised;
  state().restricted = restrictDataProcessing;
  log::debug("second advert network: requests {} personalised, data processing {}", personalised ? "are" : "are not",
             restrictDataProcessing ? "restricted" : "not restricted");
}

bool UnitAdNetwork::personalisedAds() { return state().personalised; }
bool UnitAdNetwork::restrictedDataProcessing() { return state().restricted; }

// The leading separator lets callers append this straight after the unit id.
std::string UnitAdNetwork::consentLabel() { return state().personalised ? " - personalised" : " - not personalised"; }

}  // namespace fp
