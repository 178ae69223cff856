/*
 * Runs web requests against a LocalServer and checks bodies, images, errors, redirects,
 * certificates, offline mode and cancellation. NetTest supplies the game, the short time limits
 * and the test authority; its await() and fetch() keep running frames until a request is done. A
 * test sets up the server's answer before it starts the request, then reads error(), which is
 * empty on success, along with the text or texture.
 */
#include <chrono>

#include "NetFixture.h"
#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

namespace fp::test {
namespace {

using net::BodyKind;
using net::WebRequest;

TEST_F(NetTest, TextBodyArrivesOnTheMainThreadBetweenFrames) {
  LocalServer server;
  server.text("/a.xml", "<GameData/>");
  auto r = WebRequest::get(server.url("/a.xml"), BodyKind::Text);
  EXPECT_FALSE(r->isDone());  // never completes inside get()
  ASSERT_TRUE(await(r));
  EXPECT_EQ(r->error(), "");
  EXPECT_EQ(r->status(), 200);
  EXPECT_EQ(r->text(), "<GameData/>");
}

// A sequence waits on the request as on any operation and resumes once it is done.
class Fetcher : public Component {
 public:
  std::string url;
  std::string got;
  bool resumed = false;
  void onFirstFrame() override { startSequence(Fetch()); }
  Sequence Fetch() {
    auto r = WebRequest::get(url, BodyKind::Text);
    // Suspends the sequence while frames go on. The local shared_ptr lives in the coroutine's
    // frame and keeps the request alive during the wait.
    co_await r;
    // A failure is stored as text too, so the comparison in the test shows the reason.
    got = r->error().empty() ? r->text() : "error: " + r->error();
    resumed = true;
  }
};

TEST_F(NetTest, SequenceAwaitsARequest) {
  LocalServer server;
  server.text("/t", "hello");
  auto& f = game.create("Fetcher").addComponent<Fetcher>();
  // The url is read in onFirstFrame(), so setting it after addComponent() but before the first
  // frame is early enough.
  f.url = server.url("/t");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Waits for resumed, since the request itself is local to the sequence and cannot be passed to
  // await(). The deadline keeps a sequence that never resumes from hanging the test.
  while (!f.resumed && std::chrono::steady_clock::now() < end) {
    game.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(f.got, "hello");
}

TEST_F(NetTest, ImageBecomesATextureOfItsSize) {
  LocalServer server;
  server.bytes("/a.png", pngOf(24, 10), "image/png");
  auto r = fetch(server.url("/a.png"), BodyKind::Image);
  ASSERT_EQ(r->error(), "");
  EXPECT_EQ(r->imageWidth(), 24);
  EXPECT_EQ(r->imageHeight(), 10);
  ASSERT_TRUE(r->texture());
}

// One way a request can fail. The name also becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct FaultCase {
  const char* name;
  // Sets the server up and returns the address to fetch.
  std::function<std::string(LocalServer&)> serve;
  BodyKind kind;
  // Matched as a substring, so "onnect" accepts both "Connect" and "connect".
  const char* errorPart;  // a piece of the error text
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FaultTest : public NetTest, public ::testing::WithParamInterface<FaultCase> {};

// Each of these ends with an error within the time limits; none succeeds, none stalls.
TEST_P(FaultTest, EndsWithAnError) {
  const FaultCase& c = GetParam();
  LocalServer server;
  const std::string url = c.serve(server);
  const auto start = std::chrono::steady_clock::now();
  auto r = WebRequest::get(url, c.kind);
  // Waits up to 8 seconds, longer than the 6 allowed below, so a request that ends late fails on
  // its measured time rather than as still in flight.
  ASSERT_TRUE(await(r, 8.0)) << "still in flight";
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << "error: " << r->error();
  // A failed request hands out no partial body, even when some bytes had arrived before the cap or
  // the time limit was reached.
  EXPECT_EQ(r->text(), "");
  EXPECT_FALSE(r->texture());
  EXPECT_LT(took, 6.0);
}

// Begins with the PNG signature and goes on with filler, so it is recognised as a PNG and then
// fails to decode. NotAnImage covers data that is not recognised at all.
const std::string kBrokenPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, '\x07');

// The size cases sit just past their limits: 300 KiB of text against 256, with and without a
// declared length, 5 MiB of image against 4, and a width of 2049 against 2048. The redirect cases
// start at an allowed address, so they show that the target of a redirect is checked as well.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    ::testing::Values(
        FaultCase{"NotFound", [](LocalServer& s) { s.status("/x", 404); return s.url("/x"); }, BodyKind::Text, "HTTP 404"},
        FaultCase{"ServerError", [](LocalServer& s) { s.status("/x", 503); return s.url("/x"); }, BodyKind::Text, "HTTP 503"},
        FaultCase{"RefusedConnection",
                  [](LocalServer&) { return "http://127.0.0.1:" + std::to_string(LocalServer::closedPort()) + "/a.xml"; },
                  BodyKind::Text, "onnect"},
        FaultCase{"NeverAnswers", [](LocalServer& s) { s.silent("/x"); return s.url("/x"); }, BodyKind::Text, "timed out"},
        FaultCase{"SlowDrip", [](LocalServer& s) { s.drip("/x"); return s.url("/x"); }, BodyKind::Text, "timed out"},
        FaultCase{"TextOverTheCapWithoutLength",
                  [](LocalServer& s) { s.unsized("/x", 300 * 1024); return s.url("/x"); }, BodyKind::Text,
                  "the body is over 256 KiB"},
        FaultCase{"TextOverTheCapWithLength",
                  [](LocalServer& s) { s.text("/x", std::string(300 * 1024, 'x')); return s.url("/x"); },
                  BodyKind::Text, "the body is over 256 KiB"},
        FaultCase{"ImageOverTheCap",
                  [](LocalServer& s) { s.unsized("/x", 5 * 1024 * 1024); return s.url("/x"); }, BodyKind::Image,
                  "the body is over 4 MiB"},
        FaultCase{"RedirectToAnotherScheme",
                  [](LocalServer& s) { s.redirect("/x", "file:///etc/passwd"); return s.url("/x"); }, BodyKind::Text,
                  "redirect to 'file:///etc/passwd' refused"},
        FaultCase{"RedirectToPlainHttpElsewhere",
                  [](LocalServer& s) { s.redirect("/x", "http://198.51.100.7/a.xml"); return s.url("/x"); },
                  BodyKind::Text, "refused: plain http to a host that is not loopback"},
        FaultCase{"RedirectLoop", [](LocalServer& s) { s.redirect("/x", "/x"); return s.url("/x"); }, BodyKind::Text,
                  "more than 3 redirects"},
        FaultCase{"BrokenImage", [](LocalServer& s) { s.bytes("/x", kBrokenPng, "image/png"); return s.url("/x"); },
                  BodyKind::Image, "broken PNG image"},
        FaultCase{"HugeImage", [](LocalServer& s) { s.bytes("/x", pngOf(2049, 4), "image/png"); return s.url("/x"); },
                  BodyKind::Image, "image of 2049x4 is over 2048x2048"},
        FaultCase{"NotAnImage",
                  [](LocalServer& s) { s.bytes("/x", "GIF89a......", "image/gif"); return s.url("/x"); },
                  BodyKind::Image, "not a PNG or JPEG image"},
        FaultCase{"PlainHttpElsewhere", [](LocalServer&) { return std::string("http://198.51.100.7/a.xml"); },
                  BodyKind::Text, "refused address"},
        FaultCase{"FileAddress", [](LocalServer&) { return std::string("file:///etc/passwd"); }, BodyKind::Text,
                  "refused address"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetTest, RedirectsUpToThreeAreFollowed) {
  LocalServer server;
  server.text("/end", "<games/>");
  server.redirect("/r3", "/end");
  server.redirect("/r2", "/r3");
  // An absolute address, while the other two redirects give only a path, so both forms are
  // followed. The chain r1, r2, r3, end uses exactly the three redirects allowed.
  server.redirect("/r1", server.url("/r2"));
  auto r = fetch(server.url("/r1"));
  EXPECT_EQ(r->error(), "");
  EXPECT_EQ(r->text(), "<games/>");
  EXPECT_EQ(r->redirects(), 3);
}

TEST_F(NetTest, HttpsWithTheTestAuthorityIsAccepted) {
  // Its certificate is signed by the test authority, whose file shortLimits() sets as caFile.
  LocalServer server(LocalServer::Tls::Trusted);
  server.text("/a.xml", "<GameData/>");
  auto r = fetch(server.url("/a.xml"));
  EXPECT_EQ(r->error(), "");
  EXPECT_EQ(r->text(), "<GameData/>");
}

TEST_F(NetTest, CertificatesThatDoNotVerifyAreRefused) {
  // Refused although caFile is set, because the test authority did not sign this certificate.
  LocalServer selfSigned(LocalServer::Tls::SelfSigned);
  selfSigned.text("/a.xml", "<GameData/>");
  auto r = fetch(selfSigned.url("/a.xml"));
  EXPECT_NE(r->error(), "");
  EXPECT_EQ(r->text(), "");

  // Signed by the test authority, but the client trusts only the system's authorities.
  LocalServer trusted(LocalServer::Tls::Trusted);
  trusted.text("/a.xml", "<GameData/>");
  // Keeps the short time limits and drops only the authority file, so the same kind of server that
  // the previous test accepts is now refused. The fixture's destructor puts the saved settings
  // back.
  net::Settings s = shortLimits();
  s.caFile.clear();
  net::Settings::set(s);
  auto r2 = fetch(trusted.url("/a.xml"));
  EXPECT_NE(r2->error(), "");
  EXPECT_EQ(r2->text(), "");
}

TEST_F(NetTest, OfflineRequestsFailWithoutReachingTheServer) {
  LocalServer server;
  server.text("/a.xml", "<GameData/>");
  // Overrides the true set by the fixture's constructor; its destructor removes the override.
  net::Reachability::force(false);
  auto r = fetch(server.url("/a.xml"));
  EXPECT_EQ(r->error(), "offline");
  // No hit on the server shows that the request was stopped before it was sent, not that its
  // answer was dropped.
  EXPECT_EQ(server.hits("/a.xml"), 0);
}

TEST_F(NetTest, ARequestInFlightEndsWhenTheEngineGoes) {
  LocalServer server;
  server.silent("/x");
  // Declared outside the block so that the request outlives the engine and its result can still be
  // read.
  std::shared_ptr<WebRequest> r;
  {
    TestGame other;
    r = WebRequest::get(server.url("/x"), BodyKind::Text);
    // Two frames pass with the request under way; the server never answers, so it is still in
    // flight when other is destroyed.
    other.frames(2);
  }
  // No frame runs after the block, so the request must have been ended by the engine's destruction
  // itself.
  EXPECT_TRUE(r->isDone());
  EXPECT_EQ(r->error(), "cancelled");
}

}  // namespace
}  // namespace fp::test
