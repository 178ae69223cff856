/*
 * Draws one page over the game for both the more-games and the exit view, and answers bridge calls
 * that arrive as a method name plus arguments. get() builds the root object once per running
 * engine, onCreate() lays out the hidden page, and call() then routes each request to a toast, a
 * stored address or show() and hide(). Control goes back to the game through the three button
 * presses, which send a message to the object named by callbackObject. show() and hide() use the
 * pointers that onCreate() sets, so onCreate() has to run first.
 */
#include "platform/android/DesktopWebViewActivity.h"

#include <cassert>

#include "platform/ads/Toast.h"
#include "platform/log/Log.h"
#include "platform/net/Address.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace fp {
namespace {

Handle<DesktopWebViewActivity>& current() {
  static Handle<DesktopWebViewActivity> h;
  return h;
}

// A missing argument and one of another type both give an empty string, so a bad call still
// reaches its branch in call().
std::string stringArg(const std::vector<BridgeArg>& args, size_t i) {
  if (i < args.size())
    if (const auto* s = std::get_if<std::string>(&args[i])) return *s;
  return {};
}

GameObject& pinned(GameObject& parent, std::string name, glm::vec2 size, glm::vec2 pos) {
  GameObject& o = parent.createChild(std::move(name));
  o.addComponent<RectTransform>().pin({0.5f, 0.5f}, size, pos);
  return o;
}

Text& label(GameObject& o, std::string text, int size, Color colour) {
  Text& t = o.addComponent<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.color = colour;
  t.bold = true;
  return t;
}

constexpr Color kInk{0.17f, 0.13f, 0.2f, 1.0f};  // the house outline colour

}  // namespace

// The handle is static and can outlive an engine, so an activity that belongs to another engine
// counts as not found and get() builds a new one.
DesktopWebViewActivity* DesktopWebViewActivity::find() {
  DesktopWebViewActivity* a = current().get();
  return a && a->engine() == Engine::current() ? a : nullptr;
}

DesktopWebViewActivity& DesktopWebViewActivity::get() {
  if (DesktopWebViewActivity* a = find()) return *a;
  Engine* engine = Engine::current();
  assert(engine && "the web views need a running engine");
  UiSystem::of(*engine);
  GameObject& root = engine->createObject("DesktopWebView");
  // Keeps the activity, with its prepared addresses and any open page, when the game loads another
  // scene.
  root.keepAcrossLoads();
  root.addComponent<Canvas>().sortingOrder = kCanvasOrder;
  DesktopWebViewActivity& a = root.addComponent<DesktopWebViewActivity>();
  current() = Handle<DesktopWebViewActivity>(&a);
  return a;
}

