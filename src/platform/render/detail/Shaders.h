#pragma once
// The built-in shaders' GLSL ES 3.00 sources, by shader name.

namespace fp::detail {

struct ShaderSource {
  const char* vertex = nullptr;
  const char* fragmentPrelude = nullptr;  // put before `fragment` when set
  const char* fragment = nullptr;
};

// Null members when no built-in shader has the name.
ShaderSource builtinShader(const char* name);

}  // namespace fp::detail
