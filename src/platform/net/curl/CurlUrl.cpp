/*
 * Splits an address with libcurl's own parser, so the caller can compare that reading with its
 * own.
 */
#include <curl/curl.h>

#include <memory>

#include "platform/net/detail/UrlParts.h"

namespace fp::net::detail {

bool splitUrl(const std::string& url, UrlParts& out) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return false;
  auto part = [&](CURLUPart which) {
    char* v = nullptr;
    std::string got;
    // A missing part gives an error and stays empty; with flags 0 an https address without a port
    // yields "", not "443".
    if (curl_url_get(u.get(), which, &v, 0) == CURLUE_OK && v) got = v;
    curl_free(v);
    return got;
  };
  out.scheme = part(CURLUPART_SCHEME);
  out.host = part(CURLUPART_HOST);
  out.port = part(CURLUPART_PORT);
  out.userInfo = !part(CURLUPART_USER).empty() || !part(CURLUPART_PASSWORD).empty();
  return true;
}

}  // namespace fp::net::detail
