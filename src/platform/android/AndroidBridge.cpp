#include "platform/android/AndroidBridge.h"

#include <mutex>

#include "platform/android/DesktopWebViewActivity.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace fp {
namespace {

std::vector<BridgeCall> g_calls;
std::vector<BridgeMessage> g_delivered;
std::mutex g_queueMutex;
std::vector<BridgeMessage> g_queue;

template <class T> void keep(std::vector<T>& list, T item) {
  list.push_back(std::move(item));
  if (list.size() > AndroidBridge::kHistorySize) list.erase(list.begin());
}

class BridgeDelivery : public System {
 public:
  void input() override { AndroidBridge::deliverMessages(); }
};

void ensureDelivery() {
  // Checked on every call because a new engine starts without the system.
  if (Engine* e = Engine::current(); e && !e->system<BridgeDelivery>()) e->addSystem<BridgeDelivery>();
}

}  // namespace

std::string BridgeCall::describe() const {
  std::string out = className + "." + method + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) out += ", ";
    if (const auto* s = std::get_if<std::string>(&args[i])) out += "\"" + *s + "\"";
    else out += std::to_string(std::get<int>(args[i]));
  }
  return out + ")";
}

void AndroidBridge::CallStatic(std::string_view className, std::string_view method, std::vector<BridgeArg> args) {
  BridgeCall call{std::string(className), std::string(method), std::move(args)};
  log::debug("bridge: {}", call.describe());
  ensureDelivery();
  keep(g_calls, call);
  // The stand-in draws over the running game; without one the call is only recorded.
  if (className == DesktopWebViewActivity::kClassName && Engine::current())
    DesktopWebViewActivity::get().call(call.method, call.args);
}

void AndroidBridge::SendMessage(std::string object, std::string method, std::string arg) {
  std::lock_guard<std::mutex> lock(g_queueMutex);
  g_queue.push_back({std::move(object), std::move(method), std::move(arg)});
}

void AndroidBridge::deliverMessages() {
  std::vector<BridgeMessage> due;
  {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    // Taking the whole queue at once frees the lock before any method runs, so a receiver may call
    // SendMessage without deadlock; its message waits for the next delivery.
    due.swap(g_queue);
  }
  Engine* engine = Engine::current();
  for (BridgeMessage& m : due) {
    GameObject* target = engine ? engine->find(m.object) : nullptr;
    bool taken = false;
    if (target) {
      const ComponentRegistry& registry = ComponentRegistry::global();
      for (const auto& c : target->components()) {
        const ComponentTypeBase* type = registry.typeOf(*c);
        // invoke stands left of the "or" so that it runs for every matching component, even after
        // one has taken the message.
        if (type && type->findMethod(m.method)) taken = registry.invoke(*c, m.method, m.arg) || taken;
      }
    }
    if (!taken) log::warn("bridge message {}(\"{}\") to '{}': no active object of that name takes it", m.method, m.arg, m.object);
    // Messages nobody took are kept here too, so delivered() means processed, not accepted.
    keep(g_delivered, std::move(m));
  }
}

const std::vector<BridgeCall>& AndroidBridge::calls() { return g_calls; }
const std::vector<BridgeMessage>& AndroidBridge::delivered() { return g_delivered; }

// Also drops messages still waiting in the queue, which are then never delivered.
void AndroidBridge::clearHistory() {
  g_calls.clear();
  g_delivered.clear();
  std::lock_guard<std::mutex> lock(g_queueMutex);
  g_queue.clear();
}

}  // namespace fp
