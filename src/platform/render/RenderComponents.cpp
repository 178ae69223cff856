/*
 * Tells the component registry the name, fields and callable methods of each render component.
 * Each describe lists one type's members under the names that scene files use, and
 * registerRenderComponents adds the types and the enums their fields need. It also gives Animator
 * a function that turns a method name from an animation event into calls through the same
 * registry. The quoted names are independent of the C++ names: a member can be renamed freely, but
 * changing a string breaks the scenes that use it.
 */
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

// Adds the sorting fields that SpriteRenderer and ParticleSystem inherit from Renderer. The casts
// turn pointers to members of Renderer into pointers to members of T, the class being described.
template <class T> void rendererFields(ComponentType<T>& t) {
  t.field("sortingLayer", static_cast<int T::*>(&Renderer::sortingLayer))
      .field("orderInLayer", static_cast<int T::*>(&Renderer::orderInLayer));
}

}  // namespace

void SpriteRenderer::describe(ComponentType<SpriteRenderer>& t) {
  rendererFields(t);
  t.field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY)
      .field("pivot", &SpriteRenderer::pivot)
      .field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
      .field("maskInteraction", &SpriteRenderer::maskInteraction)
      .field("uvRect", &SpriteRenderer::uvRect);
}

void SpriteMask::describe(ComponentType<SpriteMask>& t) {
  t.field("sprite", &SpriteMask::sprite)
      .field("pivot", &SpriteMask::pivot)
      .field("pixelsPerUnit", &SpriteMask::pixelsPerUnit)
      .field("alphaCutoff", &SpriteMask::alphaCutoff)
      .field("softness", &SpriteMask::softness);
}

void IcedEffect::describe(ComponentType<IcedEffect>& t) { t.field("amount", &IcedEffect::amount); }

void EightBitEffect::describe(ComponentType<EightBitEffect>& t) {
  t.field("amount", &EightBitEffect::amount)
      .field("pixelSize", &EightBitEffect::pixelSize)
      .field("dark", &EightBitEffect::dark)
      .field("light", &EightBitEffect::light);
}

void LiquifyEffect::describe(ComponentType<LiquifyEffect>& t) {
  t.field("strength", &LiquifyEffect::strength).field("speed", &LiquifyEffect::speed);
}

void BlackHoleEffect::describe(ComponentType<BlackHoleEffect>& t) {
  t.field("distortion", &BlackHoleEffect::distortion).field("radius", &BlackHoleEffect::radius);
}

void CameraFollow::describe(ComponentType<CameraFollow>& t) {
  t.field("target", &CameraFollow::target)
      .field("offset", &CameraFollow::offset)
      .field("smoothing", &CameraFollow::smoothing)
      .field("followX", &CameraFollow::followX)
      .field("followY", &CameraFollow::followY);
}

// The member type goes by the name "lightType", so that is the key a scene has to use.
void Light2D::describe(ComponentType<Light2D>& t) {
  t.field("lightType", &Light2D::type)
      .field("color", &Light2D::color)
      .field("intensity", &Light2D::intensity)
      .field("radius", &Light2D::radius);
}

void Animator::describe(ComponentType<Animator>& t) {
  t.field("clips", &Animator::clips)
      .field("transitions", &Animator::transitions)
      .field("defaultClip", &Animator::defaultClip)
      .field("speed", &Animator::speed)
      .method("SetTrigger", &Animator::SetTrigger)
      .method("ResetTrigger", &Animator::ResetTrigger)
      .method("Play", &Animator::Play);
}

// Besides the sorting fields and the emitter's own settings, this exposes the playback methods, so
// that they can be called by name.
void ParticleSystem::describe(ComponentType<ParticleSystem>& t) {
  rendererFields(t);
  t.field("sprite", &ParticleSystem::sprite)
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
}

// Call it before anything looks these types up in the registry. The function given to Animator
// refers to the registry without owning it, so the registry must live for as long as animation
// events can fire.
void registerRenderComponents(ComponentRegistry& registry) {
  // SpriteRenderer stands for the whole set: it is the first one added below, so finding it means
  // an earlier call has been here, and a repeated call changes nothing.
  if (registry.find<SpriteRenderer>()) return;
  registerEnum<SpriteMaskInteraction>({{"None", SpriteMaskInteraction::None},
                                       {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
                                       {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}});
  registerEnum<LightType>({{"Point", LightType::Point}, {"Global", LightType::Global}});
  registerAnimationEnums();

  registry.add<SpriteRenderer>("SpriteRenderer");
  registry.add<SpriteMask>("SpriteMask");
  registry.add<IcedEffect>("IcedEffect");
  registry.add<EightBitEffect>("EightBitEffect");
  registry.add<LiquifyEffect>("LiquifyEffect");
  registry.add<BlackHoleEffect>("BlackHoleEffect");
  registry.add<CameraFollow>("CameraFollow");
  registry.add<Light2D>("Light2D");
  registry.add<Animator>("Animator");
  registry.add<ParticleSystem>("ParticleSystem");

  // Animation events call the named method on every component of the object that has it.
  Animator::setMethodCaller([&registry](GameObject& object, std::string_view name) {
    bool found = false;
    for (const auto& c : object.components()) {
      // A component whose type the registry does not know is passed over, as is one without a
      // method of that name.
      const ComponentTypeBase* type = registry.typeOf(*c);
      const MethodBinding* m = type ? type->findMethod(name) : nullptr;
      // An event brings just a name and no value, so methods that take an argument are skipped:
      // "Clear" can reach a ParticleSystem, while "Emit", which needs a count, cannot.
      if (!m || m->arg != MethodArgKind::None) continue;
      registry.invoke(*c, name);
      // The loop goes on after a hit, so two components with the same method are both called. The
      // result tells the caller whether there was at least one.
      found = true;
    }
    return found;
  });
}

}  // namespace fp
