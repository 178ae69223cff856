/*
 * Gathers quads in a CPU-side vector and turns them into one indexed draw when flush() runs.
 * begin() sets what holds for a whole pass, setState() what holds for a run of quads, and both
 * flush first so that queued quads are drawn with the values they were queued under. flush() sets
 * its program, uniforms, textures and blend mode anew for each draw. The caller must flush() after
 * the last quad and before binding another target, or the queued quads land in the wrong one.
 */
#include "platform/render/detail/SpriteBatch.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/GlDevice.h"
#include "platform/render/detail/ShaderProgram.h"

namespace fp::detail {

// Red goes in the lowest byte, which is first in memory on a little-endian machine, as the colour
// attribute expects. Values are clamped, then rounded: 0.5 becomes 127.5 + 0.5 = 128.
std::uint32_t packColor(float r, float g, float b, float a) {
  auto c = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return c(r) | (c(g) << 8) | (c(b) << 16) | (c(a) << 24);
}

SpriteBatch::SpriteBatch(GlDevice& device) : device_(device) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  // The offsets 0, 8 and 16 mirror Vertex: two floats, two floats, four bytes. Each call records
  // the buffer bound at that moment, so vbo_ has to be bound first.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
  std::vector<std::uint16_t> idx(static_cast<size_t>(kMaxQuads) * 6);
  // The indices never change, so they are built once for the largest batch. 16384 quads use
  // vertices 0 to 65535, exactly what 16 bits can hold; a larger kMaxQuads would need wider
  // indices.
  for (int q = 0; q < kMaxQuads; ++q) {
    const auto b = static_cast<std::uint16_t>(q * 4);
    const std::uint16_t quad[6] = {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2),
                                   static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 1),
                                   static_cast<std::uint16_t>(b + 3)};
    std::copy(quad, quad + 6, idx.begin() + q * 6);
  }
  // The vertex array remembers this binding, so it must be made while vao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * sizeof(std::uint16_t), idx.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  vertices_.reserve(4096);
}

SpriteBatch::~SpriteBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
}

void SpriteBatch::begin(const glm::mat4& viewProj, glm::ivec2 targetSize, const Texture* mask, glm::vec3 tint,
                        float time) {
  flush();
  viewProj_ = viewProj;
  targetSize_ = targetSize;
  mask_ = mask;
  tint_ = tint;
  time_ = time;
}

void SpriteBatch::setState(const BatchState& state) {
  // Materials are compared by address: editing one in place causes no flush, and quads already
  // queued will use the new values.
  if (state == state_) return;
  flush();
  state_ = state;
}

void SpriteBatch::quad(const glm::vec2* c, glm::vec4 uv, std::uint32_t rgba) {
  // Checked before adding, so a batch never outgrows the index buffer.
  if (vertices_.size() >= static_cast<size_t>(kMaxQuads) * 4) flush();
  vertices_.push_back({c[0].x, c[0].y, uv.x, uv.y, rgba});
  vertices_.push_back({c[1].x, c[1].y, uv.z, uv.y, rgba});
  vertices_.push_back({c[2].x, c[2].y, uv.x, uv.w, rgba});
  vertices_.push_back({c[3].x, c[3].y, uv.z, uv.w, rgba});
}

void SpriteBatch::flush() {
  if (vertices_.empty()) return;
  ShaderProgram* p = state_.program ? state_.program : device_.program("Sprites/Default");
  // Without a program the quads are dropped, or they would pile up and be drawn later under
  // another state.
  if (!p) {
    vertices_.clear();
    return;
  }
  glUseProgram(p->id());
  glUniformMatrix4fv(p->uniform(Uniform::ViewProj), 1, GL_FALSE, glm::value_ptr(viewProj_));
  glUniform4f(p->uniform(Uniform::MainTexST), state_.st.x, state_.st.y, state_.st.z, state_.st.w);
  glUniform2f(p->uniform(Uniform::TargetSize), static_cast<float>(targetSize_.x), static_cast<float>(targetSize_.y));
  glUniform4f(p->uniform(Uniform::Tint), tint_.x, tint_.y, tint_.z, 1.0f);
  glUniform4f(p->uniform(Uniform::UvRect), state_.uvRect.x, state_.uvRect.y, state_.uvRect.z, state_.uvRect.w);
  glUniform1f(p->uniform(Uniform::Time), time_);
  // With no mask texture the mode is forced to 0, so the shader never samples one.
  glUniform1i(p->uniform(Uniform::MaskMode), mask_ ? state_.maskMode : 0);
  const Texture* tex = state_.texture ? state_.texture : &device_.white();
  glUniform4f(p->uniform(Uniform::MainTexTexelSize), 1.0f / tex->width(), 1.0f / tex->height(),
              static_cast<float>(tex->width()), static_cast<float>(tex->height()));
  glUniform1i(p->uniform(Uniform::MainTex), 0);
  device_.bindTexture(0, tex, state_.repeat);
  const GLint maskLoc = p->uniform(Uniform::MaskTex);
  // Programs that do not read the mask leave unit 1 alone.
  if (maskLoc >= 0) {
    glUniform1i(maskLoc, 1);
    device_.bindTexture(1, mask_, false);
  }
  if (const Material* m = state_.material) {
    // Units 0 and 1 belong to the main texture and the mask. Slots the program lacks use up no
    // unit, and those past unit 7 are skipped.
    int unit = 2;
    for (const auto& slot : m->textures()) {
      if (slot.name == "_MainTex" || !slot.texture) continue;
      const GLint loc = p->uniform(slot.name);
      if (loc < 0 || unit > 7) continue;
      glUniform1i(loc, unit);
      device_.bindTexture(unit++, slot.texture, false);
    }
    // Set after the built-in uniforms, so a parameter with the same name wins.
    for (const auto& prm : m->params()) {
      const GLint loc = p->uniform(prm.name);
      if (loc < 0) continue;
      if (prm.components == 1)
        glUniform1f(loc, prm.value.x);
      else
        glUniform4f(loc, prm.value.x, prm.value.y, prm.value.z, prm.value.w);
    }
  }
  // Sources are premultiplied, hence GL_ONE for the source in Alpha. The equation is set in every
  // case because GL keeps the last one, and GL_MAX ignores the factors.
  switch (state_.blend) {
    case Blend::Alpha:
      glBlendEquation(GL_FUNC_ADD);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::Additive:
      glBlendEquation(GL_FUNC_ADD);
      glBlendFunc(GL_ONE, GL_ONE);
      break;
    case Blend::Max:
      glBlendEquation(GL_MAX);
      glBlendFunc(GL_ONE, GL_ONE);
      break;
    case Blend::Light:
      glBlendEquation(GL_FUNC_ADD);
      glBlendFunc(GL_DST_COLOR, GL_ONE);
      break;
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
  // A fresh store of just this draw's size: the driver need not wait for the previous draw,
  // and a software driver does not allocate and clear the largest batch for every draw.
  glBufferData(GL_ARRAY_BUFFER, bytes, vertices_.data(), GL_STREAM_DRAW);
  // Four vertices become six indices: 10 quads are 40 vertices and 60 indices.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
  ++drawCalls_;
  vertices_.clear();
}

}  // namespace fp::detail
