#include "platform/render/RenderComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/render/AnimationClipCodec.h"
#include "platform/render/Animator.h"
#include "platform/render/BlackHoleEffect.h"
#include "platform/render/CameraFollow.h"
#include "platform/render/EightBitEffect.h"
#include "platform/render/IcedEffect.h"
#include "platform/render/Light2D.h"
#include "platform/render/LiquifyEffect.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace fp {
namespace {

template <class T> void rendererFields(ComponentType<T>& t) {
  t.field("sortingLayer", static_cast<int T::*>(&Renderer::sortingLayer))
      .field("orderInLayer", static_cast<int T::*>(&Renderer::orderInLayer));
}

}  // namespace

void registerRenderComponents(ComponentRegistry& registry) {
  if (registry.find<SpriteRenderer>()) return;
  registerEnum<SpriteMaskInteraction>({{"None", SpriteMaskInteraction::None},
                                       {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
                                       {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}});
  registerEnum<LightType>({{"Point", LightType::Point}, {"Global", LightType::Global}});
  registerAnimationEnums();

  auto& sprite = registry.add<SpriteRenderer>("SpriteRenderer");
  rendererFields(sprite);
  sprite.field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY)
      .field("pivot", &SpriteRenderer::pivot)
      .field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
      .field("maskInteraction", &SpriteRenderer::maskInteraction)
      .field("uvRect", &SpriteRenderer::uvRect);

  registry.add<SpriteMask>("SpriteMask")
      .field("sprite", &SpriteMask::sprite)
      .field("pivot", &SpriteMask::pivot)
      .field("pixelsPerUnit", &SpriteMask::pixelsPerUnit)
      .field("alphaCutoff", &SpriteMask::alphaCutoff)
      .field("softness", &SpriteMask::softness);

  registry.add<IcedEffect>("IcedEffect").field("amount", &IcedEffect::amount);
  registry.add<EightBitEffect>("EightBitEffect")
      .field("amount", &EightBitEffect::amount)
      .field("pixelSize", &EightBitEffect::pixelSize)
      .field("dark", &EightBitEffect::dark)
      .field("light", &EightBitEffect::light);
  registry.add<LiquifyEffect>("LiquifyEffect")
      .field("strength", &LiquifyEffect::strength)
      .field("speed", &LiquifyEffect::speed);
  registry.add<BlackHoleEffect>("BlackHoleEffect")
      .field("distortion", &BlackHoleEffect::distortion)
      .field("radius", &BlackHoleEffect::radius);

  registry.add<CameraFollow>("CameraFollow")
      .field("target", &CameraFollow::target)
      .field("offset", &CameraFollow::offset)
      .field("smoothing", &CameraFollow::smoothing)
      .field("followX", &CameraFollow::followX)
      .field("followY", &CameraFollow::followY);

  registry.add<Light2D>("Light2D")
      .field("lightType", &Light2D::type)
      .field("color", &Light2D::color)
      .field("intensity", &Light2D::intensity)
      .field("radius", &Light2D::radius);

  registry.add<Animator>("Animator")
      .field("clips", &Animator::clips)
      .field("transitions", &Animator::transitions)
      .field("defaultClip", &Animator::defaultClip)
      .field("speed", &Animator::speed)
      .method("SetTrigger", &Animator::SetTrigger)
      .method("ResetTrigger", &Animator::ResetTrigger)
      .method("Play", &Animator::Play);

  auto& particles = registry.add<ParticleSystem>("ParticleSystem");
  rendererFields(particles);
  particles.field("sprite", &ParticleSystem::sprite)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("loop", &ParticleSystem::loop)
      .field("duration", &ParticleSystem::duration)
      .field("emissionRate", &ParticleSystem::emissionRate)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("spreadDegrees", &ParticleSystem::spreadDegrees)
      .field("startSize", &ParticleSystem::startSize)
      .field("endSize", &ParticleSystem::endSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("endColor", &ParticleSystem::endColor)
      .field("gravity", &ParticleSystem::gravity)
      .field("emitRadius", &ParticleSystem::emitRadius)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("additive", &ParticleSystem::additive)
      .method("Play", &ParticleSystem::Play)
      .method("Stop", static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Stop))
      .method("Clear", &ParticleSystem::Clear)
      .method("Emit", &ParticleSystem::Emit);

  // Animation events call the named method on every component of the object that has it.
  Animator::setMethodCaller([&registry](GameObject& object, std::string_view name) {
    bool found = false;
    for (const auto& c : object.components()) {
      const ComponentTypeBase* type = registry.typeOf(*c);
      const MethodBinding* m = type ? type->findMethod(name) : nullptr;
      if (!m || m->arg != MethodArgKind::None) continue;
      registry.invoke(*c, name);
      found = true;
    }
    return found;
  });
}

}  // namespace fp
