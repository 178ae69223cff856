#pragma once
// The UI's only door to the renderer's textures. Built without the renderer, every call gives
// nothing, so layout and touches still work in logic tests.

#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Surface;

namespace fp {
class Texture;
}

namespace fp::detail {

// The renderer's cached texture for an asset name; null without a renderer.
std::shared_ptr<const Texture> loadUiTexture(const std::string& name);
// An uncached texture of a surface (rendered text); null without a renderer.
std::shared_ptr<const Texture> textureFromSurface(SDL_Surface* surface);
// Size in pixels; (0, 0) without a renderer.
glm::vec2 textureSize(const Texture& texture);

}  // namespace fp::detail
