#pragma once
// A linked GLSL ES 3.00 program with its uniform locations looked up by name on first use.

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/detail/Gl.h"

namespace fp::detail {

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
  GLint uniform(std::string_view name);

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace fp::detail