void DesktopWebViewActivity::onCreate() {
  GameObject& page = gameObject().createChild("Page");
  page.addComponent<RectTransform>().stretch();
  page_ = &page;
  // The web view covers the game and takes every touch, as on the phone.
  page.addComponent<Image>().color = {0.07f, 0.09f, 0.14f, 0.92f};

  GameObject& card = pinned(page, "Card", {900, 1100}, {0, 40});
  card.addComponent<Image>().sprite = "sprites/ui/panel_card.svg";
  title_ = &label(pinned(card, "Title", {800, 120}, {0, 420}), "", 72, kInk);
  addressText_ = &label(pinned(card, "Address", {800, 80}, {0, 330}), "", 32, Color{0.24f, 0.56f, 0.77f, 1});
  // label() makes every text bold, so the address and the body switch it off again.
  addressText_->bold = false;
  body_ = &label(pinned(card, "Body", {760, 300}, {0, 110}), "", 44, kInk);
  body_->bold = false;

  struct Spec {
    const char* name;
    const char* text;
    const char* sprite;
    glm::vec2 pos;
    void (DesktopWebViewActivity::*press)();
  };
  const Spec buttons[] = {
      {"Open", "OPEN", "sprites/ui/btn_pill_green.svg", {0, -150}, &DesktopWebViewActivity::pressOpen},
      {"Close", "CLOSE", "sprites/ui/btn_pill_grey.svg", {-210, -350}, &DesktopWebViewActivity::pressClose},
      {"Quit", "QUIT", "sprites/ui/btn_pill_red.svg", {210, -350}, &DesktopWebViewActivity::pressQuit},
  };
  for (const Spec& s : buttons) {
    // The column decides the size: OPEN at x = 0 is 520 wide, while CLOSE and QUIT at -210 and 210
    // are 380 wide. Their centres lie 420 apart, which leaves a gap of 40 between them.
    const glm::vec2 size = s.pos.x == 0 ? glm::vec2{520, 170} : glm::vec2{380, 140};
    GameObject& b = pinned(card, s.name, size, s.pos);
    b.addComponent<Image>().sprite = s.sprite;
    label(pinned(b, "Label", size, {0, 6}), s.text, s.pos.x == 0 ? 64 : 52, Color{1, 1, 1, 1});
    // The click handler outlives this loop and the local table, so it captures a copy of the
    // member pointer and not the Spec.
    auto press = s.press;
    b.addComponent<Button>().onClick.add([this, press] { (this->*press)(); });
  }
  page.setActive(false);
}

// Names must match exactly, including case. The two prepared addresses are only stored: the show
// calls display the address they are given themselves. An unknown name is logged and has no other
// effect.
void DesktopWebViewActivity::call(const std::string& method, const std::vector<BridgeArg>& args) {
  if (method == "SetToastObj") toastReady_ = true;
  else if (method == "ShowToastMessage") Toast::show(stringArg(args, 0));
  else if (method == "LoadDummyExitView") preparedExit_ = stringArg(args, 0);
  else if (method == "LoadDummyMoreGamesView") preparedMoreGames_ = stringArg(args, 0);
  else if (method == "showMoreGamesView") show(View::MoreGames, stringArg(args, 0));
  else if (method == "showExitView") show(View::Exit, stringArg(args, 0));
  else if (method == "hideWebView") hide();
  // The phone offers the link to the social network's app; the desktop opens it in the browser.
  else if (method == "FBShare") {
    // The toast appears only when openAddress() reports success.
    if (net::openAddress(stringArg(args, 0), "the shared link")) Toast::show("Sharing the game's link");
  } else if (method == "shareIt") Toast::show("The phone's share sheet opens here");
  else log::warn("bridge: the desktop web view has no method '{}'", method);
}

// Both views share one page, so showing one while the other is open replaces its texts and
// address.
void DesktopWebViewActivity::show(View view, std::string address) {
  shown_ = view;
  address_ = std::move(address);
  const bool more = view == View::MoreGames;
  title_->text = more ? "More Games" : "Leaving already?";
  addressText_->text = address_.empty() ? "(no page address)" : address_;
  body_->text = more ? "Our other games would show here.\nOPEN opens one in the store."
                     : "See you soon for more levels!\nQUIT leaves the game.";
  page_->setActive(true);
}

void DesktopWebViewActivity::hide() {
  // address_ stays as it was, so shownAddress() still gives the last address after the page is
  // hidden.
  shown_ = View::None;
  page_->setActive(false);
}

void DesktopWebViewActivity::pressClose() {
  // Hiding comes first, so shown() is already None when the message goes out. A hide through
  // call("hideWebView") sends no message.
  hide();
  AndroidBridge::SendMessage(callbackObject, std::string(kClosedCallback), "");
}

// Leaves the page open; only pressClose() hides it from a button.
void DesktopWebViewActivity::pressOpen() { AndroidBridge::SendMessage(callbackObject, "OpenLink", samplePackage); }

void DesktopWebViewActivity::pressQuit() { AndroidBridge::SendMessage(callbackObject, "ExitApp", ""); }

}  // namespace fp
