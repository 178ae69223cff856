#include "platform/data/SceneCheck.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/scene/Scene.h"

namespace fp {
namespace {

bool endsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

int runSceneCheck(const std::filesystem::path& assetsDir, std::ostream& out) {
  registerCoreComponents(ComponentRegistry::global());
  return runSceneCheck(assetsDir, out, ComponentRegistry::global());
}

int runSceneCheck(const std::filesystem::path& assetsDir, std::ostream& out, const ComponentRegistry& registry) {
  std::error_code ec;
  if (!std::filesystem::is_directory(assetsDir, ec)) {
    out << assetsDir.string() << ": no such folder\n";
    return 1;
  }
  std::vector<std::string> files;
  for (auto it = std::filesystem::recursive_directory_iterator(assetsDir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string rel = std::filesystem::relative(it->path(), assetsDir).generic_string();
    if (endsWith(rel, ".scene.json") || endsWith(rel, ".prefab.json")) files.push_back(rel);
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    out << assetsDir.string() << ": no scene or prefab files\n";
    return 1;
  }
  size_t problems = 0, badFiles = 0;
  for (const std::string& file : files) {
    SceneLoader::Options options;
    options.kind = endsWith(file, ".prefab.json") ? SceneLoader::Kind::Prefab : SceneLoader::Kind::Scene;
    options.stopAtFirstProblem = false;
    SceneLoader loader(registry, assetsDir, file, options);
    loader.runToEnd();
    std::vector<LoadProblem> found = loader.problems();
    if (std::unique_ptr<Scene> scene = loader.takeScene()) registry.checkScene(*scene, file, found);
    for (const LoadProblem& p : found) out << p.text() << "\n";
    problems += found.size();
    badFiles += found.empty() ? 0 : 1;
  }
  out << "checked " << files.size() << " files: ";
  if (problems == 0)
    out << "no problems\n";
  else
    out << problems << (problems == 1 ? " problem" : " problems") << " in " << badFiles << (badFiles == 1 ? " file\n" : " files\n");
  return problems == 0 ? 0 : 1;
}

}  // namespace fp
