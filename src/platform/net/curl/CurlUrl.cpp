#include <curl/curl.h>

#include <memory>

#include "platform/net/detail/UrlParts.h"

namespace fp::net::detail {

bool splitUrl(const std::string& url, std::string& scheme, std::string& host) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  auto part = [&](CURLUPart which) {
    char* v = nullptr;
    std::string out;
    if (curl_url_get(u.get(), which, &v, 0) == CURLUE_OK && v) out = v;
    curl_free(v);
    return out;
  };
  scheme = part(CURLUPART_SCHEME);
  host = part(CURLUPART_HOST);
  return true;
}

}  // namespace fp::net::detail
