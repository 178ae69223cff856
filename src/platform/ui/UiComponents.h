#pragma once
// The UI's component types for scene files: Canvas, RectTransform, Image, Text, Button, Slider,
// Page. A button's "onClick" is a list of bound calls:
//
//   "onClick": [{"ref": "Canvas", "component": "UiHandler", "method": "LoadLevel", "arg": 3}]

namespace fp {

class ComponentRegistry;

void registerUiComponents(ComponentRegistry& registry);

}  // namespace fp
