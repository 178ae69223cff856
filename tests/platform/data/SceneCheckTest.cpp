// The scene checker over the shipped assets and over a folder with a broken scene.

#include <gtest/gtest.h>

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
