#pragma once
// Hands the UI pass to the renderer: every frame, after the cameras, the quads of every canvas
// go into the renderer's UI layer. Built only when the renderer is.

namespace fp {

class Engine;
class RenderSystem;

// Returns the renderer's id of the layer (for RenderSystem::removeUiLayer).
int attachUiToRenderer(Engine& engine, RenderSystem& renderer);

}  // namespace fp
