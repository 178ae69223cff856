#pragma once
// An address's parts as the target's transfer backend reads them (net/curl/ through libcurl's
// parser). Address.cpp reads every address strictly by itself and asks this reading only to
// confirm that the backend sees the same host and port, so that an address is fetched as judged.

#include <string>

namespace fp::net::detail {

struct UrlParts {
  std::string scheme, host, port;  // as written; the caller folds case
  bool userInfo = false;           // a user name or password is given
};

// False when the backend does not read the text as an address (of any scheme).
bool splitUrl(const std::string& url, UrlParts& out);

}  // namespace fp::net::detail
