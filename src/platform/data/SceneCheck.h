#pragma once
// The scene checker: loads every scene (*.scene.json) and prefab (*.prefab.json) under the assets
// folder, without running anything, and writes one line per problem with its file, object path
// and field, then a summary line. Returns 0 when every file is sound, 1 otherwise.
// `frostpin --check-scenes` runs it after every library has registered its components.

#include <filesystem>
#include <ostream>

namespace fp {

class ComponentRegistry;

// Through the global registry (with the core components registered).
int runSceneCheck(const std::filesystem::path& assetsDir, std::ostream& out);
int runSceneCheck(const std::filesystem::path& assetsDir, std::ostream& out, const ComponentRegistry& registry);

}  // namespace fp
