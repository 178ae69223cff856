// The shipped pages laid out on the 1080x1920 frame: what must stay clear of what.
#include <gtest/gtest.h>

#include <spdlog/fmt/fmt.h>

#include <string>
#include <vector>

#include "TestGame.h"
#include "app/Registration.h"
#include "flow/HintButton.h"
#include "platform/ads/Toast.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/os/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace fp::test {
namespace {

ComponentRegistry& registry() {
  ComponentRegistry& r = ComponentRegistry::global();
  app::registerAllComponents(r);
  return r;
}

// A shipped scene built, not run: its objects where the files put them.
struct Shipped : TestGame {
  explicit Shipped(const std::string& scene) {
    Screen::setSize(Screen::kDesignWidth, Screen::kDesignHeight);
    SceneLoader loader(registry(), Assets::root(), "scenes/" + scene + ".scene.json", {});
    loader.runToEnd();
    for (const auto& p : loader.problems()) ADD_FAILURE() << p.text();
    if (auto s = loader.takeScene()) engine().installScene(std::move(s));
  }
  GameObject& at(const std::string& path) {
    GameObject* o = engine().find(path, true);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // Design px, y down (the canvases scale to the frame exactly).
  ScreenRect rect(const std::string& path) { return rectOf(at(path)); }
  static ScreenRect rectOf(const GameObject& o) {
    const Canvas* c = o.getComponentInParent<Canvas>(true);
    return c ? c->rectOf(o) : ScreenRect{};
  }
  // The objects with a Button at or below `path`, except below `skip`.
  std::vector<const GameObject*> buttons(const std::string& path, const std::string& skip = "") {
    std::vector<const GameObject*> out;
    collect(at(path), skip, out);
    return out;
  }

 private:
  static void collect(const GameObject& o, const std::string& skip, std::vector<const GameObject*>& out) {
    if (!skip.empty() && o.path() == skip) return;
    if (o.getComponent<Button>()) out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), skip, out);
  }
};

// Where `o` comes in its canvas' drawing: depth first, a parent before its children.
int drawIndex(const GameObject& o) {
  const Canvas* canvas = o.getComponentInParent<Canvas>(true);
  if (!canvas) return -1;
  int next = 0, found = -1;
  auto visit = [&](auto&& self, const GameObject& at) -> void {
    if (&at == &o) found = next;
    ++next;
    for (size_t i = 0; i < at.childCount(); ++i) self(self, *at.child(i));
  };
  visit(visit, canvas->gameObject());
  return found;
}

bool overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
std::string str(const ScreenRect& r) {
  return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.w)) + "x" +
         std::to_string(int(r.h)) + ")";
}

// The coins-added pop-up opens over these pages (the video of a failed or won level, a follow
// from the menu, a rate or share prompt's reward); a tap meant for one of their buttons, landing
// as the pop-up appears, must not meet MORE COINS.
TEST(LayoutRects, MoreCoinsStandsWhereNoButtonOfThePagesBelowStands) {
  Shipped splash("Splash");
  const ScreenRect more = splash.rect("CoinsAddedPopUp/PopUp/WatchVideo");
  std::vector<std::pair<std::string, ScreenRect>> below;
  for (const GameObject* b : splash.buttons("RatePage/PopUp")) below.emplace_back(b->path(), Shipped::rectOf(*b));
  for (const GameObject* b : splash.buttons("SharePage/PopUp")) below.emplace_back(b->path(), Shipped::rectOf(*b));
  Shipped game("InGame");
  for (const GameObject* b : game.buttons("Canvas/LevelFailed")) below.emplace_back(b->path(), Shipped::rectOf(*b));
  for (const GameObject* b : game.buttons("Canvas/LevelComplete", "Canvas/LevelComplete/ChestBoxPanel"))
    below.emplace_back(b->path(), Shipped::rectOf(*b));
  for (const GameObject* b : game.buttons("Canvas/Hud")) below.emplace_back(b->path(), Shipped::rectOf(*b));
  Shipped menu("Menu");
  for (const GameObject* b : menu.buttons("Canvas/MainMenu")) below.emplace_back(b->path(), Shipped::rectOf(*b));
  ASSERT_GT(below.size(), 15u);
  for (const auto& [path, r] : below) EXPECT_FALSE(overlap(more, r)) << path << " " << str(r) << " under MORE COINS " << str(more);
}

