#pragma once
// The two promotion calls the game's other folders make as the last step of an operation. Both
// reach the promotion objects of the first scene through their static instances; a game started
// straight into a level (--level, tests) has none, which is logged and harmless.

#include <string>

namespace fp {

// An interstitial through the advert front, if one is ready.
void requestInterstitial();
// A short message over the game through the advert scheduler's toast.
void showToast(const std::string& msg);

}  // namespace fp
