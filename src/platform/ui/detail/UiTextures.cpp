/*
 * Forwards the UI's texture requests to the renderer's Texture class, so the rest of the UI can
 * work with a forward declaration.
 */
#include "platform/ui/detail/UiTextures.h"

#include "platform/render/Texture.h"

namespace fp::detail {

std::shared_ptr<const Texture> loadUiTexture(const std::string& name) { return Texture::load(name); }
std::shared_ptr<const Texture> textureFromSurface(SDL_Surface* surface) {
  return std::shared_ptr<const Texture>(Texture::fromSurface(surface));
}
glm::vec2 textureSize(const Texture& texture) { return texture.size(); }

}  // namespace fp::detail
