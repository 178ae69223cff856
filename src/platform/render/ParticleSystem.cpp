/*
 * Spawns particles from bursts and a steady rate, moves them each frame and drops them when their
 * lifetime is over. Play resets the emission clock, and onFrame advances it and calls Emit, which
 * spawns up to maxParticles. Size and colour are not stored per frame but worked out from a
 * particle's age when asked for.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace fp {

const Texture* ParticleSystem::resolvedTexture() const { return loaded_.resolve(texture, sprite); }

// The generator is reseeded unless already playing, so a fresh start repeats the same random
// sequence for the same seed. Live particles are kept.
void ParticleSystem::Play() {
  if (!playing_) rng_.seed(seed);
  playing_ = true;
  elapsed_ = 0;
  emitDebt_ = 0;
  nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) spawn();
}

// The order of the random draws is part of the result for a given seed; adding or moving one
// changes every later particle.
void ParticleSystem::spawn() {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  const glm::vec3 up = transform().up();
  const float base = std::atan2(up.y, up.x);
  // A spread of 30 degrees gives up to 15 to either side of up.
  const float angle = base + unit(rng_) * glm::radians(spreadDegrees) * 0.5f;
  const float speedJitter = 1.0f + 0.2f * unit(rng_);
  Particle p;
  const glm::vec3 origin = transform().position();
  // The square root spreads the particles evenly over the disc; a plain random radius would crowd
  // them at the centre.
  const float r = emitRadius * std::sqrt(0.5f + 0.5f * unit(rng_));
  const float a = unit(rng_) * 3.14159265f;
  p.position = glm::vec2(origin) + r * glm::vec2(std::cos(a), std::sin(a));
  p.velocity = startSpeed * speedJitter * glm::vec2(std::cos(angle), std::sin(angle));
  // The floor keeps age / lifetime from dividing by zero.
  p.lifetime = std::max(0.01f, startLifetime * (1.0f + 0.15f * unit(rng_)));
  p.size = startSize;
  p.rotation = unit(rng_) * 180.0f;
  particles_.push_back(p);
}

void ParticleSystem::onActivate() {
  if (playOnAwake) Play();
}

void ParticleSystem::onFrame() {
  const float dt = Time::deltaTime();
  // Old particles move before new ones are spawned, and before the playing_ check, so they finish
  // their lives after a stop.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  const float before = elapsed_;
  elapsed_ += dt;
  // Bursts due in this frame, in their order, then the steady emission.
  std::vector<Burst> sorted = bursts;
  std::sort(sorted.begin(), sorted.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
  while (nextBurst_ < sorted.size() && sorted[nextBurst_].time <= elapsed_) Emit(sorted[nextBurst_++].count);
  if (elapsed_ <= duration || loop) {
    // The fraction left over is carried on: at 10 a second, a frame of 0.16 s owes 1.6, emits 1
    // and keeps 0.6; the next owes 2.2 and emits 2.
    emitDebt_ += emissionRate * (std::min(elapsed_, loop ? elapsed_ : duration) - std::min(before, loop ? before : duration));
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
  }
  if (elapsed_ >= duration) {
    if (loop) {
      elapsed_ -= duration;
      nextBurst_ = 0;
    } else {
      playing_ = false;
    }
  }
}

float ParticleSystem::sizeOf(const Particle& p) const {
  const float f = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return startSize + (endSize - startSize) * f;
}

Color ParticleSystem::colorOf(const Particle& p) const {
  const float f = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  auto lerp = [f](float a, float b) { return a + (b - a) * f; };
  return {lerp(startColor.r, endColor.r), lerp(startColor.g, endColor.g), lerp(startColor.b, endColor.b),
          lerp(startColor.a, endColor.a)};
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return Bounds{transform().position(), glm::vec3(0.0f)};
  glm::vec2 mn(1e30f), mx(-1e30f);
  for (const Particle& p : particles_) {
    const float h = sizeOf(p) * 0.5f;
    mn = glm::min(mn, p.position - h);
    mx = glm::max(mx, p.position + h);
  }
  return Bounds{glm::vec3((mn + mx) * 0.5f, 0.0f), glm::vec3(mx - mn, 0.0f)};
}

}  // namespace fp
