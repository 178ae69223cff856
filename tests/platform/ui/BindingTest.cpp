/*
 * Checks that UI components can be filled from JSON through the registry, above all click handlers
 * that name a method on a component in the scene. The fixture registers the UI types and a
 * recording Handler, and its read helper passes one field through the binding a scene load would
 * use. Tests then tap the button and compare the calls the Handler recorded. Bad entries must fail
 * the read and leave a problem behind.
 */
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/LoadContext.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiComponents.h"

namespace fp::test {
namespace {

// Records each call as its method name and argument, so a test can compare order and values in one
// list.
struct Handler : Component {
  std::vector<std::string> calls;
  void LoadLevel(int n) { calls.push_back("LoadLevel " + std::to_string(n)); }
  void SetIndx(int i) { calls.push_back("SetIndx " + std::to_string(i)); }
  void LoadNextScene(std::string s) { calls.push_back("LoadNextScene " + s); }
  void OnHomeClick() { calls.push_back("OnHomeClick"); }
  // Methods can be called from a file by the names given here, and the parameter type decides
  // which "arg" fits.
  static void describe(ComponentType<Handler>& t) {
    t.method("LoadLevel", &Handler::LoadLevel)
        .method("SetIndx", &Handler::SetIndx)
        .method("LoadNextScene", &Handler::LoadNextScene)
        .method("OnHomeClick", &Handler::OnHomeClick);
  }
};

class BindingTest : public UiTest {
 protected:
  BindingTest() {
    // Registration comes before any read, since the helper looks the component type up and uses
    // the result without a check.
    registerUiComponents(registry);
    registry.add<Handler>("Handler");
    handler = &game.create("Handler").addComponent<Handler>();
  }
  // Reads `json` into the field `field` of `c` as the scene loader would.
  template <class T> bool read(T& c, const char* field, const char* json) {
    LoadContext ctx(registry, problems);
    // References such as "Handler" are looked up by name in this scene.
    ctx.scene = &game.scene();
    const FieldBinding* f = registry.find<T>()->findField(field);
    // A function returning bool cannot use ASSERT, so the return line guards against a null
    // binding.
    EXPECT_NE(f, nullptr) << field;
    return f && f->read(c, nlohmann::json::parse(json), ctx);
  }

  ComponentRegistry registry;
  // Grows over several reads; clear it to tell the problems of one read from those of an earlier
  // one.
  std::vector<LoadProblem> problems;
  // Not owned: it dangles once its game object has been destroyed.
  Handler* handler = nullptr;
};

TEST_F(BindingTest, OnClickFromAFileCallsOperationsByNameWithTheirArguments) {
  Button& chest = button("Chest", {200, 200});
  ASSERT_TRUE(read(chest, "onClick", R"([
    {"ref": "Handler", "component": "Handler", "method": "SetIndx", "arg": 2},
    {"ref": "Handler", "component": "Handler", "method": "LoadLevel", "arg": 7},
    {"ref": "Handler", "component": "Handler", "method": "LoadNextScene", "arg": "Menu"},
    {"ref": "Handler", "component": "Handler", "method": "OnHomeClick"}
  ])")) << (problems.empty() ? "" : problems[0].text());
  int codeCalls = 0;
  // A listener added in code runs beside the calls read from the file and does not replace them.
  chest.onClick.add([&] { ++codeCalls; });
  tap({540, 960});
  EXPECT_EQ(handler->calls,
            (std::vector<std::string>{"SetIndx 2", "LoadLevel 7", "LoadNextScene Menu", "OnHomeClick"}));
  EXPECT_EQ(codeCalls, 1);

  chest.interactable = false;
  tap({540, 960});
  EXPECT_EQ(handler->calls.size(), 4u);
}

TEST_F(BindingTest, UnknownOperationOrWrongArgumentIsAProblemNamingIt) {
  Button& b = button("B", {200, 200});
  EXPECT_FALSE(read(b, "onClick", R"([{"ref": "Handler", "component": "Handler", "method": "LoadLevle", "arg": 1}])"));
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems.back().text().find("LoadLevle"), std::string::npos) << problems.back().text();
  // Emptied so that the next check proves the wrong argument type reported a problem of its own.
  problems.clear();
  EXPECT_FALSE(read(b, "onClick", R"([{"ref": "Handler", "component": "Handler", "method": "LoadLevel", "arg": "seven"}])"));
  EXPECT_FALSE(problems.empty());
  tap({540, 960});
  EXPECT_TRUE(handler->calls.empty());
}

TEST_F(BindingTest, CallsOnADestroyedTargetDoNothing) {
  Button& b = button("B", {200, 200});
  ASSERT_TRUE(read(b, "onClick", R"([{"ref": "Handler", "component": "Handler", "method": "OnHomeClick"}])"));
  game.engine().destroy(handler->gameObject());
  // A frame passes, so the target is really gone before the tap.
  game.frames(1);
  tap({540, 960});
  // The button still takes the click; just the call into the missing target is skipped.
  EXPECT_EQ(b.clickCount(), 1);
}

TEST_F(BindingTest, UiTypesAreRegisteredWithTheirFields) {
  for (const char* name : {"Canvas", "RectTransform", "Image", "Text", "Button", "Slider", "Page"})
    EXPECT_NE(registry.find(name), nullptr) << name;
  // Created by name and without a game object. The pointer returned must stay alive as long as the
  // reference taken from it.
  auto img = registry.create("Image");
  ASSERT_TRUE(img);
  auto& image = static_cast<Image&>(*img);
  ASSERT_TRUE(read(image, "fillMethod", R"("Radial360")"));
  ASSERT_TRUE(read(image, "fillAmount", "0.3"));
  ASSERT_TRUE(read(image, "raycastTarget", "false"));
  EXPECT_EQ(image.fillMethod, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.3f);
  EXPECT_FALSE(image.raycastTarget);
}

}  // namespace
}  // namespace fp::test
