#pragma once
// How something is drawn: a shader by name and its named properties (textures with their offset
// and scale, floats, colours, vectors). A Material is a value: copying it gives an instance of
// its own, as each renderer holds its own list of materials.
//
// Built-in shaders: "Sprites/Default", "Hidden/Blit" (copies _MainTex), "Liquid/Composite"
// (main image as _MainTex, the liquid camera's image as "_LiquidTex"; see the liquid pass in
// RenderSystem.h). Texture property names reach GLSL as they stand: "_MainTex" is the sampler
// `_MainTex`, its offset and scale the vec4 `_MainTex_ST` (scale xy, offset zw).

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Camera.h"

namespace fp {

class Texture;
class RenderTexture;

class Material {
 public:
  Material() = default;
  explicit Material(std::string shader) : shader_(std::move(shader)) {}

  const std::string& shader() const { return shader_; }
  void setShader(std::string shader) { shader_ = std::move(shader); }

  // Textures are not owned; a render texture is read through its colour texture.
  void setTexture(std::string_view name, const Texture* texture);
  void setTexture(std::string_view name, const RenderTexture* texture);
  const Texture* getTexture(std::string_view name) const;

  void setTextureOffset(std::string_view name, glm::vec2 offset);
  glm::vec2 getTextureOffset(std::string_view name) const;  // (0, 0) when never set
  void setTextureScale(std::string_view name, glm::vec2 scale);
  glm::vec2 getTextureScale(std::string_view name) const;  // (1, 1) when never set

  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name, float fallback = 0) const;
  void setColor(std::string_view name, Color value);
  Color getColor(std::string_view name, Color fallback = {}) const;
  void setVector(std::string_view name, glm::vec4 value);
  glm::vec4 getVector(std::string_view name, glm::vec4 fallback = {}) const;

  // True for the default sprite material with nothing set: such sprites batch together.
  bool isPlain() const;

  struct TextureSlot {
    std::string name;
    const Texture* texture = nullptr;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
  };
  struct Param {
    std::string name;
    glm::vec4 value{0.0f};
    int components = 1;  // 1 float, 4 vector or colour
  };
  const std::vector<TextureSlot>& textures() const { return textures_; }
  const std::vector<Param>& params() const { return params_; }

 private:
  TextureSlot& slot(std::string_view name);
  const TextureSlot* findSlot(std::string_view name) const;
  void setParam(std::string_view name, glm::vec4 v, int components);
  const Param* findParam(std::string_view name) const;

  std::string shader_ = "Sprites/Default";
  std::vector<TextureSlot> textures_;
  std::vector<Param> params_;
};

}  // namespace fp
