/*
 * Answers HTTP or HTTPS requests on loopback and counts them by path. The constructor binds,
 * starts the listening thread and waits until it runs; a test then adds routes, each a handler
 * that counts its hit before it answers. Handlers run on server threads while the test reads
 * hits(), so the counts sit behind a mutex. A shared stop flag ends the handlers that hold a
 * connection open, which lets the destructor join.
 */
#include "LocalServer.h"

#include <httplib.h>
#include <stb_image_write.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace fp::test {

struct LocalServer::Hits {
  mutable std::mutex mutex;
  std::map<std::string, int> byPath;
};

std::filesystem::path LocalServer::caFile() { return std::filesystem::path(FP_TEST_CERTS) / "ca.pem"; }

LocalServer::LocalServer(Tls tls)
    : tls_(tls != Tls::None), stopping_(std::make_shared<std::atomic<bool>>(false)), hits_(std::make_unique<Hits>()) {
  const std::filesystem::path dir = FP_TEST_CERTS;
  if (tls == Tls::Trusted)
    server_ = std::make_unique<httplib::SSLServer>((dir / "server.pem").c_str(), (dir / "server.key").c_str());
  else if (tls == Tls::SelfSigned)
    server_ = std::make_unique<httplib::SSLServer>((dir / "selfsigned.pem").c_str(), (dir / "selfsigned.key").c_str());
  else
    server_ = std::make_unique<httplib::Server>();
  // An SSL server whose certificate or key does not load is not valid. This throw and the next
  // come before the thread starts, so nothing is left to join.
  if (!server_->is_valid()) throw std::runtime_error("test server could not start (certificates?)");
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("test server could not bind");
  // listen_after_bind blocks, hence the thread. The wait matters because stop() acts only on a
  // running server: a destructor that came sooner could wait in join for ever.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The flag goes up before the join because a silent handler loops until it sees it, and the
// listening thread does not return while its handlers are still busy.
LocalServer::~LocalServer() {
  *stopping_ = true;
  server_->stop();
  thread_.join();
}

int LocalServer::closedPort() {
  // Bound and closed again without listening: connections to it are refused.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port asked for is 0 and the system picks a free one, which getsockname reads
  // back. If either call fails, the result is 0.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

std::string LocalServer::url(const std::string& path) const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalServer::count(const std::string& path) {
  std::lock_guard<std::mutex> lock(hits_->mutex);
  ++hits_->byPath[path];
}

int LocalServer::hits(const std::string& path) const {
  std::lock_guard<std::mutex> lock(hits_->mutex);
  // find adds no entry for a path that was never requested; such a path counts as 0.
  auto it = hits_->byPath.find(path);
  return it == hits_->byPath.end() ? 0 : it->second;
}

void LocalServer::text(const std::string& path, std::string body, std::string type) { bytes(path, std::move(body), std::move(type)); }

void LocalServer::bytes(const std::string& path, std::string body, std::string type) {
  // The handler outlives this call and may run many times, so it holds its own copies and does not
  // move the body out.
  server_->Get(path, [this, path, body, type](const httplib::Request&, httplib::Response& res) {
    count(path);
    res.set_content(body, type);
  });
}

void LocalServer::status(const std::string& path, int code) {
  server_->Get(path, [this, path, code](const httplib::Request&, httplib::Response& res) {
    count(path);
    res.status = code;
    res.set_content("no", "text/plain");
  });
}

void LocalServer::redirect(const std::string& path, std::string to) {
  server_->Get(path, [this, path, to](const httplib::Request&, httplib::Response& res) {
    count(path);
    res.set_redirect(to);
  });
}

void LocalServer::silent(const std::string& path) {
  auto stop = stopping_;
  server_->Get(path, [this, path, stop](const httplib::Request&, httplib::Response&) {
    count(path);
    while (!*stop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
}

void LocalServer::drip(const std::string& path) {
  auto stop = stopping_;
  server_->Get(path, [this, path, stop](const httplib::Request&, httplib::Response& res) {
    count(path);
    res.set_chunked_content_provider("application/xml", [stop](size_t, httplib::DataSink& sink) {
      // A hundred sleeps of 10 ms make up the second between bytes, yet a stop is noticed within
      // about 10 ms. Returning false breaks off the response, which has no regular end because
      // done() is not called.
      for (int i = 0; i < 100 && !*stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (*stop) return false;
      return sink.write("<", 1);
    });
  });
}

void LocalServer::unsized(const std::string& path, size_t size) {
  server_->Get(path, [this, path, size](const httplib::Request&, httplib::Response& res) {
    count(path);
    // The provider is called again for each chunk, so the byte count lives outside it, one per
    // request. A size of 40000 goes out as 16384, 16384 and 7232 bytes, then done() ends the body;
    // a size of 0 ends at once.
    auto sent = std::make_shared<size_t>(0);
    res.set_chunked_content_provider("application/octet-stream", [size, sent](size_t, httplib::DataSink& sink) {
      if (*sent >= size) {
        sink.done();
        return true;
      }
      const std::string chunk(std::min<size_t>(16 * 1024, size - *sent), 'x');
      *sent += chunk.size();
      return sink.write(chunk.data(), chunk.size());
    });
  });
}

// colour is read as red, green, blue, alpha from the top byte down: 0xff3c9bff gives 255, 60, 155,
// 255.
std::string pngOf(int width, int height, unsigned colour) {
  std::vector<unsigned char> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<unsigned char>(colour >> 24);
    px[i + 1] = static_cast<unsigned char>(colour >> 16);
    px[i + 2] = static_cast<unsigned char>(colour >> 8);
    px[i + 3] = static_cast<unsigned char>(colour);
  }
  std::string out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), static_cast<size_t>(size)); },
      &out, width, height, 4, px.data(), width * 4);
  return out;
}

}  // namespace fp::test
