#pragma once
// Small components the scene-file tests load, registered in testRegistry().

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace fp::test {

enum class Mood { calm, scared, frozen };

// A field of every kind the loader supports, and operations to bind.
class Probe : public Component {
 public:
  int count = 7;
  float speed = 1.5f;
  double precise = 0.25;
  bool flag = false;
  std::uint32_t mask = 0xffffffffu;
  std::string label = "default";
  glm::vec2 size{1, 2};
  glm::vec3 offset{0, 0, 0};
  glm::vec4 rect{0, 0, 0, 0};
  glm::quat turn{1, 0, 0, 0};
  Color tint{};
  Mood mood = Mood::calm;
  std::vector<int> scores;
  std::vector<std::string> names;
  std::optional<int> limit;
  std::array<float, 3> triple{};
  GameObject* target = nullptr;
  Handle<GameObject> weakTarget;
  Probe* peer = nullptr;
  Handle<Probe> weakPeer;
  std::vector<GameObject*> targets;
  std::vector<Handle<Probe>> peers;
  BoundCall onClick;
  std::vector<BoundCall> listeners;

  // What the bound operations did, in order.
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit"); }
  void LoadLevel(int level) { calls.push_back("LoadLevel " + std::to_string(level)); }
  void Say(std::string text) { calls.push_back("Say " + text); }
  void Shout(const std::string& text) { calls.push_back("Shout " + text); }

  static void describe(ComponentType<Probe>& t);
};

// A second type, for references that must find the right component.
class Marker : public Component {
 public:
  int id = 0;
  static void describe(ComponentType<Marker>& t) { t.field("id", &Marker::id); }
};

// What a game singleton does: the first copy publishes itself and survives loads, a later copy
// destroys its own object.
class SingleInstance : public Component {
 public:
  static inline SingleInstance* instance = nullptr;
  static inline int created = 0;
  int version = 0;
  void onCreate() override;
  void onDestroy() override;
  static void describe(ComponentType<SingleInstance>& t) { t.field("version", &SingleInstance::version); }
};

// Writes "<object> create|activate|first" to hookLog(), to check the order of hooks.
class HookLog : public Component {
 public:
  void onCreate() override;
  void onActivate() override;
  void onFirstFrame() override;
  void onFrame() override;
  std::string loadOnFrame;  // asks the scene manager for this scene from its first onFrame
};
std::vector<std::string>& hookLog();

// The registry the tests load through: the core components and the ones above.
ComponentRegistry& testRegistry();

// Writes `text` to dir/rel, creating folders.
void writeFile(const std::filesystem::path& dir, const std::string& rel, const std::string& text);

}  // namespace fp::test
