#pragma once
// Web requests in a test engine: short time limits, the test authority trusted, and a wait in
// real time that runs frames while the request is in flight.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "LocalServer.h"
#include "TestGame.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebRequest.h"

namespace fp::test {

class NetTest : public ::testing::Test {
 protected:
  // Short limits, so that the never-answering server costs a second or two.
  static net::Settings shortLimits() {
    net::Settings s;
    s.connectSeconds = 2;
    s.totalSeconds = 2;
    s.lowSpeedBytes = 64;
    s.lowSpeedSeconds = 1;
    s.caFile = LocalServer::caFile().string();
    return s;
  }
  NetTest() {
    saved_ = net::Settings::current();
    net::Settings::set(shortLimits());
    net::Reachability::force(true);
  }
  ~NetTest() override {
    net::Settings::set(saved_);
    net::Reachability::force(std::nullopt);
  }

  // Runs frames (with a millisecond's rest each) until the request is done or `seconds` of real
  // time have passed; true when done.
  bool await(const std::shared_ptr<net::WebRequest>& r, double seconds = 6.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!r->isDone() && std::chrono::steady_clock::now() < end) {
      game.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return r->isDone();
  }
  std::shared_ptr<net::WebRequest> fetch(const std::string& url, net::BodyKind kind = net::BodyKind::Text) {
    auto r = net::WebRequest::get(url, kind);
    EXPECT_TRUE(await(r)) << url;
    return r;
  }

  TestGame game;

 private:
  net::Settings saved_;
};

}  // namespace fp::test
