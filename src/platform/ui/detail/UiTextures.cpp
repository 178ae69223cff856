#include "platform/ui/detail/UiTextures.h"

#if FP_UI_WITH_RENDER
#include "platform/render/Texture.h"
#endif

namespace fp::detail {

#if FP_UI_WITH_RENDER
std::shared_ptr<const Texture> loadUiTexture(const std::string& name) { return Texture::load(name); }
std::shared_ptr<const Texture> textureFromSurface(SDL_Surface* surface) {
  return std::shared_ptr<const Texture>(Texture::fromSurface(surface));
}
glm::vec2 textureSize(const Texture& texture) { return texture.size(); }
#else
std::shared_ptr<const Texture> loadUiTexture(const std::string&) { return nullptr; }
std::shared_ptr<const Texture> textureFromSurface(SDL_Surface*) { return nullptr; }
glm::vec2 textureSize(const Texture&) { return {0.0f, 0.0f}; }
#endif

}  // namespace fp::detail
