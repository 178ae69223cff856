#include <emscripten/emscripten.h>

#include <cstdlib>

#include "platform/net/detail/UrlParts.h"

namespace fp::net::detail {
namespace {

// The browser's URL parser, as its fetch will read the address: "scheme\nhost\nport\nuser", or
// null. The port is empty when none is written or it is the scheme's own (the browser drops it).
EM_JS(char*, fp_split_url, (const char* url), {
  try {
    const u = new URL(UTF8ToString(url));
    const nl = String.fromCharCode(10);
    const text = u.protocol.slice(0, -1) + nl + u.hostname + nl + u.port + nl +
                 ((u.username || u.password) ? "1" : "");
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

}  // namespace

bool splitUrl(const std::string& url, UrlParts& out) {
  char* parts = fp_split_url(url.c_str());
  if (!parts) return false;
  const std::string text(parts);
  std::free(parts);
  std::string field[4];
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t nl = text.find('\n', at);
    field[i] = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  out.scheme = field[0];
  out.host = field[1];
  out.port = field[2];
  out.userInfo = !field[3].empty();
  return true;
}

}  // namespace fp::net::detail
