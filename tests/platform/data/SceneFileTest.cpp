// Scene and prefab files: every kind of field, references, prefabs with overrides.

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "TestGame.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/scene/Scene.h"

namespace fp::test {
namespace {

// Loads scene files straight through SceneLoader, with no running game, and compares the resulting
// objects with what the JSON says. The helper `load` writes nothing itself: a test puts its files
// in a temporary directory first, then gets back a Loaded that owns the scene and offers lookup by
// path. The tests cover plain field values and defaults, references and bound calls, and prefabs
// nested in prefabs with overrides at two levels. The last test needs a running game instead,
// because it calls operations through the component registry and destroys the object they act on.
struct Loaded {
  std::unique_ptr<Scene> scene;
  std::vector<LoadProblem> problems;
  // Plain pointers to objects of the loaded scene, compared by address with what at() returns.
  std::vector<GameObject*> kept;
  // Returns a reference, so the path has to exist; a test for absence asks scene->find directly,
  // as the prefab test does for the renamed pin. Inactive objects are found too.
  GameObject& at(std::string_view path) const {
    GameObject* o = scene->find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Yields a single component of the type. Where an object holds several, as a pin does with its
  // two Markers, the tests use getComponents and an index.
  template <class T> T& get(std::string_view path) const {
    T* c = at(path).getComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
};

// Runs the whole load in one call. The results are put into `out` because the loader is local and
// ends with this function; moving the scene's unique_ptr out leaves the objects at their
// addresses.
Loaded load(const TempDir& dir, const std::string& file) {
  SceneLoader loader(testRegistry(), dir.path(), file, {});
  loader.runToEnd();
  Loaded out;
  out.problems = loader.problems();
  out.kept = loader.keptObjects();
  out.scene = loader.takeScene();
  // Any problem fails the test but does not stop it, so all problems are printed. The callers'
  // ASSERT_TRUE on the scene is what ends a test that has nothing to look at.
  for (auto& p : out.problems) ADD_FAILURE() << p.text();
  return out;
}

// Thing sets nearly every field, Plain almost none. Together they show that a value arrives where
// it is written and that a default stays where it is not.
TEST(SceneFile, SetsFieldsOfEveryKindAndKeepsDefaultsOfTheRest) {
  TempDir dir;
  writeFile(dir.path(), "scenes/A.scene.json", R"({
    // comments are allowed
    "objects": [
      {"name": "Thing", "tag": "Player", "layer": 5, "active": false,
       "transform": {"position": [1, 2], "rotation": 90, "scale": 2},
       "components": [{"type": "Probe", "enabled": false,
         "count": -3, "speed": 2.5, "precise": 0.125, "flag": true, "mask": 4294967295,
         "label": "hi", "size": [3, 4], "offset": [5, 6, 7], "rect": [1, 2, 3, 4],
         "turn": [0, 0, 90], "tint": "#ff800040", "mood": "frozen",
         "scores": [1, 2, 3], "names": ["a", "b"], "limit": 9, "triple": [0.5, 1.5, 2.5]}]},
      {"name": "Plain", "transform": {"position": [0, 0, -10], "rotation": [10, 20, 30], "scale": [2, 3]},
       "components": [{"type": "Probe", "tint": [0.1, 0.2, 0.3]}, {"type": "Camera", "orthographicSize": 5,
         "backgroundColor": [0, 0, 0, 1], "cullingMask": 3, "depth": -1}]}
    ]})");
  Loaded s = load(dir, "scenes/A.scene.json");
  ASSERT_TRUE(s.scene);
  // The JSON has no name for the scene; "A" comes from the file name without its folder and
  // .scene.json.
  EXPECT_EQ(s.scene->name(), "A");

  GameObject& thing = s.at("Thing");
  EXPECT_EQ(thing.tag(), "Player");
  EXPECT_EQ(thing.layer(), 5);
  EXPECT_FALSE(thing.activeSelf());
  // Two numbers are enough for a position: the missing z becomes 0. For a scale it becomes 1, as
  // checked on Plain below, since a z of 0 would flatten the object.
  EXPECT_EQ(thing.transform().localPosition(), glm::vec3(1, 2, 0));
  // A single number for the rotation is the angle about z, in degrees.
  EXPECT_NEAR(thing.transform().localEulerAngles().z, 90, 1e-3);
  // A single number for the scale applies to all three axes.
  EXPECT_EQ(thing.transform().localScale(), glm::vec3(2));
  auto& p = s.get<Probe>("Thing");
  EXPECT_FALSE(p.enabled());
  EXPECT_EQ(p.count, -3);
  EXPECT_FLOAT_EQ(p.speed, 2.5f);
  EXPECT_DOUBLE_EQ(p.precise, 0.125);
  EXPECT_TRUE(p.flag);
  // 4294967295 is the largest 32-bit unsigned value and does not fit a signed int, so reading it
  // through one would break this.
  EXPECT_EQ(p.mask, 0xffffffffu);
  EXPECT_EQ(p.label, "hi");
  EXPECT_EQ(p.size, glm::vec2(3, 4));
  EXPECT_EQ(p.offset, glm::vec3(5, 6, 7));
  EXPECT_EQ(p.rect, glm::vec4(1, 2, 3, 4));
  // Checks the rotation by its effect, not by its stored numbers: 90 degrees about z carry the x
  // axis onto the y axis, so y comes out close to 1.
  const glm::vec3 up = p.turn * glm::vec3(1, 0, 0);
  EXPECT_NEAR(up.y, 1, 1e-5);
  EXPECT_NEAR(p.tint.r, 1, 1e-6);
  // In "#ff800040" the pairs are red, green, blue and alpha: ff is 255, 80 is 128, 00 is 0 and 40
  // is 64, each divided by 255.
  EXPECT_NEAR(p.tint.g, 128 / 255.0f, 1e-6);
  EXPECT_NEAR(p.tint.b, 0, 1e-6);
  EXPECT_NEAR(p.tint.a, 64 / 255.0f, 1e-6);
  EXPECT_EQ(p.mood, Mood::frozen);
  EXPECT_EQ(p.scores, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p.names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(p.limit, 9);
  EXPECT_EQ(p.triple, (std::array<float, 3>{0.5f, 1.5f, 2.5f}));

  GameObject& plain = s.at("Plain");
  EXPECT_TRUE(plain.activeSelf());
  EXPECT_EQ(plain.tag(), "Untagged");
  EXPECT_EQ(plain.transform().localScale(), glm::vec3(2, 3, 1));
  const glm::vec3 e = plain.transform().localEulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
  auto& d = s.get<Probe>("Plain");
  EXPECT_EQ(d.count, 7);  // untouched fields keep the class's defaults
  EXPECT_EQ(d.label, "default");
  EXPECT_EQ(d.mood, Mood::calm);
  // An unset optional stays empty, which is different from holding 0.
  EXPECT_FALSE(d.limit.has_value());
  EXPECT_TRUE(d.enabled());
  // Three numbers leave the alpha at 1, so a colour written without it is opaque.
  EXPECT_EQ(d.tint, (Color{0.1f, 0.2f, 0.3f, 1.0f}));
  auto& cam = s.get<Camera>("Plain");
  EXPECT_FLOAT_EQ(cam.orthographicSize, 5);
  EXPECT_EQ(cam.backgroundColor, (Color{0, 0, 0, 1}));
  EXPECT_EQ(cam.cullingMask, 3u);
  EXPECT_FLOAT_EQ(cam.depth, -1);
}

// Paths start at the top level of the scene. Wiring refers to itself as well as to others, so a
// reference may point to the very object that is being filled in.
TEST(SceneFile, ResolvesReferencesToObjectsAndComponentsAcrossTheScene) {
  TempDir dir;
  writeFile(dir.path(), "scenes/R.scene.json", R"({"objects": [
    {"name": "Canvas", "children": [
      {"name": "Menu", "children": [{"name": "Play", "components": [{"type": "Marker", "id": 1}, {"type": "Probe"}]}]}]},
    {"name": "Wiring", "components": [{"type": "Probe",
      "target": {"ref": "Canvas/Menu/Play"},
      "weakTarget": {"ref": "Canvas/Menu"},
      "peer": {"ref": "Canvas/Menu/Play"},
      "weakPeer": {"ref": "Canvas/Menu/Play", "component": "Probe"},
      "targets": [{"ref": "Canvas"}, null, {"ref": "Wiring"}],
      "peers": [{"ref": "Wiring"}, {"ref": "Canvas/Menu/Play"}],
      "onClick": {"ref": "Canvas/Menu/Play", "component": "Probe", "method": "LoadLevel", "arg": 12},
      "listeners": [
        {"ref": "Wiring", "component": "Probe", "method": "Hit"},
        {"ref": "Wiring", "component": "Probe", "method": "Say", "arg": "hello"},
        {"ref": "Wiring", "component": "Probe", "method": "Shout", "arg": "hey"}]}]}
  ]})");
  Loaded s = load(dir, "scenes/R.scene.json");
  ASSERT_TRUE(s.scene);
  auto& w = s.get<Probe>("Wiring");
  GameObject& play = s.at("Canvas/Menu/Play");
  auto& playProbe = s.get<Probe>("Canvas/Menu/Play");
  EXPECT_EQ(w.target, &play);
  EXPECT_EQ(w.weakTarget.get(), &s.at("Canvas/Menu"));
  EXPECT_EQ(w.peer, &playProbe);  // the Probe, not the Marker before it
  EXPECT_EQ(w.weakPeer.get(), &playProbe);
  // A null in the list keeps its place as a null pointer; dropping it would shift the entries
  // after it.
  EXPECT_EQ(w.targets, (std::vector<GameObject*>{&s.at("Canvas"), nullptr, &s.at("Wiring")}));
  ASSERT_EQ(w.peers.size(), 2u);
  EXPECT_EQ(w.peers[0].get(), &w);
  EXPECT_EQ(w.peers[1].get(), &playProbe);

