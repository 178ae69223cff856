/*
 * Binds the fields and methods of the components that scene-file tests load, implements their
 * hooks, and builds the registry that maps type names to them. testRegistry() and hookLog() create
 * their objects on first use and then share them, and SingleInstance keeps its pointer and count
 * in static members. This state lasts for the whole process, so what one test leaves there is seen
 * by the next unless it is reset.
 */
#include "TestComponents.h"

#include <fstream>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

namespace fp::test {

void Probe::describe(ComponentType<Probe>& t) {
  registerEnum<Mood>({{"calm", Mood::calm}, {"scared", Mood::scared}, {"frozen", Mood::frozen}});
  t.field("count", &Probe::count)
      .field("speed", &Probe::speed)
      .field("precise", &Probe::precise)
      .field("flag", &Probe::flag)
      .field("mask", &Probe::mask)
      .field("label", &Probe::label)
      .field("size", &Probe::size)
      .nonNegative()
      .field("offset", &Probe::offset)
      .field("rect", &Probe::rect)
      .field("turn", &Probe::turn)
      .field("tint", &Probe::tint)
      .field("mood", &Probe::mood)
      .field("scores", &Probe::scores)
      .field("names", &Probe::names)
      .field("limit", &Probe::limit)
      .field("triple", &Probe::triple)
      .field("target", &Probe::target)
      .field("weakTarget", &Probe::weakTarget)
      .field("peer", &Probe::peer)
      .field("weakPeer", &Probe::weakPeer)
      .field("targets", &Probe::targets)
      .field("peers", &Probe::peers)
      .field("onClick", &Probe::onClick)
      .field("listeners", &Probe::listeners);
  t.method("Hit", &Probe::Hit).method("LoadLevel", &Probe::LoadLevel).method("Say", &Probe::Say).method("Shout", &Probe::Shout);
}

void SingleInstance::onCreate() {
  // Counted before the duplicate check, so two copies give created 2 but a single instance.
  ++created;
  if (instance) {
    engine()->destroy(gameObject());
    // Leaving here keeps the duplicate from replacing instance or being kept across loads.
    return;
  }
  instance = this;
  gameObject().keepAcrossLoads();
}

void SingleInstance::onDestroy() {
  // A duplicate's destruction also ends up here; without the comparison it would clear the pointer
  // to the surviving copy.
  if (instance == this) instance = nullptr;
}

std::vector<std::string>& hookLog() {
  static std::vector<std::string> log;
  return log;
}

void HookLog::onCreate() { hookLog().push_back(gameObject().name() + " create"); }
void HookLog::onActivate() { hookLog().push_back(gameObject().name() + " activate"); }
void HookLog::onFirstFrame() { hookLog().push_back(gameObject().name() + " first"); }
void HookLog::onFrame() {
  hookLog().push_back(gameObject().name() + " frame");
  if (!loadOnFrame.empty()) {
    SceneManager::current()->loadScene(loadOnFrame);
    // Clearing the name makes this a single request; otherwise every later frame would ask for the
    // load again.
    loadOnFrame.clear();
  }
}

ComponentRegistry& testRegistry() {
  static ComponentRegistry registry;
  static bool filled = false;
  if (!filled) {
    filled = true;
    registerCoreComponents(registry);
    registry.add<Probe>("Probe");
    registry.add<Marker>("Marker");
    registry.add<SingleInstance>("SingleInstance");
    // HookLog has no describe(), so its one field is bound here.
    registry.add<HookLog>("HookLog").field("loadOnFrame", &HookLog::loadOnFrame);
  }
  return registry;
}

void writeFile(const std::filesystem::path& dir, const std::string& rel, const std::string& text) {
  const auto path = dir / rel;
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps line endings as given. The temporary stream closes at the end of the
  // statement, so the text is written out before the function returns.
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace fp::test
