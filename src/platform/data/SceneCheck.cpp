/*
 * Finds the scene and prefab files under an assets folder, loads them one after another with a
 * loader of their own, and prints the problems the loaders collected. The shorter overload
 * registers the core components in the global registry first, then hands over to the longer one. A
 * walk error counts as a problem too, so the result is 0 only when files were found and nothing
 * was reported.
 */
#include "platform/data/SceneCheck.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"

namespace fp {
namespace {

// The length test comes first because the subtraction would wrap for a string shorter than the
// suffix.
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
  size_t problems = 0, badFiles = 0;
  // Linked folders are followed as the game's own loads follow them; a folder reached a second
  // time (two links to it, or a link back up) is walked once.
  namespace fs = std::filesystem;
  // Resolved paths make two routes to one folder compare equal; the root is in the set from the
  // start, so a link back to it is not entered.
  std::set<fs::path> walked{fs::weakly_canonical(assetsDir, ec)};
  auto it = fs::recursive_directory_iterator(assetsDir, fs::directory_options::follow_directory_symlink, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Kept apart from `ec`, so an entry that cannot be examined is skipped without ending the
    // walk.
    std::error_code entry;
    if (it->is_directory(entry)) {
      if (!walked.insert(fs::weakly_canonical(it->path(), entry)).second) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(entry)) continue;
    // The path as it lies under the assets folder, through its links.
    const std::string rel = it->path().lexically_relative(assetsDir).generic_string();
    if (endsWith(rel, ".scene.json") || endsWith(rel, ".prefab.json")) files.push_back(rel);
  }
  if (ec) {
    const fs::path where = it != fs::recursive_directory_iterator() ? it->path() : assetsDir;
    out << where.lexically_relative(assetsDir).generic_string() << ": cannot be read (" << ec.message() << ")\n";
    ++problems;
    ++badFiles;
  }
  // Directory order is unspecified; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    out << assetsDir.string() << ": no scene or prefab files\n";
    return 1;
  }
  for (const std::string& file : files) {
    SceneLoader::Options options;
    options.kind = endsWith(file, ".prefab.json") ? SceneLoader::Kind::Prefab : SceneLoader::Kind::Scene;
    // One run then lists the problems of a file together instead of one per run.
    options.stopAtFirstProblem = false;
    SceneLoader loader(registry, assetsDir, file, options);
    loader.runToEnd();
    for (const LoadProblem& p : loader.problems()) out << p.text() << "\n";
    problems += loader.problems().size();
    badFiles += loader.failed() ? 1 : 0;
  }
  out << "checked " << files.size() << " files: ";
  if (problems == 0)
    out << "no problems\n";
  else
    out << problems << (problems == 1 ? " problem" : " problems") << " in " << badFiles << (badFiles == 1 ? " file\n" : " files\n");
  return problems == 0 ? 0 : 1;
}

}  // namespace fp
