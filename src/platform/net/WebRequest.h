#pragma once
// A web GET that runs off the main thread and completes on it, between frames, as an operation a
// timed sequence can wait on:
//
//   auto request = net::WebRequest::get(url, net::BodyKind::Text);
//   co_await request;
//   if (!request->error().empty()) ... else parse(request->text());
//
// Safe by default: only addresses net::fetchRefusal accepts, with at most kMaxRedirects
// redirects each under the same rule; certificates verified; connect, total and low-speed time
// limits (Settings); a byte cap enforced while the body arrives (256 KiB of text, 4 MiB of
// image); a status of 400 and above is an error. An image body must be a PNG or a JPEG (told by
// its first bytes) of at most 2048x2048; it is decoded on the worker and becomes a texture on the
// main thread.
//
// Completions are delivered in step 1 of the engine's frame (the request adds the engine's
// delivery on first use), so the network's time is real time whatever the game's clock does.
// When the engine goes, its requests in flight are cancelled.

#include <cstddef>
#include <memory>
#include <string>

namespace fp {

class Texture;

namespace net {

namespace detail {
struct Job;
}

enum class BodyKind { Text, Image };

// The client's limits; tests shorten the times and add their own certificate authority.
struct Settings {
  long connectSeconds = 10;
  long totalSeconds = 30;
  // A transfer slower than this many bytes a second for lowSpeedSeconds is dropped.
  long lowSpeedBytes = 64;
  long lowSpeedSeconds = 10;
  std::size_t maxTextBytes = 256 * 1024;
  std::size_t maxImageBytes = 4 * 1024 * 1024;
  int maxImageSide = 2048;
  // A PEM file of authorities to trust instead of the system's; empty = the system's.
  std::string caFile;

  static const Settings& current();
  static void set(Settings settings);
};

inline constexpr int kMaxRedirects = 3;

class WebRequest {
 public:
  // Starts a GET. A refused address, or no network under --offline, completes with the reason
  // at the next delivery without reaching the network.
  static std::shared_ptr<WebRequest> get(std::string url, BodyKind kind);

  // Main thread: completes every request whose transfer has ended. The engine's frame calls it.
  static void deliverFinished();
  // Ends every request in flight with the error "cancelled".
  static void cancelAll();
  // Requests started and not yet delivered.
  static std::size_t pending();

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  bool isDone() const { return done_; }
  const std::string& url() const { return url_; }
  BodyKind kind() const { return kind_; }
  // The final HTTP status; 0 when no answer came.
  int status() const { return status_; }
  // Empty means success.
  const std::string& error() const { return error_; }
  // The error is this client's refusal of what came (over its size cap, too many or refused
  // redirects, a refused address, a picture it will not decode), not a failure of the network.
  bool refused() const { return refused_; }
  // The body of a text request.
  const std::string& text() const { return text_; }
  // The picture of an image request; null on error (or before a renderer, only its size).
  const std::shared_ptr<const Texture>& texture() const { return texture_; }
  int imageWidth() const { return width_; }
  int imageHeight() const { return height_; }
  int redirects() const { return redirects_; }

  explicit WebRequest(std::string url, BodyKind kind);  // through get()

 private:
  void complete();

  std::string url_;
  BodyKind kind_;
  std::shared_ptr<detail::Job> job_;
  bool done_ = false;
  int status_ = 0;
  int redirects_ = 0;
  std::string error_;
  bool refused_ = false;
  std::string text_;
  std::shared_ptr<const Texture> texture_;
  int width_ = 0, height_ = 0;
};

}  // namespace net
}  // namespace fp