  ASSERT_TRUE(w.onClick.valid());
  EXPECT_EQ(w.onClick.methodName(), "LoadLevel");
  w.onClick();
  // The call lands on the target's Probe with the argument stored in the file, 12, and not on
  // Wiring, which only holds the call.
  EXPECT_EQ(playProbe.calls, (std::vector<std::string>{"LoadLevel 12"}));
  for (auto& call : w.listeners) call();
  // Calls run in file order. The list starts with "Hit", so onClick above left no entry on Wiring.
  EXPECT_EQ(w.calls, (std::vector<std::string>{"Hit", "Say hello", "Shout hey"}));
}

// A path in a prefab starts at the instance's root, "." is that root, and a leading "/" starts at
// the scene's top level. An override's path starts where the override is written: in the level for
// PinB, in the scene for Level2.
TEST(SceneFile, PrefabInstancesTakeOverridesAndResolveTheirOwnReferences) {
  TempDir dir;
  // A pin: its probe points at its own tip (relative to the instance) and at the scene's Canvas.
  writeFile(dir.path(), "prefabs/Pin.prefab.json", R"({"name": "Pin", "tag": "Pin",
    "components": [{"type": "Probe", "count": 1, "label": "pin", "target": {"ref": "Tip"},
                    "peer": {"ref": "."}, "weakTarget": {"ref": "/Canvas"}},
                   {"type": "Marker", "id": 1}, {"type": "Marker", "id": 2}],
    "children": [{"name": "Tip", "transform": {"position": [0, 1]},
                  "components": [{"type": "Probe", "label": "tip"}]}]})");
  // A level holding two pins; the second is overridden inside the level.
  writeFile(dir.path(), "prefabs/Level.prefab.json", R"({"name": "Level", "active": false, "children": [
    {"prefab": "prefabs/Pin.prefab.json", "name": "PinA"},
    {"prefab": "prefabs/Pin.prefab.json", "name": "PinB", "transform": {"position": [4, 0]},
     "overrides": {".": {"components": {"Probe": {"count": 2, "target": {"ref": "PinA"}}}},
                   "Tip": {"active": false}}}]})");
  writeFile(dir.path(), "scenes/P.scene.json", R"({"objects": [
    {"name": "Canvas"},
    {"prefab": "prefabs/Level.prefab.json", "name": "Level1", "active": true, "keep": true},
    {"prefab": "prefabs/Level.prefab.json", "name": "Level2",
     "overrides": {"PinA": {"name": "Renamed", "components": {"Marker#2": {"id": 20}}},
                   "PinB/Tip": {"components": {"Probe": {"label": "outer", "peer": {"ref": "Level1/PinA"}}}}},
     "children": [{"name": "Extra", "components": [{"type": "Probe", "target": {"ref": "Level2/Renamed/Tip"}}]}],
     "components": [{"type": "Marker", "id": 99}]}
  ]})");
  Loaded s = load(dir, "scenes/P.scene.json");
  ASSERT_TRUE(s.scene);

  GameObject& l1 = s.at("Level1");
  EXPECT_TRUE(l1.activeSelf());  // instance setting wins over the prefab's
  // Level2 does not set "active", so the prefab's false stands.
  EXPECT_FALSE(s.at("Level2").activeSelf());
  EXPECT_EQ(s.kept, (std::vector<GameObject*>{&l1}));
  auto& a1 = s.get<Probe>("Level1/PinA");
  EXPECT_EQ(s.at("Level1/PinA").tag(), "Pin");
  EXPECT_EQ(a1.count, 1);
  EXPECT_EQ(a1.target, &s.at("Level1/PinA/Tip"));  // its own tip, not another pin's
  EXPECT_EQ(a1.peer, &a1);
  EXPECT_EQ(a1.weakTarget.get(), &s.at("Canvas"));
  auto& b1 = s.get<Probe>("Level1/PinB");
  // The override names only count and target, and the other fields keep the prefab's values: count
  // goes from 1 to 2 while the label stays "pin".
  EXPECT_EQ(b1.count, 2);
  EXPECT_EQ(b1.label, "pin");  // not overridden
  EXPECT_EQ(b1.target, &s.at("Level1/PinA"));  // override in the level, relative to the level
  EXPECT_EQ(s.at("Level1/PinB").transform().localPosition(), glm::vec3(4, 0, 0));
  EXPECT_FALSE(s.at("Level1/PinB/Tip").activeSelf());
  // The override of Tip changes only "active"; its position from the pin's file must survive.
  EXPECT_EQ(s.at("Level1/PinB/Tip").transform().localPosition(), glm::vec3(0, 1, 0));

  // The scene's overrides reach into the nested instance and rename it.
  EXPECT_EQ(s.scene->find("Level2/PinA"), nullptr);
  // "Marker#2" counts from 1 among components of that type, so it is markers[1]. The first Marker
  // keeps its id of 1.
  auto markers = s.at("Level2/Renamed").getComponents<Marker>();
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0]->id, 1);
  EXPECT_EQ(markers[1]->id, 20);
  // The pin's own "Tip" reference still works after the rename, because it is relative to the
  // instance. Extra, written in the scene, has to use the new name instead.
  EXPECT_EQ(s.get<Probe>("Level2/Renamed").target, &s.at("Level2/Renamed/Tip"));
  auto& tip2 = s.get<Probe>("Level2/PinB/Tip");
  EXPECT_EQ(tip2.label, "outer");
  EXPECT_EQ(tip2.peer, &a1);
  EXPECT_EQ(s.get<Probe>("Level2/Extra").target, &s.at("Level2/Renamed/Tip"));
  // The prefab's root has no Marker, so this one was added by the instance's own component list.
  EXPECT_EQ(s.get<Marker>("Level2").id, 99);
  // Level1's pins stay as the prefab made them.
  EXPECT_EQ(s.get<Probe>("Level1/PinB/Tip").label, "tip");
  // Level2 changed its copy to 20; the 2 here shows that overriding one instance does not write
  // into the others.
  EXPECT_EQ(s.at("Level1/PinA").getComponents<Marker>()[1]->id, 2);
}

