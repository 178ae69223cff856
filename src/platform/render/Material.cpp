/*
 * Keeps a material's textures and parameters in two lists searched by name. Setters find the entry
 * or append it, so a name occurs once in each list; getters search without adding and return a
 * default or the caller's fallback when the name is absent. A texture and its offset and scale
 * share one slot, so they can be set in any order.
 */
#include "platform/render/Material.h"

#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace fp {

// Finds the slot or appends one with no texture, offset 0 and scale 1. The reference lasts until
// the next append, which can move the list.
Material::TextureSlot& Material::slot(std::string_view name) {
  for (TextureSlot& s : textures_)
    if (s.name == name) return s;
  textures_.push_back(TextureSlot{std::string(name)});
  return textures_.back();
}

const Material::TextureSlot* Material::findSlot(std::string_view name) const {
  for (const TextureSlot& s : textures_)
    if (s.name == name) return &s;
  return nullptr;
}

void Material::setTexture(std::string_view name, const Texture* texture) { slot(name).texture = texture; }
// Takes the colour texture the target has now; the slot does not keep the RenderTexture itself.
void Material::setTexture(std::string_view name, const RenderTexture* texture) {
  slot(name).texture = texture ? texture->texture() : nullptr;
}
const Texture* Material::getTexture(std::string_view name) const {
  const TextureSlot* s = findSlot(name);
  return s ? s->texture : nullptr;
}

void Material::setTextureOffset(std::string_view name, glm::vec2 offset) { slot(name).offset = offset; }
glm::vec2 Material::getTextureOffset(std::string_view name) const {
  const TextureSlot* s = findSlot(name);
  return s ? s->offset : glm::vec2(0.0f);
}
void Material::setTextureScale(std::string_view name, glm::vec2 scale) { slot(name).scale = scale; }
glm::vec2 Material::getTextureScale(std::string_view name) const {
  const TextureSlot* s = findSlot(name);
  return s ? s->scale : glm::vec2(1.0f);
}

// Setting a name again replaces both value and component count, so a float of 0.5, kept as (0.5,
// 0, 0, 0) with count 1, can become a vector.
void Material::setParam(std::string_view name, glm::vec4 v, int components) {
  for (Param& p : params_)
    if (p.name == name) {
      p.value = v;
      p.components = components;
      return;
    }
  params_.push_back(Param{std::string(name), v, components});
}

const Material::Param* Material::findParam(std::string_view name) const {
  for (const Param& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

void Material::setFloat(std::string_view name, float value) { setParam(name, {value, 0, 0, 0}, 1); }
float Material::getFloat(std::string_view name, float fallback) const {
  const Param* p = findParam(name);
  return p ? p->value.x : fallback;
}
void Material::setColor(std::string_view name, Color c) { setParam(name, {c.r, c.g, c.b, c.a}, 4); }
Color Material::getColor(std::string_view name, Color fallback) const {
  const Param* p = findParam(name);
  return p ? Color{p->value.x, p->value.y, p->value.z, p->value.w} : fallback;
}
void Material::setVector(std::string_view name, glm::vec4 v) { setParam(name, v, 4); }
glm::vec4 Material::getVector(std::string_view name, glm::vec4 fallback) const {
  const Param* p = findParam(name);
  return p ? p->value : fallback;
}

// A slot put back to no texture, offset 0 and scale 1 still counts as plain; a parameter does not,
// even at 0.
bool Material::isPlain() const {
  if (shader_ != "Sprites/Default" || !params_.empty()) return false;
  for (const TextureSlot& s : textures_)
    if (s.texture || s.offset != glm::vec2(0.0f) || s.scale != glm::vec2(1.0f)) return false;
  return true;
}

}  // namespace fp
