#pragma once
// The release step that free pins and the level-37 valve run for each reveal mask they hold,
// every frame they are open: lock the mask's gate and direction switch, then show and start the
// mask once its predecessor is done (or at once for the first mask of a flow).

namespace fp {

class GameObject;

// `entry` carries an AlphaMaskObject (skipped when it has none); `open` is the releaser's flag.
void releaseMask(GameObject* entry, bool open);

}  // namespace fp
