#include "platform/data/JsonReader.h"

#include <iterator>
#include <unordered_set>
#include <utility>
#include <vector>

namespace fp {
namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says where.
std::string parseMessage(const std::string& what) {
  const size_t close = what.find("] ");
  return close == std::string::npos ? what : what.substr(close + 2);
}

// A problem the parser itself does not see, thrown from the builder with the place it was found.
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
std::string placeOf(std::string_view text, const char* cursor) {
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

// Builds the document from the parser's events. Each value is appended to the list or object
// that holds it, so a list or object of n entries costs n appends (the library's own builders
// look a key up in the ordered object, or scan the parent after each child: n^2 for long ones).
class Builder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  Builder(Json& root, std::string_view text, const char* const* cursor, int maxNesting)
      : root_(root), text_(text), cursor_(cursor), maxNesting_(maxNesting) {}

  bool null() { return add(Json(nullptr)) != nullptr; }
  bool boolean(bool v) { return add(Json(v)) != nullptr; }
  bool number_integer(number_integer_t v) { return add(Json(v)) != nullptr; }
  bool number_unsigned(number_unsigned_t v) { return add(Json(v)) != nullptr; }
  bool number_float(number_float_t v, const string_t&) { return add(Json(v)) != nullptr; }
  bool string(string_t& v) { return add(Json(std::move(v))) != nullptr; }
  bool binary(binary_t& v) { return add(Json::binary(std::move(v))) != nullptr; }

  bool start_object(std::size_t) { return open(Json::object()); }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(string_t& k) {
    if (!keys_.back().insert(k).second)
      throw StructureError{"key \"" + k + "\" written twice in one object at " + placeOf(text_, *cursor_)};
    key_ = std::move(k);
    return true;
  }

  template <class Exception> bool parse_error(std::size_t, const std::string&, const Exception& e) { throw e; }

 private:
  using Members = std::vector<std::pair<const std::string, Json>>;  // what an ordered object is made of

  Json* add(Json value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& top = *stack_.back();
    if (top.is_array()) {
      auto& items = top.get_ref<Json::array_t&>();
      items.push_back(std::move(value));
      return &items.back();
    }
    // The key is new (key() saw to it), so it is appended without a lookup.
    Members& members = top.get_ref<Json::object_t&>();
    members.emplace_back(std::move(key_), std::move(value));
    return &members.back().second;
  }

  bool open(Json container) {
    if (static_cast<int>(stack_.size()) >= maxNesting_)
      throw StructureError{"lists and objects nested deeper than " + std::to_string(maxNesting_) + " levels at " +
                           placeOf(text_, *cursor_)};
    const bool object = container.is_object();
    stack_.push_back(add(std::move(container)));
    if (object) keys_.emplace_back();
    return true;
  }

  bool close() {
    if (stack_.back()->is_object()) keys_.pop_back();
    stack_.pop_back();
    return true;
  }

  Json& root_;
  std::string_view text_;
  const char* const* cursor_;
  int maxNesting_;
  std::vector<Json*> stack_;
  std::vector<std::unordered_set<std::string>> keys_;
  std::string key_;
};

}  // namespace

std::optional<Json> readJson(std::string_view text, std::string& error, const JsonReadOptions& options) {
  const char* cursor = text.data();
  Json root;
  try {
    const CountingIterator begin(text.data(), text.data(), options.consumed, &cursor),
        end(text.data() + text.size(), text.data(), options.consumed, &cursor);
    Builder builder(root, text, &cursor, options.maxNesting);
    Json::sax_parse(begin, end, &builder, nlohmann::detail::input_format_t::json, /*strict=*/true, options.comments);
  } catch (const StructureError& e) {
    error = e.what;
  } catch (const Json::exception& e) {
    // Syntax errors, and numbers beyond double range ("1e400"), which are out_of_range errors.
    error = parseMessage(e.what());
    if (error.find("line ") == std::string::npos) error += " at " + placeOf(text, cursor);
  }
  if (options.consumed) options.consumed->store(text.size(), std::memory_order_relaxed);
  if (!error.empty()) return std::nullopt;
  return root;
}

}  // namespace fp
