#pragma once
// A kept top-level object with a canvas drawn over the game's canvases (the desktop adverts and
// toasts), so scene loads neither remove nor cover it.

#include <string>

namespace fp {
class GameObject;
class Engine;
}

namespace fp::detail {

// Canvases of the game stay below this sorting order.
inline constexpr int kAdvertCanvasOrder = 1000;
inline constexpr int kToastCanvasOrder = 1100;

GameObject& makeOverlayRoot(Engine& engine, std::string name, int sortingOrder);

}  // namespace fp::detail
