#pragma once
// Collects textured quads and draws them in as few calls as the state allows: a draw is issued
// only when the shader, texture, blend, mask mode or material changes, or the buffer is full.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/detail/Gl.h"

namespace fp {
class Texture;
class Material;
}

namespace fp::detail {

class GlDevice;
class ShaderProgram;

enum class Blend { Alpha, Additive, Max, Light };

struct BatchState {
  ShaderProgram* program = nullptr;
  const Texture* texture = nullptr;
  bool repeat = false;
  Blend blend = Blend::Alpha;
  int maskMode = 0;                 // 0 none, 1 inside, 2 outside
  const Material* material = nullptr;  // extra uniforms and textures; must live until flush()
  glm::vec4 st{1, 1, 0, 0};         // _MainTex scale xy, offset zw
  glm::vec4 uvRect{0, 0, 1, 1};
  bool operator==(const BatchState&) const = default;
};

class SpriteBatch {
 public:
  explicit SpriteBatch(GlDevice& device);
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  // Starts drawing into the bound target.
  void begin(const glm::mat4& viewProj, glm::ivec2 targetSize, const Texture* mask, glm::vec3 tint,
             float time);
  void setState(const BatchState& state);
  // corners: bottom left, bottom right, top left, top right; uv: u0, v0, u1, v1; colour RGBA8.
  void quad(const glm::vec2* corners, glm::vec4 uv, std::uint32_t rgba);
  void flush();
  bool hasMask() const { return mask_ != nullptr; }
  glm::ivec2 targetSize() const { return targetSize_; }

  int drawCalls() const { return drawCalls_; }
  void resetStats() { drawCalls_ = 0; }

 private:
  struct Vertex {
    float x, y, u, v;
    std::uint32_t rgba;
  };
  static constexpr int kMaxQuads = 16384;

  GlDevice& device_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::vector<Vertex> vertices_;
  BatchState state_;
  glm::mat4 viewProj_{1.0f};
  glm::ivec2 targetSize_{1, 1};
  const Texture* mask_ = nullptr;
  glm::vec3 tint_{1.0f};
  float time_ = 0;
  int drawCalls_ = 0;
};

// Colour as RGBA8 in memory order.
std::uint32_t packColor(float r, float g, float b, float a);

}  // namespace fp::detail
