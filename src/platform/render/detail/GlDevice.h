#pragma once
// The GL state the render classes share while a GL renderer lives: which context generation is
// current (so stale names are never deleted), samplers, the shader programs, a white texture and
// the bound target. Only the render library includes this.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/render/detail/Gl.h"

namespace fp {
class Texture;
class RenderTexture;
}

namespace fp::detail {

class ShaderProgram;

class GlDevice {
 public:
  GlDevice();
  ~GlDevice();

  // The live device, or null (no GL renderer: textures and targets keep sizes only).
  static GlDevice* current();
  // Generation of the live device; 0 when none.
  static unsigned generation();

  // A program by shader name; null (and a warning once) for an unknown or broken one.
  ShaderProgram* program(std::string_view name);
  // Binds a texture to a unit with the wrap mode asked for (repeat for scrolled textures).
  void bindTexture(int unit, const Texture* texture, bool repeat);
  const Texture& white() const { return *white_; }

  // Binds `target` (null: the screen) with a viewport of its size.
  void bindTarget(RenderTexture* target);
  glm::ivec2 boundSize() const;

  // The framebuffer that stands for the screen: 0, or a canvas the frame is drawn into when the
  // window's own back buffer is not kept from one frame to the next.
  void setScreenFramebuffer(GLuint fbo) { screenFbo_ = fbo; }
  GLuint screenFramebuffer() const { return screenFbo_; }
  // While set, draws to the screen touch only this box (pixels x0, y0, x1, y1 from the bottom
  // left, ends excluded): bindTarget turns the scissor on for the screen and off for any other
  // target, so that passes into textures of their own draw whole.
  void setScreenClip(const glm::ivec4* box);
  // The box draws to the screen land in: the clip, or the whole screen.
  glm::ivec4 screenClip() const;

  GLuint fullscreenVao() const { return vao_; }

 private:
  unsigned generation_;
  GLuint vao_ = 0;
  std::unique_ptr<Texture> white_;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::unique_ptr<ShaderProgram>, NameHash, std::equal_to<>> programs_;
  std::unordered_map<std::string, bool, NameHash, std::equal_to<>> failed_;
  RenderTexture* bound_ = nullptr;
  GLuint screenFbo_ = 0;
  bool clipped_ = false;
  glm::ivec4 clip_{0};
};

}  // namespace fp::detail
