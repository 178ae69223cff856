// The scene checker over the shipped assets and over a folder with a broken scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestComponents.h"
#include "TestGame.h"
#include "platform/data/SceneCheck.h"

namespace fp::test {
namespace {

// The shipped scenes use the game's components, which only the executable registers: their
// check runs through `frostpin --check-scenes` in tests/app.

TEST(SceneCheck, ReportsEveryProblemWithItsPlace) {
  std::ostringstream out;
  EXPECT_EQ(runSceneCheck(std::string(FP_FIXTURES_DIR) + "/scenes/dangling", out, testRegistry()), 1);
  const std::string text = out.str();
  EXPECT_NE(text.find("scenes/Broken.scene.json: object 'Canvas/Menu/Play', component 'Probe', field 'target': "
                      "no object at 'Canvas/Menu/Pley'\n"),
            std::string::npos)
      << text;
  // The checker goes on after the first problem, and checks prefabs on their own.
  EXPECT_NE(text.find("scenes/Broken.scene.json: object 'Canvas', component 'Probe', field 'peers[0]': "
                      "object 'Canvas/Menu' has no Probe component\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("prefabs/Button.prefab.json: object 'Button', component 'Probe', field 'target': "
                      "no object at 'Label' inside this prefab instance\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("checked 2 files: "), std::string::npos) << text;
}

TEST(SceneCheck, FailsOnAMissingOrEmptyFolder) {
  TempDir dir;
  std::ostringstream out;
  EXPECT_EQ(runSceneCheck(dir.path(), out), 1);
  EXPECT_EQ(runSceneCheck(dir.path() / "absent", out), 1);
  EXPECT_NE(out.str().find("no scene or prefab files"), std::string::npos);
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

// A folder of prefabs kept elsewhere and linked in was skipped: the checker said "no problems"
// over a broken file the game then failed to load. Links are followed; a link back up is walked
// once, not forever.
TEST(SceneCheck, FollowsLinkedFoldersOnce) {
  TempDir assets, shared;
  std::filesystem::create_directories(assets.path() / "scenes");
  std::filesystem::create_directories(shared.path() / "pins");
  std::ofstream(assets.path() / "scenes/Menu.scene.json") << R"({"objects": [{"name": "A"}]})";
  std::ofstream(shared.path() / "pins/Pin.prefab.json") << R"({"name": "Pin", "components": [{"type": "Nope"}]})";
  std::filesystem::create_directory_symlink(shared.path() / "pins", assets.path() / "prefabs");
  std::filesystem::create_directory_symlink(assets.path(), assets.path() / "scenes/loop");
  std::ostringstream out;
  EXPECT_EQ(runSceneCheck(assets.path(), out, testRegistry()), 1);
  const std::string text = out.str();
  EXPECT_NE(text.find("prefabs/Pin.prefab.json: object 'Pin', component 'Nope': unknown component type 'Nope'\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("checked 2 files: 1 problem in 1 file"), std::string::npos) << text;
}

}  // namespace
}  // namespace fp::test
