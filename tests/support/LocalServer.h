#pragma once
// A real HTTP or HTTPS server on 127.0.0.1 in the test process (cpp-httplib), on a free port,
// with the misbehaving answers the web client must survive. Handlers run on the server's own
// threads; the ones that hold a connection open end when the server stops.
//
//   LocalServer server;                       // http
//   LocalServer tls(LocalServer::Tls::Trusted);  // https, signed by the test authority
//   server.text("/a.xml", "<GameData/>");
//   server.url("/a.xml")  ->  "http://127.0.0.1:<port>/a.xml"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace fp::test {

class LocalServer {
 public:
  // Trusted: signed by the test authority (caFile()); SelfSigned: vouched for by nobody.
  enum class Tls { None, Trusted, SelfSigned };

  explicit LocalServer(Tls tls = Tls::None);
  ~LocalServer();

  std::string url(const std::string& path) const;
  int port() const { return port_; }
  // The authority that signed the Trusted certificate.
  static std::filesystem::path caFile();
  // A loopback port on which nothing listens.
  static int closedPort();

  // Routes. Bodies are served with their length unless said otherwise.
  void text(const std::string& path, std::string body, std::string type = "application/xml");
  void bytes(const std::string& path, std::string body, std::string type);
  void status(const std::string& path, int code);
  void redirect(const std::string& path, std::string to);
  // Accepts the request and never answers until the server stops.
  void silent(const std::string& path);
  // One byte a second, without a length.
  void drip(const std::string& path);
  // `size` bytes of 'x' in chunks, without a length.
  void unsized(const std::string& path, size_t size);
  // Requests seen for `path` so far.
  int hits(const std::string& path) const;

 private:
  void count(const std::string& path);
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  bool tls_ = false;
  std::shared_ptr<std::atomic<bool>> stopping_;
  struct Hits;
  std::unique_ptr<Hits> hits_;
};

// A small RGBA picture encoded as PNG, of one colour.
std::string pngOf(int width, int height, unsigned colour = 0xff3c9bffu);

}  // namespace fp::test
