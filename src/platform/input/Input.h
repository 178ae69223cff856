#pragma once
// Pointer and back-key input of the running engine (installInput adds the input system).
//
// Events are queued as they arrive (from the machine through EventPump, or injected by tests
// and scripts) and handled in step 1 of the next frame, in order: a press goes first to the pointer
// sinks (the UI), else to the top-most collider under the pointer as the main camera sees it
// (2D or 3D; nearest the camera, then the later-created). The object pressed gets onPress on
// all its enabled components, then onDrag for each move and onRelease when the pointer goes up,
// wherever the pointer is by then. One pointer: a second finger is ignored.
//
// Design px: the 1080x1920 design frame, y down, whatever the window's size (Screen converts).

#include <functional>

#include <glm/glm.hpp>

namespace fp {

class GameObject;
class PointerSink;

struct Input {
  // Queue pointer and back-key events as if they came from the device; design px.
  static void injectDown(glm::vec2 designPx);
  static void injectMove(glm::vec2 designPx);
  static void injectUp(glm::vec2 designPx);
  static void injectBack();

  // True during the frame in which the back key went down.
  static bool backPressed();
  // Runs `fn` in step 1 of each frame the back key goes down. Returns an id for unsubscribeBack.
  static int subscribeBack(std::function<void()> fn);
  static void unsubscribeBack(int id);

  // The pointer is down; where it is (design px).
  static bool pointerHeld();
  static glm::vec2 pointerPosition();
  // The object that got the current press, or null (none, or a sink took it).
  static GameObject* pressedObject();

  // The sink must be removed before it is destroyed. Higher priorities are asked first; equal
  // ones in the order they were added.
  static void addSink(PointerSink& sink, int priority);
  static void removeSink(PointerSink& sink);

  // Between design px and screen px (fp::Screen's real size).
  static glm::vec2 designToScreen(glm::vec2 designPx);
  static glm::vec2 screenToDesign(glm::vec2 screenPx);
  // The top-most object under a design-px point, by the main camera; null without one.
  static GameObject* pick(glm::vec2 designPx);
};

}  // namespace fp
