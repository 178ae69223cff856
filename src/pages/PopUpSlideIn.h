#pragma once
// The entrance the pop-up pages share: the panel drops in from local y = 1000 onto its place
// (the origin of its parent) in 0.4 s with spring easing.

namespace fp {

class GameObject;

// A move still running on `popUp` (a page closed mid-slide and opened again) is stopped first,
// so every opening starts from the top and ends in place. An unset panel is skipped.
void slideInPopUp(GameObject* popUp);

}  // namespace fp
