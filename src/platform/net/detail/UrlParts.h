#pragma once
// An address's scheme and host as the target's transfer backend reads them (net/curl/ through
// libcurl's parser, so that an address is judged as it will be fetched).

#include <string>

namespace fp::net::detail {

// False when the text is not an address; the parts are as written (the caller folds case).
bool splitUrl(const std::string& url, std::string& scheme, std::string& host);

}  // namespace fp::net::detail
