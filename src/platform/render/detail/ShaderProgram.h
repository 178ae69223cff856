#pragma once
// A linked GLSL ES 3.00 program. The uniforms every sprite draw sets are looked up once, at
// link time; others by name on first use.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/detail/Gl.h"

namespace fp::detail {

// The uniforms the sprite batch and the full-screen pass set on every draw.
enum class Uniform {
  ViewProj,
  MainTexST,
  TargetSize,
  Tint,
  UvRect,
  Time,
  MaskMode,
  MainTexTexelSize,
  MainTex,
  MaskTex,
  Count
};

class ShaderProgram {
 public:
  // Null program when compiling or linking fails; `error` says why.
  ShaderProgram(const char* vertex, const char* fragmentPrelude, const char* fragment,
                std::string& error);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool ok() const { return id_ != 0; }
  GLuint id() const { return id_; }
  // -1 when the program has no such uniform.
  GLint uniform(Uniform u) const { return known_[static_cast<size_t>(u)]; }
  GLint uniform(std::string_view name);

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  GLuint id_ = 0;
  std::array<GLint, static_cast<size_t>(Uniform::Count)> known_{};
  std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

}  // namespace fp::detail
