#include "props/LiquidManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "platform/data/ComponentType.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/random/Random.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace fp {

void LiquidManager::describe(ComponentType<LiquidManager>& t) {
  // _material is built in: the "Liquid/Composite" shader.
  t.field("direction", &LiquidManager::direction)
      .field("_liquidCamera", &LiquidManager::_liquidCamera)
      .field("streaks", &LiquidManager::streaks)
      .field("streakSeconds", &LiquidManager::streakSeconds)
      .field("streakMax", &LiquidManager::streakMax)
      .field("streakMinSpeed", &LiquidManager::streakMinSpeed)
      .method("RandomPhysic", &LiquidManager::RandomPhysic);
}


void LiquidManager::updateStreaks(GameObject& object) {
  const Rigidbody2D* body = object.layer() == kLiquidLayer ? object.getComponent<Rigidbody2D>() : nullptr;
  const SpriteRenderer* ball = body ? object.getComponent<SpriteRenderer>() : nullptr;
  if (!ball) {
    for (size_t i = 0; i < object.childCount(); ++i)
      if (GameObject* c = object.child(i); c->activeSelf() && !c->getComponent<LiquidStreak>()) updateStreaks(*c);
    return;
  }
  GameObject* streak = nullptr;
  for (size_t i = 0; i < object.childCount() && !streak; ++i)
    if (object.child(i)->getComponent<LiquidStreak>()) streak = object.child(i);
  const glm::vec2 v = body->velocity();
  const float speed = glm::length(v);
  // A picture of no known size (no textures: a run that draws nothing) gets no streak.
  const float diameter = ball->localSize().y;
  if (speed < streakMinSpeed || streakSeconds <= 0 || diameter <= 0) {
    if (streak && streak->activeSelf()) streak->setActive(false);
    return;
  }
  if (!streak) {
    streak = &object.createChild("Streak");
    streak->setLayer(kLiquidLayer);
    auto& sr = streak->addComponent<SpriteRenderer>();
    sr.sprite = ball->sprite;
    sr.texture = ball->texture;
    sr.color = ball->color;
    sr.pixelsPerUnit = ball->pixelsPerUnit;
    sr.sortingLayer = ball->sortingLayer;
    sr.orderInLayer = ball->orderInLayer;
    streak->addComponent<LiquidStreak>();
  }
  if (!streak->activeSelf()) streak->setActive(true);
  // The ball's own picture covers its diameter; the streak is that picture stretched back over
  // the way it came, its far end round like the ball.
  const glm::vec2 along = v / speed;
  const float length = std::min(streakMax, speed * streakSeconds);
  const glm::vec3 at = object.transform().position() - glm::vec3(along * (length * 0.5f), 0.0f);
  streak->transform().setPosition(at);
  const float angle = std::atan2(along.y, along.x) - glm::half_pi<float>();
  streak->transform().setRotation(glm::angleAxis(angle, glm::vec3(0, 0, 1)));
  // Scaled in the ball's space, whose own scale makes the picture's world size.
  const float ballScale = std::max(1e-3f, std::abs(object.transform().lossyScale().y));
  streak->transform().setLocalScale({1.0f, (diameter + length / ballScale) / diameter, 1.0f});
}

float LiquidManager::fieldScale(int height) {
  // The cameras show a fixed height of the world, so the image's height sets a blob's texels.
  const float fewest = kLiquidScale * static_cast<float>(Screen::kDesignHeight);
  return height <= 0 ? 1.0f : std::clamp(fewest / static_cast<float>(height), kLiquidScale, 1.0f);
}

