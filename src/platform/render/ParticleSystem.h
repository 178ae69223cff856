#pragma once
// Simple particles: an emitter (a rate per second) and bursts, each particle a textured quad
// that moves, falls, fades and shrinks over its lifetime. Simulated in onFrame (so in logic
// tests too), in world space, drawn with the sprites at its sortingLayer/orderInLayer.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace fp {

template <class T> class ComponentType;

class Texture;

class ParticleSystem : public Renderer {
 public:
  static void describe(ComponentType<ParticleSystem>& t);

  struct Burst {
    float time = 0;  // seconds after Play
    int count = 10;
  };
  struct Particle {
    glm::vec2 position;
    glm::vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
    float rotation = 0;
  };

  std::string sprite = "sprites/particle.svg";
  std::shared_ptr<const Texture> texture;
  bool playOnAwake = true;
  bool loop = true;
  float duration = 1.0f;         // seconds of one emission cycle
  float emissionRate = 10.0f;    // particles per second
  std::vector<Burst> bursts;
  float startLifetime = 1.0f;    // seconds
  float startSpeed = 2.0f;       // world units per second
  float spreadDegrees = 30.0f;   // around the object's up direction
  float startSize = 0.2f;        // world units
  float endSize = 0.05f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  glm::vec2 gravity{0.0f, -4.0f};
  float emitRadius = 0.0f;       // particles start within this distance of the object
  int maxParticles = 500;
  bool additive = false;
  std::uint32_t seed = 1;

  void Play();
  // Stops emitting; live particles finish their lives (or vanish with clear).
  void Stop(bool clear = false);
  void Clear();
  // Emits `count` particles now.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  const Texture* resolvedTexture() const;
  // Size and colour of a particle now.
  float sizeOf(const Particle& p) const;
  Color colorOf(const Particle& p) const;
  Bounds bounds() const override;

  void onActivate() override;
  void onFrame() override;

 private:
  void spawn();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float elapsed_ = 0;
  float emitDebt_ = 0;
  size_t nextBurst_ = 0;
  std::mt19937 rng_{1};
  SpriteTexture loaded_;
};

}  // namespace fp
