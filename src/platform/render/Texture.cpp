#include "platform/render/Texture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "platform/log/Log.h"
#include "platform/os/Assets.h"
#include "platform/render/detail/Gl.h"
#include "platform/render/detail/GlDevice.h"
#include "platform/render/detail/ImageFile.h"

namespace fp {
namespace {

std::unordered_map<std::string, std::shared_ptr<Texture>>& cache() {
  static std::unordered_map<std::string, std::shared_ptr<Texture>> c;
  return c;
}

std::string resolvePath(const std::string& path) {
  namespace fs = std::filesystem;
  if (fs::path(path).is_relative()) {
    fs::path underAssets = Assets::root() / path;
    std::error_code ec;
    if (fs::exists(underAssets, ec)) return underAssets.string();
  }
  return path;
}

// Straight RGBA rows from the top as GL takes them: premultiplied, bottom row first (so v = 0 is
// the bottom).
std::vector<std::uint8_t> glPixels(int width, int height, const std::uint8_t* src) {
  std::vector<std::uint8_t> px(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* s = src + static_cast<size_t>(y) * width * 4;
    std::uint8_t* d = px.data() + static_cast<size_t>(height - 1 - y) * width * 4;
    for (int x = 0; x < width; ++x) {
      const unsigned a = s[x * 4 + 3];
      for (int c = 0; c < 3; ++c) d[x * 4 + c] = static_cast<std::uint8_t>((s[x * 4 + c] * a + 127) / 255);
      d[x * 4 + 3] = static_cast<std::uint8_t>(a);
    }
  }
  return px;
}

}  // namespace

Texture::~Texture() {
  if (name_ && device_ == detail::GlDevice::generation()) glDeleteTextures(1, &name_);
}

bool Texture::upToDate() const {
  return !detail::GlDevice::current() || (name_ != 0 && device_ == detail::GlDevice::generation());
}

void Texture::clearCache() { cache().clear(); }

void Texture::upload(int width, int height, const void* rgba, bool mipmaps) {
  width_ = width;
  height_ = height;
  if (!detail::GlDevice::current()) return;
  device_ = detail::GlDevice::generation();
  glGenTextures(1, &name_);
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmaps && rgba) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
}

void Texture::setWrap(bool repeat) const {
  if (repeat == repeat_ || !name_) return;
  repeat_ = repeat;
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
  auto& c = cache();
  if (auto it = c.find(path); it != c.end()) {
    // A texture loaded before the GL renderer started knows only its size: load it again.
    if (it->second->upToDate()) return it->second;
  }
  std::shared_ptr<Texture> t(new Texture());
  t->path_ = path;
  const std::string file = resolvePath(path);
  PixelImage image;
  std::string why;
  if (detail::readImageFile(file, image, why) && !image.empty()) {
    // Small pictures (balls, particles) are drawn near their own size: bilinear is enough and
    // cheaper per pixel than trilinear on a software rasteriser.
    const bool mipmaps = std::max(image.width, image.height) > 32;
    t->upload(image.width, image.height, glPixels(image.width, image.height, image.rgba.data()).data(), mipmaps);
  } else {
    log::warn("render: cannot load the picture '{}': {}", file, why);
    const std::uint32_t magenta = 0xffff00ffu;
    t->upload(1, 1, &magenta, false);
  }
  c[path] = t;
  return t;
}

std::unique_ptr<Texture> Texture::fromPixels(int width, int height, const void* rgba) {
  std::unique_ptr<Texture> t(new Texture());
  if (width <= 0 || height <= 0) {
    log::warn("render: a texture of {}x{} pixels cannot be made", width, height);
    return t;
  }
  // Flip to bottom-first and premultiply, as for files.
  const std::vector<std::uint8_t> px = glPixels(width, height, static_cast<const std::uint8_t*>(rgba));
  t->upload(width, height, px.data(), false);
  return t;
}

const Texture* SpriteTexture::resolve(const std::shared_ptr<const Texture>& set, const std::string& sprite) const {
  if (set) return set.get();
  if (sprite.empty()) return nullptr;
  // The cached texture keeps its own path: one string all the sprites showing it share.
  if (!loaded_ || loaded_->path() != sprite || !loaded_->upToDate()) loaded_ = Texture::load(sprite);
  return loaded_.get();
}

}  // namespace fp
