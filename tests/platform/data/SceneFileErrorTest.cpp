// A bad file stops its load with one line naming the file, the object and the field, and leaves
// the running scene as it was.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TestComponents.h"
#include "TestGame.h"
#include "platform/scene/SceneManager.h"

namespace fp::test {
namespace {

// One row of the table below: the files behind a scene named Bad, and the problem its load must
// log. A new case needs a new row and no new code.
struct BadFile {
  // Also the end of the case's test name, where Google Test takes only letters, digits and
  // underscores and no two alike. A space or a dash here would stop the whole program at start-up,
  // not fail one case.
  const char* name;
  // Keyed by path relative to the test's temporary folder, so prefab paths inside the texts must
  // match the keys exactly. MissingFile has no entry: Bad is then in the build list without a
  // file.
  std::map<std::string, std::string> files;  // besides the good scene; "" text: not written
  std::string message;                       // the whole problem as logged after "not loaded: "
};

// Google Test finds this by argument-dependent lookup, so it must stay in the namespace of
// BadFile. Without it a failing case would show its parameter as raw bytes.
void PrintTo(const BadFile& bad, std::ostream* os) { *os << bad.name; }

// Prefab i instances prefab i + 1 twice: 2^n objects from n small files.
std::map<std::string, std::string> doublingChain(int n) {
  std::map<std::string, std::string> files;
  // With n = 21 the files are P0 to P20, and P20 is a lone Leaf. P0 stands for 1 object, P1 for 2,
  // P2 for 4, up to 2^20 leaves: 2^21 - 1 = 2097151 objects from 22 short files, the scene
  // included. The limit of 100000 must therefore count objects as instances unfold, not what one
  // file holds.
  for (int i = 0; i < n; ++i) {
    // The quotes belong to the string, as it is pasted into the JSON as a whole value. For the
    // last i it names a prefab that has no file, but the leaf branch leaves it unused.
    const std::string next = "\"prefabs/P" + std::to_string(i + 1) + ".prefab.json\"";
    // The children are named L and R because two siblings of one name are refused as well, and an
    // instance without a name takes that of the prefab's root. No prefab here holds itself, so the
    // cycle check cannot end the load before the object limit does.
    files["prefabs/P" + std::to_string(i) + ".prefab.json"] =
        i + 1 == n ? R"({"name": "Leaf"})"
                   : R"({"name": "P", "children": [{"prefab": )" + next + R"(, "name": "L"}, {"prefab": )" + next +
                         R"(, "name": "R"}]})";
  }
  files["scenes/Bad.scene.json"] = R"({"objects": [{"prefab": "prefabs/P0.prefab.json"}]})";
  return files;
}

// `levels` objects named N, each the only child of the one before, around `inner`.
std::string nested(int levels, const std::string& inner = "{}") {
  std::string text;
  // A level adds 27 characters and opens two brackets, the object and its list. In
  // HundredThousandNestedChildren the 13 characters in front open two more, so 99 levels reach
  // depth 200 at column 13 + 99 * 27 = 2686, and the brace at column 2687 is the one refused.
  // Other spacing here would move that column.
  for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
  text += inner;
  // Closes what was opened, level for level, so the text is valid JSON and only its depth can stop
  // the load.
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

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
     "scenes/Bad.scene.json (from prefabs/Loop.prefab.json): prefab 'prefabs/Loop.prefab.json' contains an instance of itself (prefabs/Loop.prefab.json -> prefabs/Loop.prefab.json)"},
    {"PrefabHoldingItselfTwice",
     {{"prefabs/Loop.prefab.json", R"({"name": "Loop", "children": [{"prefab": "prefabs/Loop.prefab.json", "name": "A"}, {"prefab": "prefabs/Loop.prefab.json", "name": "B"}]})"},
      {"scenes/Bad.scene.json", SCENE(R"({"prefab": "prefabs/Loop.prefab.json"})")}},
     "scenes/Bad.scene.json (from prefabs/Loop.prefab.json): prefab 'prefabs/Loop.prefab.json' contains an instance of itself (prefabs/Loop.prefab.json -> prefabs/Loop.prefab.json)"},
    {"CycleThroughTwoPrefabs",
     {{"prefabs/A.prefab.json", R"({"name": "A", "children": [{"prefab": "prefabs/B.prefab.json"}]})"},
      {"prefabs/B.prefab.json", R"({"name": "B", "children": [{"prefab": "prefabs/A.prefab.json"}]})"},
      {"scenes/Bad.scene.json", SCENE(R"({"prefab": "prefabs/A.prefab.json"})")}},
     "scenes/Bad.scene.json (from prefabs/B.prefab.json): prefab 'prefabs/A.prefab.json' contains an instance of itself (prefabs/A.prefab.json -> prefabs/B.prefab.json -> prefabs/A.prefab.json)"},
    // Once took minutes and 2^21 objects.
    {"PrefabsDoublingTwentyOneTimes", doublingChain(21),
     "scenes/Bad.scene.json: the file makes more than 100000 objects with its prefab instances; split it or instance less"},
    // Once overflowed the stack.
    {"HundredThousandNestedChildren", {{"scenes/Bad.scene.json", "{\"objects\": [" + nested(100000) + "]}"}},
     "scenes/Bad.scene.json: lists and objects nested deeper than 200 levels at line 1, column 2687"},
    {"ObjectsNestedTooDeepThroughAPrefab",
     {{"prefabs/Deep.prefab.json", nested(60)},
      {"scenes/Bad.scene.json", "{\"objects\": [" + nested(45, R"({"prefab": "prefabs/Deep.prefab.json"})") + "]}"}},
     "scenes/Bad.scene.json: object '" + [] {
       // The scene holds 45 objects around the instance and the prefab 60 more, so the depth
       // passes 100 only once they are joined. Neither file is too deep as text: 93 and 121
       // brackets against the limit of 200. The first object refused is the 101st, 56 levels into
       // the prefab.
       std::string path = "N";
       // Starts at 1 because path already holds the first N; 100 more make the 101 names.
       for (int i = 1; i < 101; ++i) path += "/N";
       return path;
     }() + "' (from prefabs/Deep.prefab.json): objects nested deeper than 100 levels"},
    {"NumberBeyondDouble", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "components": [{"type": "Probe", "speed": 1e400}]})")}},
     "scenes/Bad.scene.json: number overflow parsing '1e400' at line 1, column 131"},
    {"HugeFloat", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "components": [{"type": "Probe", "speed": 1e38}]})")}},
     "scenes/Bad.scene.json: object 'A', component 'Probe', field 'speed': 1e+38 is out of range (-1e6 to 1e6)"},
    {"HugeFloatInAList", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "components": [{"type": "Probe", "offset": [1, 3e38, 0]}]})")}},
     "scenes/Bad.scene.json: object 'A', component 'Probe', field 'offset[1]': 3e+38 is out of range (-1e6 to 1e6)"},
    {"HugeScale", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "transform": {"scale": 1e300}})")}},
     "scenes/Bad.scene.json: object 'A', field 'transform.scale': 1e+300 is out of range (-1e6 to 1e6)"},
    {"HugeRotation", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "transform": {"rotation": -1e39}})")}},
     "scenes/Bad.scene.json: object 'A', field 'transform.rotation': -1e+39 is out of range (-1e6 to 1e6)"},
    {"HugeOperationArgument", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "components": [{"type": "Probe", "onClick": {"ref": "A", "component": "Probe", "method": "LoadLevel", "arg": 30000000000}}]})")}},
     "scenes/Bad.scene.json: object 'A', component 'Probe', field 'onClick': 30000000000 is out of range (-2147483648 to 2147483647)"},
    {"NegativeSize", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "components": [{"type": "Probe", "size": [2, -1]}]})")}},
     "scenes/Bad.scene.json: object 'A', component 'Probe', field 'size': must not be negative, got [2,-1]"},
    {"KeyWrittenTwice", {{"scenes/Bad.scene.json", "{\"objects\": [\n  {\"name\": \"A\", \"name\": \"B\"}\n]}"}},
     "scenes/Bad.scene.json: key \"name\" written twice in one object at line 2, column 22"},
    {"TwoSiblingsOfOneName", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "children": [{"name": "B"}, {"name": "C"}, {"name": "B"}]})")}},
     "scenes/Bad.scene.json: object 'A': two objects named 'B' side by side; a path reaches only the first: rename one"},
    {"TwoInstancesOfOneName",
     {{"prefabs/Pin.prefab.json", R"({"name": "Pin"})"},
      {"scenes/Bad.scene.json", SCENE(R"({"prefab": "prefabs/Pin.prefab.json"}, {"prefab": "prefabs/Pin.prefab.json"})")}},
     "scenes/Bad.scene.json: two objects named 'Pin' side by side; a path reaches only the first: rename one"},
    {"SlashInAName", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "children": [{"name": "B/C"}]})")}},
     "scenes/Bad.scene.json: object 'A', field 'name': a name is not empty, '.' or '..' and holds no '/' (nor control characters, nor spaces at either end), got \"B/C\""},
    {"DotDotAsAName", {{"scenes/Bad.scene.json", SCENE(R"({"name": ".."})")}},
     "scenes/Bad.scene.json, field 'name': a name is not empty, '.' or '..' and holds no '/' (nor control characters, nor spaces at either end), got \"..\""},
    {"EmptyInstanceName",
     {{"prefabs/Pin.prefab.json", R"({"name": "Pin"})"},
      {"scenes/Bad.scene.json", SCENE(R"({"prefab": "prefabs/Pin.prefab.json", "name": ""})")}},
     "scenes/Bad.scene.json: object 'Pin', field 'name': a name is not empty, '.' or '..' and holds no '/' (nor control characters, nor spaces at either end), got \"\""},
    // A blank name passed and could be reached by no script step; it is refused in the prefab
    // that holds it, at the child itself.
    {"BlankChildInAPrefab",
     {{"prefabs/Pin.prefab.json", R"({"name": "Pin", "children": [{"name": "Tip"}, {"name": " "}]})"},
      {"scenes/Bad.scene.json", SCENE(R"({"prefab": "prefabs/Pin.prefab.json", "name": "Pin2"})")}},
     "scenes/Bad.scene.json: object 'Pin2' (from prefabs/Pin.prefab.json), field 'name': a name is not empty, '.' or '..' and holds no '/' (nor control characters, nor spaces at either end), got \" \""},
    {"NameEndingInASpace", {{"scenes/Bad.scene.json", SCENE(R"({"name": "A", "children": [{"name": "Play "}]})")}},
     "scenes/Bad.scene.json: object 'A', field 'name': a name is not empty, '.' or '..' and holds no '/' (nor control characters, nor spaces at either end), got \"Play \""},
    {"NegativeComponentPlace",
     {{"prefabs/Pin.prefab.json", R"({"name": "Pin", "components": [{"type": "Marker"}]})"},
      {"scenes/Bad.scene.json", SCENE(R"({"prefab": "prefabs/Pin.prefab.json", "overrides": {".": {"components": {"Marker#-5": {"id": 1}}}}})")}},
     "scenes/Bad.scene.json: object 'Pin', component 'Marker#-5': '#' is followed by the component's place among those of its type, 1 or more, got '-5'"},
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

// Holds nothing of its own and only hands the test its row through GetParam. Game, folder and
// manager are built inside the test, so a case does not inherit a scene or a file from the one
// before.
class SceneFileError : public ::testing::TestWithParam<BadFile> {};

// Lets Good run, asks for Bad, then checks the refusal with its log line, the scene still in place
// and the hooks of the next frame. The hooks are what betray a half-made load: an object created
// and dropped again would still have left its line.
TEST_P(SceneFileError, StopsTheLoadWithOneClearLineAndKeepsTheRunningScene) {
  const BadFile& bad = GetParam();
  TestGame game;
  TempDir dir;
  writeFile(dir.path(), "scenes/Good.scene.json", R"({"objects": [{"name": "Old", "components": [{"type": "HookLog"}]}]})");
  for (auto& [file, text] : bad.files) writeFile(dir.path(), file, text);
  auto& scenes = game.engine().addSystem<SceneManager>(game.engine(), dir.path(), testRegistry());
  // Bad must be listed too. A name outside the list is refused with a different message, and the
  // problem in the file would not be the one logged.
  scenes.setBuildList({"Good", "Bad"});
  ASSERT_TRUE(scenes.loadSceneNow("Good"));
  // Uses up Old's first frame, whose extra hook would otherwise land in the log checked at the
  // end.
  game.frames(1);
  // Both logs are emptied only now, so what is read below comes from the failed load and the frame
  // after it.
  hookLog().clear();
  game.log.clear();

  EXPECT_FALSE(scenes.loadSceneNow("Bad"));
  // Exactly 1, so a problem logged twice fails just as one not logged does. The check for an empty
  // log guards back(), which is undefined on an empty container.
  EXPECT_EQ(game.log.count(std::string("scene 'Bad' not loaded: ") + bad.message), 1)
      << (game.log.lines().empty() ? "(no log line)" : game.log.lines().back().text);
  // The engine's scene, its object and the manager's own record are checked apart, because a load
  // could change one and leave the others.
  EXPECT_EQ(game.engine().scene().name(), "Good");
  EXPECT_NE(game.engine().find("Old"), nullptr);
  EXPECT_EQ(scenes.activeSceneName(), "Good");
  game.frames(1);
  // An exact match: a line such as "Early create" would break it, and an empty log would mean that
  // the old scene had stopped running.
  EXPECT_EQ(hookLog(), (std::vector<std::string>{"Old frame"}));  // nothing of the bad file came alive
}

// The name function ends the test names in the case's name, such as UnknownField, so one case can
// be picked with a filter. By default they would end in bare numbers.
INSTANTIATE_TEST_SUITE_P(Cases, SceneFileError, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fp::test