// The toast shows over the level's pages and the pop-ups: never over their titles.
TEST(LayoutRects, TheToastLeavesThePageTitlesClear) {
  Shipped splash("Splash");  // first: its rate and share pages are the run's
  std::vector<std::pair<std::string, ScreenRect>> titles;
  for (const char* t : {"CoinsAddedPopUp/PopUp/Ribbon", "RatePage/PopUp/Ribbon", "SharePage/PopUp/Ribbon"}) titles.emplace_back(t, splash.rect(t));
  Shipped game("InGame");
  Toast::show("1000 Coins Added...");
  Toast* toast = Toast::find();
  ASSERT_NE(toast, nullptr);
  const ScreenRect strip = Shipped::rectOf(*toast->gameObject().child(0));
  ASSERT_GT(strip.w, 0.0f);
  for (const char* t : {"Canvas/LevelComplete/Ribbon", "Canvas/LevelFailed/Ribbon", "Canvas/Settings/Ribbon", "Canvas/Hud/LevelNumber",
                        "Canvas/LevelComplete/ChestBoxPanel/Ribbon"})
    titles.emplace_back(t, game.rect(t));
  for (const auto& [path, r] : titles) EXPECT_FALSE(overlap(strip, r)) << path << " " << str(r) << " under the toast " << str(strip);
}

// The coins fly from the page's middle up to the coin counter, across the title ribbon: they are
// drawn under it (and under every label after it), over the card.
TEST(LayoutRects, FlyingCoinsPassUnderThePageTitles) {
  Shipped game("InGame");
  for (const std::string page : {"Canvas/LevelComplete", "Canvas/LevelComplete/ChestBoxPanel"}) {
    const GameObject& money = game.at(page + "/Money");
    ASSERT_GT(money.childCount(), 2u) << page;
    const int ribbon = drawIndex(game.at(page + "/Ribbon"));
    const int card = drawIndex(game.at(page + "/Panel"));
    for (size_t i = 0; i < money.childCount(); ++i) {
      const GameObject& coin = *money.child(i);
      if (coin.name().rfind("Coin", 0) != 0 || coin.name() == "CoinIcon") continue;
      EXPECT_LT(drawIndex(coin), ribbon) << coin.path() << " is drawn over the title";
      EXPECT_GT(drawIndex(coin), card) << coin.path() << " is drawn under the card";
    }
  }
}

// A won level's stars stay on its own tile: clear of every other tile of the grid.
TEST(LayoutRects, TheLevelGridsStarsStayOnTheirTile) {
  Shipped menu("Menu");
  const std::vector<const GameObject*> tiles = menu.buttons("Canvas/LevelSelection/Grid");
  ASSERT_EQ(tiles.size(), 37u);
  for (const GameObject* tile : tiles) {
    const GameObject* stars = tile->find("Stars");
    ASSERT_NE(stars, nullptr) << tile->path();
    for (size_t s = 0; s < stars->childCount(); ++s) {
      const ScreenRect star = Shipped::rectOf(*stars->child(s));
      for (const GameObject* other : tiles)
        if (other != tile) {
          EXPECT_FALSE(overlap(star, Shipped::rectOf(*other))) << stars->child(s)->path() << " over " << other->path();
        }
    }
  }
}

// Each label of the advert question keeps clear of its pill's rounded ends (half its height from
// each end), whatever the font draws.
TEST(LayoutRects, TheConsentButtonsLabelsKeepClearOfTheirEnds) {
  Shipped splash("Splash");
  for (const char* button : {"AdConsentPage/PopUp/Accept", "AdConsentPage/PopUp/Decline"}) {
    const ScreenRect pill = splash.rect(button);
    const Text* label = splash.at(std::string(button) + "/Label").getComponent<Text>();
    ASSERT_NE(label, nullptr);
    const float width = label->measure().x;
    ASSERT_GT(width, 0.0f) << "the font could not be opened";
    EXPECT_LE(width, pill.w - pill.h) << button << ": \"" << label->text << "\" is " << width << " px on a " << pill.w << " px pill";
  }
}