void LiquidManager::onRenderImage(RenderTexture& source, RenderTexture& destination) {
  Camera* liquid = _liquidCamera.get();
  if (!liquid) {
    Graphics::blit(source, destination);
    return;
  }
  // Placed just before they are drawn: a run that draws nothing pays nothing for them.
  if (streaks)
    for (GameObject* root : engine()->roots())
      if (root->activeInHierarchy()) updateStreaks(*root);
  const float scale = fieldScale(source.height());
  const int w = std::max(1, static_cast<int>(std::lround(source.width() * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(source.height() * scale)));
  RenderTexture* rt = RenderTexture::GetTemporary(w, h);
  RenderTexture* const active = Graphics::renderTarget();
  Graphics::setRenderTarget(rt);
  Graphics::clear({0, 0, 0, 0});
  liquid->targetTexture = rt;
  Graphics::renderCamera(*liquid);
  liquid->targetTexture = nullptr;
  Graphics::setRenderTarget(active);
  // The surface only in the cells the liquid camera drew on, the image as it is elsewhere: the
  // same picture as the material's pass over the whole image, which passes the image through
  // where the liquid image is empty, for a fraction of the pixels.
  wetRegions(*rt, destination.width(), destination.height());
  if (regions_.empty()) {
    Graphics::blit(source, destination);
  } else if (&source == &destination && destination.isScreen()) {
    // In place on the screen, over the opaque image already there: the surface alone, blended,
    // reading no copy of the image (and so never waiting for it to be drawn). Into a texture,
    // whose image may be see-through, the material's own pass keeps its alpha.
    surface_.setTexture("_LiquidTex", rt);
    for (const Material::Param& p : _material.params())
      p.components == 1 ? surface_.setFloat(p.name, p.value.x) : surface_.setVector(p.name, p.value);
    Graphics::drawOver(destination, surface_, regions_);
    surface_.setTexture("_LiquidTex", static_cast<const Texture*>(nullptr));
  } else {
    Graphics::blit(source, destination);
    _material.setTexture("_LiquidTex", rt);
    Graphics::blit(source, destination, _material, regions_);
  }
  // Both are pooled targets that another pass may take (or the pool free) once released.
  _material.setTexture("_LiquidTex", static_cast<const Texture*>(nullptr));
  _material.setTexture("_MainTex", static_cast<const Texture*>(nullptr));
  RenderTexture::ReleaseTemporary(rt);
}

void LiquidManager::wetRegions(const RenderTexture& liquid, int width, int height) {
  // The drawn cells (the camera marks each blob's quad widened by what the upsampling filter
  // reaches past it, as far as the surface's edge can lie), then runs of cells in each row,
  // merged with the same run of the row below. The regions do not overlap:
  // the surface is blended, and a pixel must be blended once.
  regions_.clear();
  constexpr int n = RenderTexture::kCells;
  const auto& cells = liquid.drawnCells();
  struct Run {
    int x0, x1;
    size_t region;
  };
  std::array<Run, n> below{}, here{};
  int belowCount = 0;
  for (int y = 0; y < n; ++y) {
    int hereCount = 0;
    for (int x = 0; x < n;) {
      if (!(cells[y] >> x & 1u)) {
        ++x;
        continue;
      }
      const int x0 = x;
      while (x < n && (cells[y] >> x & 1u)) ++x;
      const int top = (y + 1) * height / n;
      size_t index = regions_.size();
      for (int b = 0; b < belowCount; ++b)
        if (below[b].x0 == x0 && below[b].x1 == x) index = below[b].region;
      if (index < regions_.size())
        regions_[index].w = top;
      else
        regions_.push_back({x0 * width / n, y * height / n, x * width / n, top});
      here[hereCount++] = {x0, x, index};
    }
    below = here;
    belowCount = hereCount;
  }
}

void LiquidManager::RandomPhysic() {
  glm::vec2 p;
  do {
    p = {random::range(-1.0f, 1.0f), random::range(-1.0f, 1.0f)};
  } while (glm::dot(p, p) > 1.0f || glm::dot(p, p) == 0.0f);
  direction = {p.x, p.y, 0.0f};
  const float strength = glm::length(Physics2D::gravity());
  Physics2D::setGravity(glm::normalize(p) * strength);
}

}  // namespace fp
