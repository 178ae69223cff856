#include "platform/data/SceneDocuments.h"

#include <fstream>
#include <sstream>

namespace fp {
namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says where.
std::string parseMessage(const std::string& what) {
  const size_t close = what.find("] ");
  return close == std::string::npos ? what : what.substr(close + 2);
}

// Walks the text for the parser and publishes how far it has got every 64 KiB.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* at, const char* start, std::atomic<size_t>* consumed)
      : at_(at), start_(start), consumed_(consumed) {}
  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    ++at_;
    if (consumed_ && ((at_ - start_) & 0xffff) == 0) consumed_->store(size_t(at_ - start_), std::memory_order_relaxed);
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator old = *this;
    ++*this;
    return old;
  }
  bool operator==(const CountingIterator& o) const { return at_ == o.at_; }

 private:
  const char* at_;
  const char* start_;
  std::atomic<size_t>* consumed_;
};

}  // namespace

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
  if (!in) {
    doc.error = "cannot read the file";
    return doc;
  }
  const std::string s = text.str();
  doc.bytes = s.size();
  try {
    const CountingIterator begin(s.data(), s.data(), consumed), end(s.data() + s.size(), s.data(), consumed);
    doc.json = std::make_unique<Json>(Json::parse(begin, end, nullptr, true, /*ignore_comments=*/true));
  } catch (const Json::parse_error& e) {
    doc.error = parseMessage(e.what());
  }
  if (consumed) consumed->store(doc.bytes, std::memory_order_relaxed);
  return doc;
}

const SceneDocuments::Document& SceneDocuments::load(const std::string& file) {
  if (auto it = docs_.find(file); it != docs_.end()) return it->second;
  return store(read(assetsDir_, file));
}

const SceneDocuments::Document& SceneDocuments::store(Document doc) {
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
