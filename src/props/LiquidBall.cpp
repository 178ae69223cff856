/*
 * Builds a ball by creating an empty object and copying settings field by field from the template,
 * adding a component only where the template has one. The lists are written by hand: a setting not
 * named here keeps its default on the copy. Motion is not copied either, so a caller that wants a
 * moving ball sets the velocity afterwards, as LiquidSpawner does.
 */
#include "props/LiquidBall.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace fp {
namespace {

// Holds the settings both collider shapes share; the caller adds the shape's own radius or size.
void copyCollider(const Collider2D& from, Collider2D& to) {
  to.offset = from.offset;
  to.isTrigger = from.isTrigger;
  to.friction = from.friction;
  to.restitution = from.restitution;
  to.density = from.density;
}

}  // namespace

GameObject& copyLiquidBall(const GameObject& tmpl, GameObject* parent, glm::vec3 world) {
  Engine* engine = Engine::current();
  GameObject& ball = engine->createObject(tmpl.name(), parent);
  ball.setTag(tmpl.tag());
  ball.setLayer(tmpl.layer());
  ball.transform().setLocalScale(tmpl.transform().localScale());
  // The scale is copied as a local value but the position is set in world space, so a moved or
  // turned parent does not shift the ball, while a scaled parent does change its size.
  ball.transform().setPosition(world);

  if (auto* s = tmpl.getComponent<SpriteRenderer>()) {
    auto& d = ball.addComponent<SpriteRenderer>();
    d.sprite = s->sprite;
    d.texture = s->texture;
    d.color = s->color;
    d.flipX = s->flipX;
    d.flipY = s->flipY;
    d.pivot = s->pivot;
    d.pixelsPerUnit = s->pixelsPerUnit;
    d.maskInteraction = s->maskInteraction;
    d.uvRect = s->uvRect;
    d.sortingLayer = s->sortingLayer;
    d.orderInLayer = s->orderInLayer;
    d.materials = s->materials;
  }
  if (auto* b = tmpl.getComponent<Rigidbody2D>()) {
    auto& d = ball.addComponent<Rigidbody2D>();
    d.bodyType = b->bodyType;
    d.gravityScale = b->gravityScale;
    d.linearDamping = b->linearDamping;
    d.angularDamping = b->angularDamping;
    d.fixedRotation = b->fixedRotation;
    d.allowSleep = b->allowSleep;
    d.continuous = b->continuous;
  }
  if (auto* c = tmpl.getComponent<CircleCollider2D>()) {
    auto& d = ball.addComponent<CircleCollider2D>();
    copyCollider(*c, d);
    d.radius = c->radius;
  }
  if (auto* c = tmpl.getComponent<BoxCollider2D>()) {
    auto& d = ball.addComponent<BoxCollider2D>();
    copyCollider(*c, d);
    d.size = c->size;
  }
  return ball;
}

}  // namespace fp
