#include "app/WorldDigest.h"

#include <cmath>
#include <string_view>

#include <spdlog/fmt/fmt.h>

#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "props/IdleMotion.h"
#include "props/LiquidManager.h"

namespace fp::app {
namespace {

constexpr double kGrid = 1000.0;   // steps per scene unit (and per degree, per unit of scale)
constexpr double kFramesPerSecond = 60.0;

struct Mix {
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  void add(std::uint64_t v) {
    // splitmix64 over the running value: cheap and spreads every input bit.
    std::uint64_t z = h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    h = z ^ (z >> 31);
  }
  void add(std::string_view s) {
    std::uint64_t v = 0xCBF29CE484222325ull;  // FNV-1a
    for (unsigned char c : s) v = (v ^ c) * 0x100000001B3ull;
    add(v);
  }
  void add(double v) { add(static_cast<std::uint64_t>(std::llround(v * kGrid))); }
  void add(const glm::vec3& v) {
    add(static_cast<double>(v.x));
    add(static_cast<double>(v.y));
    add(static_cast<double>(v.z));
  }
};

bool forTheEye(const GameObject& o) { return o.getComponent<LiquidStreak>() != nullptr; }

void addObject(Mix& m, const GameObject& o) {
  m.add(o.name());
  m.add(std::uint64_t{o.activeSelf()});
  if (!o.activeInHierarchy()) return;  // a hidden subtree counts by its flag alone
  // Motion at rest (a breathing character, a twitching spider, falling snow) is for the eye alone.
  const IdleMotion* idle = o.getComponent<IdleMotion>();
  if (!idle || !idle->enabled()) {
    const Transform& t = o.transform();
    m.add(t.localPosition());
    const glm::quat& q = t.localRotation();
    m.add(glm::vec3{q.x, q.y, q.z} * (q.w < 0 ? -1.0f : 1.0f));
    m.add(t.localScale());
  }
  if (const Rigidbody2D* rb = o.getComponent<Rigidbody2D>()) {
    const glm::vec2 v = rb->velocity();
    m.add(glm::vec3{v.x, v.y, rb->angularVelocity()});
  }
  // A moving ball's streak is drawn from its body's motion, already counted above.
  std::uint64_t children = 0;
  for (size_t i = 0; i < o.childCount(); ++i) children += forTheEye(*o.child(i)) ? 0 : 1;
  m.add(children);
  for (size_t i = 0; i < o.childCount(); ++i)
    if (!forTheEye(*o.child(i))) addObject(m, *o.child(i));
}

bool within(const GameObject& o, const GameObject& under) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &under) return true;
  return false;
}

// The delayed calls on game time, then those on real time, each by the time left to run.
void addPending(Mix& m, Engine& engine, const GameObject* under) {
  const Clock& clock = engine.clock();
  const auto add = [&](const Scheduler& calls, double now) {
    calls.forEachPending([&](const Component* owner, std::string_view name, double due) {
      if (under && !(owner && within(owner->gameObject(), *under))) return;
      m.add(owner ? std::string_view(owner->gameObject().name()) : std::string_view("-"));
      m.add(name);
      m.add(static_cast<std::uint64_t>(std::llround((due - now) * kFramesPerSecond)));
    });
  };
  add(engine.scheduler(), clock.time);
  add(engine.realtimeScheduler(), clock.unscaledTime);
}

}  // namespace

std::uint64_t levelDigest(Engine& engine, const GameObject& level) {
  Mix m;
  addObject(m, level);
  addPending(m, engine, &level);
  return m.h;
}

std::uint64_t worldDigest(Engine& engine, const DigestOptions& options) {
  Mix m;
  for (const GameObject* root : engine.roots()) addObject(m, *root);
  if (options.pendingCalls) {
    addPending(m, engine, nullptr);
    const Clock& clock = engine.clock();
    // Where the frame stands between two physics steps (50 a second against 60 frames).
    m.add(static_cast<std::uint64_t>(std::llround((clock.time - clock.fixedTime) * kFramesPerSecond * 100)));
  }
  return m.h;
}

std::string digestText(std::uint64_t digest) { return fmt::format("{:016x}", digest); }

}  // namespace fp::app
