#pragma once
// The parsed files of one load: the scene or prefab being loaded and every prefab it uses, each
// read and parsed once. Files are named relative to the assets folder ("prefabs/Pin.prefab.json");
// JSON with // and /* */ comments.

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/data/Json.h"

namespace fp {

class SceneDocuments {
 public:
  struct Document {
    std::string file;
    std::unique_ptr<Json> json;  // null when the file could not be read or parsed
    std::string error;           // why, with the line and column of a syntax error
    size_t bytes = 0;
  };

  explicit SceneDocuments(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

  // Reads and parses `file` unless it has been; the document lives as long as this object.
  const Document& load(const std::string& file);
  // Keeps a document parsed elsewhere (on a worker thread) under its file name.
  const Document& store(Document doc);
  // Reads and parses without touching any document list: safe on a worker thread. `consumed`
  // (optional) follows the bytes parsed so far.
  static Document read(const std::filesystem::path& assetsDir, const std::string& file,
                       std::atomic<size_t>* consumed = nullptr);
  const Document* find(const std::string& file) const;
  // The size on disk (0 when absent), for progress before a file is parsed.
  size_t sizeOf(const std::string& file) const;
  const std::filesystem::path& assetsDir() const { return assetsDir_; }

 private:
  std::filesystem::path assetsDir_;
  std::map<std::string, Document, std::less<>> docs_;
};

}  // namespace fp