// The top bar's key counter stays clear of the levels under it: every level's speech bubbles
// (those of the cart levels 3 and 6 among them) and the tanks of levels 4, 5 and 25.
TEST(LayoutRects, LevelsLeaveTheKeyCounterClear) {
  Shipped game("InGame");
  const ScreenRect keys = game.rect("Canvas/Hud/Keys");
  ASSERT_GT(keys.w, 0.0f);
  const GameObject& levels = game.at("WorldLevels");
  int bubbles = 0;
  for (size_t l = 0; l < levels.childCount(); ++l) {
    const GameObject* ui = levels.child(l)->find("UI");
    if (!ui) continue;
    for (size_t i = 0; i < ui->childCount(); ++i) {
      const GameObject& bubble = *ui->child(i);
      if (bubble.name().rfind("Bubble", 0) != 0) continue;
      ++bubbles;
      const ScreenRect r = Shipped::rectOf(bubble);
      EXPECT_FALSE(overlap(keys, r)) << bubble.path() << " " << str(r) << " over the keys " << str(keys);
    }
  }
  EXPECT_GE(bubbles, 6) << "levels 3 and 6 have three each";
  const Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  // The tanks that stand highest on the left, under the counter.
  for (const char* wall : {"WorldLevels/Level04/Tank/WallLeft", "WorldLevels/Level04/Tank/WallRight",
                           "WorldLevels/Level05/TankLeft/WallLeft", "WorldLevels/Level25/WaterTank/WallLeft"}) {
    const Bounds b = game.at(wall).getComponent<SpriteRenderer>()->bounds();
    const glm::vec2 lo = camera->worldToDesign(b.min()), hi = camera->worldToDesign(b.max());
    const ScreenRect r{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
    ASSERT_GT(r.h, 0.0f) << wall;
    EXPECT_FALSE(overlap(keys, r)) << wall << " " << str(r) << " over the keys " << str(keys);
  }
}


// The path of the object whose quad is drawn last (on top) at `spot`, screen px; empty for none.
std::string topmostAt(Engine& engine, glm::vec2 spot) {
  const UiPass pass = UiSystem::of(engine).buildPass();
  for (auto q = pass.quads.rbegin(); q != pass.quads.rend(); ++q)
    if (q->source && q->color.a > 0 && q->rect.contains(spot)) return q->source->gameObject().path();
  return "";
}

bool under(const std::string& path, const std::string& root) { return path == root || path.rfind(root + "/", 0) == 0; }

// A level's own canvas (its bubbles, its tool choices) lies over its world and under the game's:
// the top bar's hint hand, every page and pop-up and the cover between levels draw over it.
TEST(LayoutRects, TheGamesPagesDrawOverTheLevelsOwnUi) {
  Shipped game("InGame");
  const GameObject& levels = game.at("WorldLevels");
  int withUi = 0;
  for (size_t l = 0; l < levels.childCount(); ++l) {
    GameObject& level = *levels.child(l);
    GameObject* ui = level.find("UI");
    if (!ui || !ui->getComponent<Canvas>() || ui->childCount() == 0) continue;
    ++withUi;
    level.setActive(true);
    GameObject& bubble = *ui->child(0);
    bubble.setActive(true);
    const glm::vec2 spot = Shipped::rectOf(bubble).center();
    ASSERT_TRUE(under(topmostAt(game.engine(), spot), bubble.path())) << bubble.path() << " is not drawn at its own centre";
    GameObject& failed = game.at("Canvas/LevelFailed");
    failed.setActive(true);
    EXPECT_TRUE(under(topmostAt(game.engine(), spot), failed.path()))
        << bubble.path() << " shows through the failed page: " << topmostAt(game.engine(), spot) << " is on top";
    failed.setActive(false);
    level.setActive(false);
  }
  EXPECT_EQ(withUi, 18);

  // Level 3's warning bubble under each page of the game, one at a time.
  GameObject& level = game.at("WorldLevels/Level03");
  level.setActive(true);
  GameObject& bubble = game.at("WorldLevels/Level03/UI/Bubble1");
  bubble.setActive(true);
  const glm::vec2 spot = Shipped::rectOf(bubble).center();
  for (const char* page : {"Canvas/HintNoWin", "Canvas/LevelFailed", "Canvas/LevelComplete", "Canvas/Settings", "Canvas/Shop"}) {
    GameObject& shown = game.at(page);
    shown.setActive(true);
    const std::string top = topmostAt(game.engine(), spot);
    EXPECT_TRUE(under(top, page)) << page << " is under the level's bubble: " << top << " is on top";
    shown.setActive(false);
  }
  // The cover slides down over the screen between levels; here it stands where it ends.
  Transform& cover = game.at("Canvas/ScreenMaskObj/ScreenMask").transform();
  const glm::vec3 away = cover.localPosition();
  cover.setLocalPosition({0, 0, 0});
  EXPECT_TRUE(under(topmostAt(game.engine(), spot), "Canvas/ScreenMaskObj")) << "the level's bubble shows through the cover";
  cover.setLocalPosition(away);
  // The hint's hand pointing at something behind the bubble.
  game.at("Canvas/Hud").setActive(true);
  GameObject& hand = game.at("Canvas/Hud/Hint/Hand");
  hand.setActive(true);
  const glm::vec2 tip = Shipped::rectOf(hand).center();
  const glm::vec3 p = hand.transform().localPosition();
  hand.transform().setLocalPosition({p.x + spot.x - tip.x, p.y - (spot.y - tip.y), p.z});
  EXPECT_TRUE(under(topmostAt(game.engine(), spot), hand.path())) << "the hint's hand is under the bubble";
}


// The game's tutorial bubble on level 1 draws over the level's UI: it must leave the three tools it
// tells of clear.
TEST(LayoutRects, LevelOnesTutorialLeavesItsToolsClear) {
  Shipped game("InGame");
  // The tools' bubble pops in from nothing; it stands at its full size.
  game.at("WorldLevels/Level01/UI/Bubble1").transform().setLocalScale({1, 1, 1});
  const ScreenRect tutorial = game.rect("Canvas/Tutorials/Level1Tutorial");
  const std::vector<const GameObject*> tools = game.buttons("WorldLevels/Level01/UI/Bubble1/Options");
  ASSERT_EQ(tools.size(), 3u);
  for (const GameObject* t : tools)
    EXPECT_FALSE(overlap(tutorial, Shipped::rectOf(*t))) << t->path() << " under the tutorial " << str(tutorial);
}


// The corners of a quad as drawn: turned clockwise about its centre.
std::vector<glm::vec2> cornersOf(const UiQuad& q) {
  const glm::vec2 c = q.rect.center();
  const float a = glm::radians(q.rotationDegrees);
  std::vector<glm::vec2> out;
  for (const glm::vec2 d : {glm::vec2(-q.rect.w, -q.rect.h), {q.rect.w, -q.rect.h}, {q.rect.w, q.rect.h}, {-q.rect.w, q.rect.h}}) {
    const glm::vec2 h = d * 0.5f;
    out.push_back(c + glm::vec2(h.x * std::cos(a) - h.y * std::sin(a), h.x * std::sin(a) + h.y * std::cos(a)));
  }
  return out;
}

// The hint's hand and its label lie wholly on the screen wherever the object is, the fingertip
// short of it by the gap and the bob, the label upright and off the object. An object past the
// edge is pointed at where it comes in.
TEST(LayoutRects, TheHintsHandAndLabelStayOnTheScreen) {
  Shipped game("InGame");
  game.at("Canvas/Hud").setActive(true);
  GameObject& hand = game.at("Canvas/Hud/Hint/Hand");
  hand.setActive(true);
  GameObject& label = game.at("Canvas/Hud/Hint/Hand/When");
  const struct {
    const char* where;
    glm::vec2 point, pointed;
  } cases[] = {
      {"the middle", {540, 960}, {540, 960}},
      {"the left edge", {60, 900}, {60, 900}},
      {"the right edge", {1030, 660}, {1030, 660}},
      {"the top edge", {540, 60}, {540, 60}},
      {"the bottom edge", {540, 1860}, {540, 1860}},
      {"the top left corner", {50, 50}, {50, 50}},
      {"the top right corner", {1030, 50}, {1030, 50}},
      {"the bottom left corner", {50, 1870}, {50, 1870}},
      {"the bottom right corner", {1030, 1870}, {1030, 1870}},
      // Nearer an edge than the hand can point: where the object is on the screen.
      {"past the right edge", {1250, 700}, {1032, 700}},
      {"above the screen", {200, -80}, {200, 48}},
      {"in the bottom left corner", {5, 1915}, {48, 1872}},
  };
  // The 1080x1920 frame, a wider screen and a taller one (points are on the frame, which the
  // screen stretches; the canvas keeps its scale and grows).
  const Canvas& canvas = *hand.getComponentInParent<Canvas>(true);
  struct FrameSizeAfter {
    ~FrameSizeAfter() { Screen::setSize(Screen::kDesignWidth, Screen::kDesignHeight); }
  } restore;
  for (const glm::ivec2 size : {glm::ivec2(1080, 1920), glm::ivec2(1440, 1920), glm::ivec2(1080, 2400)}) {
    Screen::setSize(size.x, size.y);
    const float unit = canvas.scaleFactor();
    for (const auto& c : cases)
      for (const float bob : {0.0f, 1.0f}) {
        const std::string where = fmt::format("{} on {}x{}, bob {}", c.where, size.x, size.y, bob);
        const glm::vec2 pointed = Canvas::designToScreen(c.pointed);
        HintButton::pointHand(hand, &label, c.point, bob, {c.point});
        const UiPass pass = UiSystem::of(game.engine()).buildPass();
        const UiQuad* picture = nullptr;
        int quads = 0;
        for (const UiQuad& q : pass.quads) {
          if (!q.source || !under(q.source->gameObject().path(), hand.path())) continue;
          ++quads;
          for (const glm::vec2 k : cornersOf(q))
            EXPECT_TRUE(k.x >= -0.5f && k.x <= size.x + 0.5f && k.y >= -0.5f && k.y <= size.y + 0.5f)
                << where << ": " << q.source->gameObject().path() << " reaches (" << k.x << ", " << k.y << ")";
          if (&q.source->gameObject() == &hand) picture = &q;
          else {
            EXPECT_EQ(q.rotationDegrees, 0.0f) << where << ": the label is not upright";
            if (&q.source->gameObject() == &label) {
              EXPECT_FALSE(q.rect.contains(pointed)) << where << ": the label covers the object";
            }
          }
        }
        ASSERT_NE(picture, nullptr) << where;
        EXPECT_GE(quads, 3) << "the hand, its chip and its text";
        // The fingertip: on the picture's top edge, 0.46 of its width from the left.
        const std::vector<glm::vec2> k = cornersOf(*picture);
        const glm::vec2 tip = k[0] + (k[1] - k[0]) * 0.46f;
        EXPECT_NEAR(glm::distance(tip, pointed), (12.0f + 36.0f * bob) * unit, 1.0f) << where;
      }
  }
  Screen::setSize(Screen::kDesignWidth, Screen::kDesignHeight);
  // A drag keeps one way from its start to its end, though its end alone would need another.
  const std::vector<glm::vec2> drag{{1050, 700}, {540, 700}};
  HintButton::pointHand(hand, &label, drag[0], 1, drag);
  const glm::vec3 atStart = hand.transform().localEulerAngles();
  HintButton::pointHand(hand, &label, drag[1], 1, drag);
  EXPECT_EQ(hand.transform().localEulerAngles(), atStart);
  HintButton::pointHand(hand, &label, drag[1], 1, {drag[1]});
  EXPECT_NE(hand.transform().localEulerAngles(), atStart) << "the end alone points straight up";
}

}  // namespace
}  // namespace fp::test
