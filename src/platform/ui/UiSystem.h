#pragma once
// The UI's part of the frame: it knows every canvas, routes touches to them before the world
// gets them, and builds the UI pass (drawn after the cameras).
//
// Touches come in screen px. A press that lands on a canvas' raycast target belongs to the UI
// until it goes up: moves and the release go to the same canvas, and the world hears nothing of
// it. A press that lands on no canvas is left to the world.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiPass.h"

namespace fp {

class Canvas;

class UiSystem : public System {
 public:
  // The engine's UI system, added on first use.
  static UiSystem& of(Engine& engine);

  // True when the UI takes the press.
  bool pointerDown(glm::vec2 screen);
  // True while the UI holds a press (the world must not see the move or the release).
  bool pointerMove(glm::vec2 screen);
  bool pointerUp(glm::vec2 screen);

  // Active canvases, in drawing order (rising sortingOrder, then creation).
  std::vector<Canvas*> canvases() const;
  // The topmost canvas with something under `screen`, or null.
  Canvas* canvasAt(glm::vec2 screen) const;

  // The quads of every active canvas, in drawing order.
  UiPass buildPass() const;

  // The pass to draw this frame, kept (with its textures) until the next one is built; the
  // renderer's UI layer calls it after the cameras.
  const UiPass& drawPass();
  // Number of passes built by drawPass.
  int passes() const { return passes_; }

  // The tie to the input system (see UiInput.h); released with the UI system.
  void linkInput(std::shared_ptr<void> link) { inputLink_ = std::move(link); }
  bool inputLinked() const { return inputLink_ != nullptr; }

  void componentAdded(Component& c) override;
  void componentRemoved(Component& c) override;

 private:
  std::vector<Canvas*> canvases_;  // creation order; live ones only
  Handle<Canvas> captured_;
  bool holding_ = false;
  UiPass last_;
  std::shared_ptr<void> inputLink_;
  int passes_ = 0;
};

}  // namespace fp
