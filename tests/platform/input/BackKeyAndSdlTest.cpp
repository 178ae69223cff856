#include <SDL.h>
#include <gtest/gtest.h>

#include "InputTestKit.h"
#include "platform/input/sdl/SdlEvents.h"

namespace fp::test {
namespace {

// Reports each frame whether the back key went down in it.
class BackWatcher : public Component {
 public:
  std::vector<bool> frames;
  void onFrame() override { frames.push_back(Input::backPressed()); }
};

TEST(BackKey, IsPressedDuringItsFrameOnlyAndCallsSubscribers) {
  InputGame game;
  auto& watcher = game.create("watcher").addComponent<BackWatcher>();
  int heard = 0;
  const int id = Input::subscribeBack([&] { ++heard; });
  game.frames(1);
  Input::injectBack();
  game.frames(2);
  // One frame ran before the press and two after it, so the watcher sees false, true, false.
  EXPECT_EQ(watcher.frames, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(heard, 1);

  Input::unsubscribeBack(id);
  Input::injectBack();
  game.frames(1);
  EXPECT_EQ(heard, 1);
  // Unsubscribing stops the callback but not the polled state: the watcher still sees this second
  // press.
  EXPECT_TRUE(watcher.frames.back());
}

TEST(BackKey, AListenerMayUnsubscribeAnotherWhileCalled) {
  InputGame game;
  int second = 0;
  int secondId = 0;
  // Captures secondId by reference because the id is known only after the next line; a copy would
  // still hold 0. This listener is called first and removes the other before its turn within the
  // same press.
  Input::subscribeBack([&] { Input::unsubscribeBack(secondId); });
  secondId = Input::subscribeBack([&] { ++second; });
  Input::injectBack();
  game.frames(1);
  EXPECT_EQ(second, 0);
}

// SDL_Event is a union, so the position and `which` must go into the member that matches the type.
// A `which` of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
  }
  return e;
}

SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = id;
  return e;
}

TEST(Sdl, MouseInWindowPixelsIsScaledToTheDesignFrame) {
  InputGame game;
  Screen::setSize(540, 960);  // a half-size window
  PointerLog& box = game.pressable("box", {1, 1, 0});
  // World (1, 1) sits at design px (640, 860), window px (320, 430).
  sdl::queueInputEvent(mouse(SDL_MOUSEBUTTONDOWN, 320, 430));
  sdl::queueInputEvent(mouse(SDL_MOUSEMOTION, 370, 430));
  sdl::queueInputEvent(mouse(SDL_MOUSEBUTTONUP, 370, 430));
  game.frames(1);
  ASSERT_EQ(box.calls, (std::vector<std::string>{"press", "drag", "release"}));
  EXPECT_EQ(box.events[0].screen, glm::vec2(640, 860));
  EXPECT_NEAR(box.events[0].world.x, 1.0f, 1e-4f);
  EXPECT_NEAR(box.events[0].world.y, 1.0f, 1e-4f);
  EXPECT_NEAR(box.events[1].worldDelta.x, 1.0f, 1e-4f);
}

TEST(Sdl, FingersFollowTheFirstTouchAndMouseCopiesOfTouchesAreIgnored) {
  InputGame game;
  PointerLog& box = game.pressable("box", {0, 0, 0});
  PointerLog& far = game.pressable("far", {3, 0, 0});
  sdl::queueInputEvent(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7));
  sdl::queueInputEvent(mouse(SDL_MOUSEBUTTONDOWN, 540, 960, SDL_TOUCH_MOUSEID));
  game.frames(1);
  sdl::queueInputEvent(finger(SDL_FINGERDOWN, 0.5f + 300.0f / 1080, 0.5f, 8));  // second finger
  sdl::queueInputEvent(finger(SDL_FINGERMOTION, 0.5f + 100.0f / 1080, 0.5f, 7));
  sdl::queueInputEvent(finger(SDL_FINGERUP, 0.5f + 100.0f / 1080, 0.5f, 7));
  game.frames(1);
  EXPECT_EQ(box.calls, (std::vector<std::string>{"press", "drag", "release"}));
  EXPECT_TRUE(far.calls.empty());
  EXPECT_EQ(box.events[0].screen, glm::vec2(540, 960));
}

TEST(Sdl, EscapeAndAndroidBackAreTheBackKey) {
  InputGame game;
  int heard = 0;
  Input::subscribeBack([&] { ++heard; });
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_a}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    sdl::queueInputEvent(e);
  }
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.keysym.sym = SDLK_ESCAPE;
  repeat.key.repeat = 1;
  sdl::queueInputEvent(repeat);
  game.frames(1);
  EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace fp::test
