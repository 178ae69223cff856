#include "platform/ui/UiInput.h"

#include <memory>

#include "platform/input/InputSystem.h"
#include "platform/input/PointerSink.h"
#include "platform/ui/UiSystem.h"

namespace fp {
namespace {

class UiSink : public PointerSink {
 public:
  explicit UiSink(UiSystem& ui) : ui_(ui) {}
  bool pointerDown(glm::vec2 p) override { return ui_.pointerDown(p); }
  bool pointerMove(glm::vec2 p) override { return ui_.pointerMove(p); }
  bool pointerUp(glm::vec2 p) override { return ui_.pointerUp(p); }

 private:
  UiSystem& ui_;
};

}  // namespace

bool connectUiToInput(Engine& engine) {
  InputSystem* input = engine.system<InputSystem>();
  if (!input) return false;
  UiSystem& ui = UiSystem::of(engine);
  if (ui.inputLinked()) return true;
  // The sink lives as long as the UI system. Systems leave only with their engine, after its last
  // frame, and in any order, so the sink is not taken back from an input system that may already
  // be gone: nothing asks it anything after that.
  auto sink = std::make_shared<UiSink>(ui);
  input->addSink(*sink, kUiSinkPriority);
  ui.linkInput(std::move(sink));
  return true;
}

}  // namespace fp
