/*
 * Splits an address with JavaScript's URL class and carries the two parts back to C++ as one
 * newline-joined, heap-allocated string.
 */
#include <emscripten/emscripten.h>

#include <cstdlib>

#include "platform/net/detail/UrlParts.h"

namespace fp::net::detail {
namespace {

// The browser's URL parser, as its fetch will read the address: "scheme\nhost", or null.
EM_JS(char*, fp_split_url, (const char* url), {
  try {
    const u = new URL(UTF8ToString(url));
    const text = u.protocol.slice(0, -1) + String.fromCharCode(10) + u.hostname;
    // lengthBytesUTF8 leaves out the terminating zero, hence the extra byte.
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

}  // namespace

bool splitUrl(const std::string& url, std::string& scheme, std::string& host) {
  char* parts = fp_split_url(url.c_str());
  if (!parts) return false;
  const std::string text(parts);
  // The buffer came from _malloc on the JavaScript side, so it is released here, once its text is
  // copied.
  std::free(parts);
  const size_t nl = text.find('\n');
  scheme = text.substr(0, nl);
  host = nl == std::string::npos ? std::string() : text.substr(nl + 1);
  return true;
}

}  // namespace fp::net::detail
