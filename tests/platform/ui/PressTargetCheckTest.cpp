// The scene checker's rule that every control can be pressed where it is drawn.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TestGame.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneCheck.h"
#include "platform/ui/UiComponents.h"

namespace fp::test {
namespace {

// One scene holds reachable and unreachable controls side by side, so the test covers missed
// reports as well as false ones. A control passes when its own object or a child carries a graphic
// that accepts touches; the graphic of an inner control does not count for the outer one.
TEST(PressTargetCheck, NamesEveryControlNoTouchCanReach) {
  ComponentRegistry registry;
  registerCoreComponents(registry);
  registerUiComponents(registry);
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  // Each control under Canvas is named for whether a touch reaches it.
  std::ofstream(dir.path() / "scenes/Controls.scene.json") << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [
      {"name": "ImageOk", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "LabelOnlyBad", "components": [{"type": "Text", "text": "Quit"}, {"type": "Button"}]},
      {"name": "TouchLabelOk", "components": [{"type": "Text", "text": "Quit", "raycastTarget": true}, {"type": "Button"}]},
      {"name": "ChildImageOk", "components": [{"type": "Button"}], "children": [{"name": "Art", "components": [{"type": "Image"}]}]},
      {"name": "ImageOffBad", "components": [{"type": "Image", "raycastTarget": false}, {"type": "Button"}]},
      {"name": "OnlyInnerControlBad", "components": [{"type": "Button"}],
       "children": [{"name": "InnerOk", "components": [{"type": "Image"}, {"type": "Button"}]}]},
      {"name": "SliderBad", "components": [{"type": "Slider"}]}
    ]}]})";
  std::ostringstream out;
  // The result is 1 although four problems are found, so it is not the number of problems.
  EXPECT_EQ(runSceneCheck(dir.path(), out, registry), 1);
  const std::string text = out.str();
  // The closing quote pins the match to the whole object path, so a report about a child would not
  // satisfy it.
  for (const char* bad : {"LabelOnlyBad", "ImageOffBad", "OnlyInnerControlBad", "SliderBad"})
    EXPECT_NE(text.find(std::string("object 'Canvas/") + bad + "'"), std::string::npos) << bad << "\n" << text;
  EXPECT_NE(text.find("scenes/Controls.scene.json: object 'Canvas/LabelOnlyBad', component 'Button': no press target"),
            std::string::npos)
      << text;
  // The reachable controls have names ending in Ok and reports quote the path, so this substring
  // would turn up if one of them, even the nested InnerOk, were reported.
  EXPECT_EQ(text.find("Ok'"), std::string::npos) << text;
  EXPECT_NE(text.find("checked 1 files: 4 problems in 1 file"), std::string::npos) << text;
}

}  // namespace
}  // namespace fp::test
