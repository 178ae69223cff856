// A bad file stops its load with one line naming the file, the object and the field, and leaves
// the running scene as it was.

#include <gtest/gtest.h>

#include <map>

#include "TestComponents.h"
#include "TestGame.h"
#include "platform/scene/SceneManager.h"

namespace fp::test {
namespace {

struct BadFile {
  const char* name;
  std::map<std::string, std::string> files;  // besides the good scene; "" text: not written
  const char* message;                       // the whole problem as logged after "not loaded: "
};

void PrintTo(const BadFile& bad, std::ostream* os) { *os << bad.name; }

// "Early" comes first in each bad scene: had the load gone half-way, its HookLog would be created.
#define SCENE(objects) "{\"objects\": [{\"name\": \"Early\", \"components\": [{\"type\": \"HookLog\"}]}, " objects "]}"

const BadFile kBadFiles[] = {
    {"UnknownComponent", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})")}},
     "scenes/Bad.scene.json: object 'A/B', component 'Nope': unknown component type 'Nope'"},
    {"UnknownField", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "components": [{"type": "Marker", "idd": 1}]})")}},
     "scenes/Bad.scene.json: object 'A', component 'Marker', field 'idd': unknown field (fields: id)"},
    {"WrongType", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "components": [{"type": "Probe", "count": "three"}]})")}},
     "scenes/Bad.scene.json: object 'A', component 'Probe', field 'count': expected a whole number, got a string (\"three\")"},
    {"WrongTypeInList", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "components": [{"type": "Probe", "names": ["a", 2]}]})")}},
     "scenes/Bad.scene.json: object 'A', component 'Probe', field 'names[1]': expected a string, got a number (2)"},
    {"OutOfRange", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "components": [{"type": "Probe", "count": 3000000000}]})")}},
     "scenes/Bad.scene.json: object 'A', component 'Probe', field 'count': 3000000000 is out of range (-2147483648 to 2147483647)"},
    {"NegativeUnsigned", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "components": [{"type": "Probe", "mask": -1}]})")}},
     "scenes/Bad.scene.json: object 'A', component 'Probe', field 'mask': -1 is out of range (0 to 4294967295)"},
    {"BadEnumName", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "components": [{"type": "Probe", "mood": "angry"}]})")}},
     "scenes/Bad.scene.json: object 'A', component 'Probe', field 'mood': 'angry' is not one of calm, scared, frozen"},
    {"BadColour", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "components": [{"type": "Probe", "tint": "#12345"}]})")}},
     "scenes/Bad.scene.json: object 'A', component 'Probe', field 'tint': expected a colour \"#rrggbb\" or \"#rrggbbaa\", got a string (\"#12345\")"},
    {"UnknownObjectKey", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "colour": 1})")}},
     "scenes/Bad.scene.json: object 'A': unknown key 'colour' (an object has name, tag, layer, active, keep, transform, components, children)"},
    {"DanglingReference", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "components": [{"type": "Probe", "targets": [null, {"ref": "A/Missing"}]}]})")}},
     "scenes/Bad.scene.json: object 'A', component 'Probe', field 'targets[1]': no object at 'A/Missing'"},
    {"MissingComponentOnTarget", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "components": [{"type": "Probe", "peer": {"ref": "Early"}}]})")}},
     "scenes/Bad.scene.json: object 'A', component 'Probe', field 'peer': object 'Early' has no Probe component"},
    {"UnknownMethod", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "components": [{"type": "Probe", "onClick": {"ref": "A", "component": "Probe", "method": "Jump"}}]})")}},
     "scenes/Bad.scene.json: object 'A', component 'Probe', field 'onClick': component 'Probe' has no operation 'Jump'"},
    {"WrongArgument", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "components": [{"type": "Probe", "onClick": {"ref": "A", "component": "Probe", "method": "LoadLevel", "arg": "3"}}]})")}},
     "scenes/Bad.scene.json: object 'A', component 'Probe', field 'onClick': operation 'LoadLevel' takes an int, \"arg\" is a string (\"3\")"},
    {"MissingFile", {}, "scenes/Bad.scene.json: file not found"},
    {"SyntaxError", {{"scenes/Bad.scene.json", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}"}},
     "scenes/Bad.scene.json: parse error at line 2, column 16: syntax error while parsing object key - unexpected ','; expected string literal"},
    {"MissingPrefab", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "children": [{"prefab": "prefabs/None.prefab.json", "name": "Pin"}]})")}},
     "scenes/Bad.scene.json: object 'A/Pin', field 'prefab': prefab 'prefabs/None.prefab.json': file not found"},
    {"ProblemInsidePrefab",
     {{"prefabs/Pin.prefab.json", R"({"name": "Pin", "children": [{"name": "Tip", "components": [{"type": "Probe", "speed": true}]}]})"},
      {"scenes/Bad.scene.json", SCENE(R"({"prefab": "prefabs/Pin.prefab.json", "name": "Pin7"})")}},
     "scenes/Bad.scene.json: object 'Pin7/Tip' (from prefabs/Pin.prefab.json), component 'Probe', field 'speed': expected a number, got a bool (true)"},
    {"DanglingReferenceInPrefab",
     {{"prefabs/Pin.prefab.json", R"({"name": "Pin", "components": [{"type": "Probe", "target": {"ref": "Tipp"}}], "children": [{"name": "Tip"}]})"},
      {"scenes/Bad.scene.json", SCENE(R"({"prefab": "prefabs/Pin.prefab.json"})")}},
     "scenes/Bad.scene.json: object 'Pin' (from prefabs/Pin.prefab.json), component 'Probe', field 'target': no object at 'Tipp' inside this prefab instance"},
    {"PrefabInsideItself",
     {{"prefabs/Loop.prefab.json", R"({"name": "Loop", "children": [{"prefab": "prefabs/Loop.prefab.json", "name": "Again"}]})"},
      {"scenes/Bad.scene.json", SCENE(R"({"prefab": "prefabs/Loop.prefab.json"})")}},
     "scenes/Bad.scene.json: object 'Loop/Again' (from prefabs/Loop.prefab.json), field 'prefab': prefab 'prefabs/Loop.prefab.json' contains an instance of itself"},
    {"OverrideOfMissingObject",
     {{"prefabs/Pin.prefab.json", R"({"name": "Pin"})"},
      {"scenes/Bad.scene.json", SCENE(R"({"prefab": "prefabs/Pin.prefab.json", "overrides": {"Tip": {"active": false}}})")}},
     "scenes/Bad.scene.json: object 'Pin', field 'overrides': no object 'Tip' in the prefab instance"},
    {"OverrideOfMissingComponent",
     {{"prefabs/Pin.prefab.json", R"({"name": "Pin", "components": [{"type": "Marker"}]})"},
      {"scenes/Bad.scene.json", SCENE(R"({"prefab": "prefabs/Pin.prefab.json", "overrides": {".": {"components": {"Marker#2": {"id": 1}}}}})")}},
     "scenes/Bad.scene.json: object 'Pin', component 'Marker#2': the prefab object has no such component to override"},
};
#undef SCENE

class SceneFileError : public ::testing::TestWithParam<BadFile> {};

TEST_P(SceneFileError, StopsTheLoadWithOneClearLineAndKeepsTheRunningScene) {
  const BadFile& bad = GetParam();
  TestGame game;
  TempDir dir;
  writeFile(dir.path(), "scenes/Good.scene.json", R"({"objects": [{"name": "Old", "components": [{"type": "HookLog"}]}]})");
  for (auto& [file, text] : bad.files) writeFile(dir.path(), file, text);
  auto& scenes = game.engine().addSystem<SceneManager>(game.engine(), dir.path(), testRegistry());
  scenes.setBuildList({"Good", "Bad"});
  ASSERT_TRUE(scenes.loadSceneNow("Good"));
  game.frames(1);
  hookLog().clear();
  game.log.clear();

  EXPECT_FALSE(scenes.loadSceneNow("Bad"));
  EXPECT_EQ(game.log.count(std::string("scene 'Bad' not loaded: ") + bad.message), 1)
      << (game.log.lines().empty() ? "(no log line)" : game.log.lines().back().text);
  EXPECT_EQ(game.engine().scene().name(), "Good");
  EXPECT_NE(game.engine().find("Old"), nullptr);
  EXPECT_EQ(scenes.activeSceneName(), "Good");
  game.frames(1);
  EXPECT_EQ(hookLog(), (std::vector<std::string>{"Old frame"}));  // nothing of the bad file came alive
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneFileError, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fp::test
