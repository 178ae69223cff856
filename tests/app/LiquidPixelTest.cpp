// Flowing liquid must read as liquid: on the liquid levels mid-flow, a pixel of the stream and a
// pixel of the backdrop beside it differ clearly. The ice was once the colour of the backdrop's
// middle band, so the stream showed as a white cap, a gap and a dark strip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include <SDL_image.h>

#include "RunFrostpin.h"

namespace fp::test {
namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// The pixel under world point (x, y) of a 1080x1920 shot (the camera shows 10.8 x 19.2 units),
// the shot converted to RGBA32.
Rgb pixelAt(const SDL_Surface* s, float x, float y) {
  const int px = static_cast<int>(std::lround(540 + 100 * x)), py = static_cast<int>(std::lround(960 - 100 * y));
  if (px < 0 || py < 0 || px >= s->w || py >= s->h) return {};
  const auto* p = static_cast<const std::uint8_t*>(s->pixels) + py * s->pitch + px * 4;
  return {p[0], p[1], p[2]};
}

double distance(Rgb a, Rgb b) { return std::sqrt(double((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b))); }

TEST(LiquidPixels, TheStreamMidFlowStandsOutFromTheBackdropBesideIt) {
  struct Case {
    const char* level;
    const char* script;  // up to mid-flow
    float x, y;          // on the stream
    float bx, by;        // the backdrop beside it
  };
  // One level of each shape of stream: a fork, flow segments, a switch's fork, a swirl, a valve's shelf.
  const Case cases[] = {
      {"4", "wait 3; press WorldLevels/Level04/PinHolder/Pin; wait 1.4", 0, 1.8, 1.1, 1.8},
      {"9", "wait 3; press WorldLevels/Level09/PinHolder/Pin; wait 1.0", 0, 2.0, 1.1, 2.0},
      {"19", "wait 3; press WorldLevels/Level19/PinHolder/Pin; wait 1.4", 0, 2.5, 1.1, 2.5},
      {"26",
       "wait 3; press WorldLevels/Level26/BoltHolder/Pin; wait 0.5; press WorldLevels/Level26/LockHolder/Pin; wait 0.5; "
       "press WorldLevels/Level26/PinHolderRight/Pin; wait 1.4",
       2.6, 0, 1.3, 0},
      {"37", "wait 3; press WorldLevels/Level37/Switch1; wait 0.3; press WorldLevels/Level37/Valve; wait 2", 0, 1.2, 0, 2.6},
  };
  constexpr double kClearlyApart = 80;  // of 441, the distance from black to white
  for (const Case& c : cases) {
    Frostpin fp;
    const auto shot = fp.dataDir() / "mid-flow.png";
    RunResult r = fp.run({"--headless", "--fast", "--seed", "1", "--level", c.level, "--do", std::string(c.script) + "; shot " + shot.string()});
    ASSERT_EQ(r.exitCode, 0) << c.level << "\n" << r.err;
    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << c.level << ": " << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    SDL_LockSurface(s);
    const Rgb stream = pixelAt(s, c.x, c.y), beside = pixelAt(s, c.bx, c.by);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    EXPECT_GE(distance(stream, beside), kClearlyApart)
        << "level " << c.level << ": stream (" << stream.r << ", " << stream.g << ", " << stream.b << ") beside ("
        << beside.r << ", " << beside.g << ", " << beside.b << ")";
  }
}

}  // namespace
}  // namespace fp::test
