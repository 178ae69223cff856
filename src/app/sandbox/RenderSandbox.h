#pragma once
// A scene that shows each rendering feature at once: the character's five poses, the spider
// alive and frozen, props, the four sprite effects with amounts that rise and fall, a reveal
// mask growing over a liquid picture, liquid balls merged by the liquid pass, particles under a
// flickering light, a scrolling arrow texture, an animator and a camera that follows a target.

namespace fp {

class Engine;

// Installs the sandbox as the running scene. Needs a RenderSystem to be seen, not to run.
void buildRenderSandbox(Engine& engine);

}  // namespace fp
