/*
 * Forwards the UI's texture requests to Texture, so callers can hold shared, read-only textures
 * without including the renderer's header themselves.
 */
#include "platform/ui/detail/UiTextures.h"

#include "platform/render/Texture.h"

namespace fp::detail {

std::shared_ptr<const Texture> loadUiTexture(const std::string& name) { return Texture::load(name); }
std::shared_ptr<const Texture> textureFromPixels(const PixelImage& image) {
  return std::shared_ptr<const Texture>(Texture::fromPixels(image.width, image.height, image.rgba.data()));
}
glm::vec2 textureSize(const Texture& texture) { return texture.size(); }

}  // namespace fp::detail
