#include "platform/data/SceneDocuments.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace fp {
namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says where.
std::string parseMessage(const std::string& what) {
  const size_t close = what.find("] ");
  return close == std::string::npos ? what : what.substr(close + 2);
}

// Deeper nesting than any scene needs; it keeps every walk over a document's tree shallow.
constexpr int kMaxNesting = 200;

// A problem the parser itself does not see, thrown from its callback with the place it was found.
struct StructureError {
  std::string what;
};

// Walks the text for the parser, keeps where it is (for messages of our own) and publishes how far
// it has got every 64 KiB.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* at, const char* start, std::atomic<size_t>* consumed, const char** cursor)
      : at_(at), start_(start), consumed_(consumed), cursor_(cursor) {}
  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    ++at_;
    *cursor_ = at_;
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
  const char** cursor_;
};

// `cursor` is where the parser will read next; the place named is the character it read last.
std::string placeOf(const std::string& text, const char* cursor) {
  const char* at = cursor > text.data() ? cursor - 1 : cursor;
  size_t line = 1, column = 1;
  for (const char* c = text.data(); c < at && c < text.data() + text.size(); ++c) {
    if (*c == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Refuses what the parser would let through: a key written twice in one object (the last would
// silently win) and nesting deeper than kMaxNesting.
class StructureCheck {
 public:
  StructureCheck(const std::string& text, const char* const* cursor) : text_(text), cursor_(cursor) {}

  bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        keys_.emplace_back();
        [[fallthrough]];
      case Json::parse_event_t::array_start:
        if (depth >= kMaxNesting)
          throw StructureError{"lists and objects nested deeper than " + std::to_string(kMaxNesting) +
                               " levels at " + placeOf(text_, *cursor_)};
        break;
      case Json::parse_event_t::object_end:
        keys_.pop_back();
        break;
      case Json::parse_event_t::key:
        if (!keys_.back().insert(parsed.get<std::string>()).second)
          throw StructureError{"key \"" + parsed.get<std::string>() + "\" written twice in one object at " +
                               placeOf(text_, *cursor_)};
        break;
      default:
        break;
    }
    return true;
  }

 private:
  const std::string& text_;
  const char* const* cursor_;
  std::vector<std::set<std::string, std::less<>>> keys_;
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
  const char* cursor = s.data();
  try {
    const CountingIterator begin(s.data(), s.data(), consumed, &cursor),
        end(s.data() + s.size(), s.data(), consumed, &cursor);
    StructureCheck check(s, &cursor);
    doc.json = std::make_unique<Json>(Json::parse(begin, end, std::ref(check), true, /*ignore_comments=*/true));
  } catch (const StructureError& e) {
    doc.error = e.what;
  } catch (const Json::exception& e) {
    // Syntax errors, and numbers beyond double range ("1e400"), which are out_of_range errors.
    doc.error = parseMessage(e.what());
    if (doc.error.find("line ") == std::string::npos) doc.error += " at " + placeOf(s, cursor);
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