// An operation runs only if the name is known and the argument has exactly the type it takes. A
// refused call returns false and leaves the component alone.
TEST(ComponentRegistry, CallsOperationsByNameOnlyWithTheArgumentTheyTake) {
  TestGame game;
  ComponentRegistry& registry = testRegistry();
  EXPECT_EQ(&registry.add<Probe>("Probe"), registry.find("Probe"));  // a second add changes nothing
  // Fails on purpose when a field is registered or removed, so this number must follow any change
  // to Probe's fields.
  EXPECT_EQ(registry.find("Probe")->fields().size(), 24u);
  auto& probe = game.create("P").addComponent<Probe>();
  EXPECT_TRUE(registry.invoke(probe, "LoadLevel", 4));
  EXPECT_TRUE(registry.invoke(probe, "Hit"));
  // The text "4" is not converted to a number, although it would read as one.
  EXPECT_FALSE(registry.invoke(probe, "LoadLevel", std::string("4")));
  EXPECT_FALSE(registry.invoke(probe, "Hit", 1));
  EXPECT_FALSE(registry.invoke(probe, "Fly"));
  EXPECT_TRUE(game.log.contains("invoke: 'Probe.LoadLevel' takes an int, not a string"));
  // Two entries after five attempts: none of the three refused calls reached the component.
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"LoadLevel 4", "Hit"}));
  EXPECT_EQ(registry.create("Marker") != nullptr, true);
  EXPECT_EQ(registry.create("Nope"), nullptr);

  // The argument is fixed when binding, so the call itself takes none. Binding checks the argument
  // like invoke does: without one, "Say" gives an invalid call below.
  BoundCall call = BoundCall::bind(registry, probe, "Say", std::string("hi"));
  ASSERT_TRUE(call.valid());
  call();
  EXPECT_EQ(probe.calls.back(), "Say hi");
  EXPECT_FALSE(BoundCall::bind(registry, probe, "Say").valid());
  // The frame that follows lets the destruction finish. After it `probe` refers to nothing and
  // must not be used; only `call` may still be asked.
  game.engine().destroy(probe.gameObject());
  game.frames(1);
  EXPECT_FALSE(call.valid());
  call();  // the target has gone: nothing happens
}

}  // namespace
}  // namespace fp::test
