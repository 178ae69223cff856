#pragma once
// The one strict reader of JSON text for files from outside the program (scene and prefab files,
// recordings). Beyond the syntax it refuses a key written twice in one object (the parser would
// keep the last in silence) and nesting deeper than a limit, and its time grows with the size of
// the text, whatever the shape of the document.

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/Json.h"

namespace fp {

struct JsonReadOptions {
  bool comments = false;  // allow // and /* */ comments
  int maxNesting = 200;   // lists and objects inside one another
  // Follows the bytes read so far, published every 64 KiB and at the end (optional).
  std::atomic<size_t>* consumed = nullptr;
};

// The document in `text`; nothing, with the reason and the line and column in `error`, when the
// text is not JSON or breaks one of the rules above.
std::optional<Json> readJson(std::string_view text, std::string& error, const JsonReadOptions& options = {});

}  // namespace fp
