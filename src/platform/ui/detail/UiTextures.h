#pragma once
// The UI's only door to the renderer's textures. Built without the renderer, every call gives
// nothing, so layout and touches still work in logic tests.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/PixelImage.h"

namespace fp {
class Texture;
}

namespace fp::detail {

// The renderer's cached texture for an asset name; null without a renderer.
std::shared_ptr<const Texture> loadUiTexture(const std::string& name);
// An uncached texture of straight-alpha pixels (rendered text); null without a renderer.
std::shared_ptr<const Texture> textureFromPixels(const PixelImage& image);
// Size in pixels; (0, 0) without a renderer.
glm::vec2 textureSize(const Texture& texture);

}  // namespace fp::detail
