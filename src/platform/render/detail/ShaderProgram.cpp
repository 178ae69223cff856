/*
 * Builds a linked GL program from GLSL text and caches where its uniforms live. The constructor
 * compiles both stages, links them and stores the id only once linking succeeds, so a failed step
 * leaves `id_` at 0 and the reason in `error`. The fixed uniform list is then resolved through the
 * by-name lookup, which needs `id_` already set.
 */
#include "platform/render/detail/ShaderProgram.h"

#include <iterator>
#include <vector>

namespace fp::detail {
namespace {

GLuint compile(GLenum kind, const char* const* parts, GLsizei count, std::string& error) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, count, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed char, so that an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertex, const char* fragmentPrelude, const char* fragment,
                             std::string& error) {
  GLuint vs = compile(GL_VERTEX_SHADER, &vertex, 1, error);
  if (!vs) return;
  const char* parts[2] = {fragmentPrelude ? fragmentPrelude : fragment, fragment};
  GLuint fs = compile(GL_FRAGMENT_SHADER, parts, fragmentPrelude ? 2 : 1, error);
  if (!fs) {
    glDeleteShader(vs);
    return;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // The program keeps its attached shaders alive; this only marks them, and they go when the
  // program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(p);
    return;
  }
  id_ = p;
  // Must follow the order of the Uniform enum, which indexes known_; the assertion checks only the
  // count.
  constexpr const char* kKnown[] = {"u_viewProj", "_MainTex_ST", "u_targetSize", "u_tint", "u_uvRect",
                                    "u_time", "u_maskMode", "_MainTex_TexelSize", "_MainTex", "u_maskTex"};
  static_assert(std::size(kKnown) == static_cast<size_t>(Uniform::Count));
  for (size_t i = 0; i < known_.size(); ++i) known_[i] = uniform(kKnown[i]);
}

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

GLint ShaderProgram::uniform(std::string_view name) {
  if (auto it = locations_.find(name); it != locations_.end()) return it->second;
  std::string key(name);
  GLint loc = glGetUniformLocation(id_, key.c_str());
  // A -1 is cached too, so a missing name asks the driver once.
  locations_.emplace(std::move(key), loc);
  return loc;
}

}  // namespace fp::detail
