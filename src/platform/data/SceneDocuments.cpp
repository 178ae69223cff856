/*
 * Reads JSON files from the assets folder and keeps the parsed results by file name. read() does
 * the work without shared state; load() and store() put its result in the map, where a failed read
 * is kept too and is not tried again by load().
 */
#include "platform/data/SceneDocuments.h"

#include <fstream>
#include <sstream>

#include "platform/data/JsonReader.h"

namespace fp {

SceneDocuments::Document SceneDocuments::read(const std::filesystem::path& assetsDir, const std::string& file,
                                              std::atomic<size_t>* consumed) {
  Document doc;
  doc.file = file;
  const std::filesystem::path path = assetsDir / file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    doc.error = "file not found";
    return doc;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets the fail bit on `text`, not on `in`, so it gets past this test and is
  // refused by the parser.
  if (!in) {
    doc.error = "cannot read the file";
    return doc;
  }
  const std::string s = text.str();
  doc.bytes = s.size();
  JsonReadOptions options;
  options.comments = true;
  options.consumed = consumed;
  if (auto json = readJson(s, doc.error, options)) doc.json = std::make_unique<Json>(std::move(*json));
  return doc;
}

const SceneDocuments::Document& SceneDocuments::load(const std::string& file) {
  if (auto it = docs_.find(file); it != docs_.end()) return it->second;
  return store(read(assetsDir_, file));
}

const SceneDocuments::Document& SceneDocuments::store(Document doc) {
  // Copied first, because `doc` is moved from in the same call that needs the key.
  const std::string file = doc.file;
  return docs_.insert_or_assign(file, std::move(doc)).first->second;
}

const SceneDocuments::Document* SceneDocuments::find(const std::string& file) const {
  auto it = docs_.find(file);
  return it == docs_.end() ? nullptr : &it->second;
}

size_t SceneDocuments::sizeOf(const std::string& file) const {
  std::error_code ec;
  const auto n = std::filesystem::file_size(assetsDir_ / file, ec);
  return ec ? 0 : static_cast<size_t>(n);
}

}  // namespace fp
