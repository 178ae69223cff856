#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "LiquidFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/GameObject.h"
#include "puzzle/CrawlPath.h"
#include "puzzle/SpiderController.h"

namespace fp::test {
namespace {

struct Box {
  glm::vec2 lo, hi;
};

bool inside(const std::vector<Box>& boxes, glm::vec2 p) {
  for (const Box& b : boxes)
    if (p.x >= b.lo.x && p.x <= b.hi.x && p.y >= b.lo.y && p.y <= b.hi.y) return true;
  return false;
}

float toSurface(const std::vector<Box>& boxes, glm::vec2 p) {
  float best = 1e9f;
  for (const Box& b : boxes) best = std::min(best, glm::length(p - glm::clamp(p, b.lo, b.hi)));
  return best;
}

const Box kFloor{{-8, -1}, {8, 0}};

struct Case {
  std::string name;
  std::vector<Box> boxes;
  glm::vec2 from, target;
  bool way;
  bool keepsToSurfaces;
};

// Every way found starts at the spider, ends at reach from the target, never enters a solid
// thing and, where the level has surfaces to crawl on, stays on them (never a flight across
// the open cave). Where there is none, nothing.
TEST(CrawlPath, FindsAWayOverTheSurfacesOrNone) {
  const float reach = 0.6f;
  const std::vector<Case> cases = {
      {"open space: straight", {}, {4, 0}, {-4, 0}, true, false},
      {"a post on the floor: over it", {kFloor, {{-0.15f, 0}, {0.15f, 1.0f}}}, {3, 0.5f}, {-3, 1.0f}, true, true},
      {"a high ledge across a pit: along the floor and up its wall",
       {kFloor, {{-8, 0}, {-2, 3}}},
       {4, 0.5f},
       {-4, 3.8f},
       true,
       true},
      {"a wall from floor to ceiling", {kFloor, {{-8, 6}, {8, 7}}, {{-0.15f, 0}, {0.15f, 6}}}, {3, 0.5f}, {-3, 1.0f},
       false, false},
      {"a target shut in a box",
       {kFloor, {{-5, 0}, {-4.8f, 3}}, {{-1.2f, 0}, {-1, 3}}, {{-5, 2.8f}, {-1, 3}}},
       {3, 0.5f},
       {-3, 1.0f},
       false,
       false},
  };
  for (const Case& c : cases) {
    const auto solid = [&](glm::vec2 p) { return inside(c.boxes, p); };
    const std::vector<glm::vec2> path = CrawlPath::find(c.from, c.target, reach, solid);
    ASSERT_EQ(!path.empty(), c.way) << c.name;
    if (path.empty()) continue;
    EXPECT_EQ(path.front(), c.from) << c.name;
    EXPECT_NEAR(glm::length(path.back() - c.target), reach, 1e-3f) << c.name;
    const float len = CrawlPath::length(path);
    for (float d = 0; d <= len; d += 0.01f) {
      const glm::vec2 p = CrawlPath::at(path, d);
      ASSERT_FALSE(inside(c.boxes, p)) << c.name << ": through a wall at " << p.x << "," << p.y;
      if (c.keepsToSurfaces) {
        ASSERT_LT(toSurface(c.boxes, p), CrawlPath::kNear + CrawlPath::kCell)
            << c.name << ": in the air at " << p.x << "," << p.y;
      }
    }
    if (c.boxes.empty()) {
      EXPECT_EQ(path.size(), 2u) << c.name;
    }
  }
  // Already at the target: it stays where it is.
  EXPECT_EQ(CrawlPath::find({1, 0}, {1.3f, 0}, reach, [](glm::vec2) { return false; }),
            std::vector<glm::vec2>{glm::vec2(1, 0)});
}

class CrawlWorld : public LiquidGame {
 public:
  CrawlWorld() : LiquidGame(30) { installPhysics(engine()); }
  GameObject& wall(const std::string& name, glm::vec2 centre, glm::vec2 size) {
    GameObject& o = create(name);
    o.transform().setPosition({centre.x, centre.y, 0});
    o.addComponent<BoxCollider2D>().size = size;
    return o;
  }
};

// Through the real physics world: the spider goes over a post between it and the character (its
// centre clears the post's top where it passes it) and freezes him on arrival; a character
// walled in freezes at once with the spider where it was.
TEST(SpiderCrawl, GoesOverAWallAndStaysPutWhereThereIsNoWay) {
  for (const bool walledIn : {false, true}) {
    CrawlWorld game;
    game.wall("Floor", {0, -0.5f}, {16, 1});
    game.wall("Post", {0, 0.5f}, {0.3f, 1});
    if (walledIn) {
      game.wall("Roof", {-3, 2.2f}, {3, 0.3f});
      game.wall("Left", {-4.4f, 1}, {0.3f, 2.6f});
      game.wall("Right", {-1.6f, 1}, {0.3f, 2.6f});
    }
    CharacterController& cc = game.character();
    cc.transform().setPosition({-3, 1.0f, 0});
    SpiderController& spider = game.spider();
    spider.transform().setPosition({3, 0.5f, 0});
    game.frames(2);
    spider.CrawlTo(&cc.gameObject());
    if (walledIn) {
      EXPECT_FALSE(spider.crawling());
      EXPECT_TRUE(LiquidGame::icedOn(cc)) << "no way: the character freezes at once";
      game.run(1.0f);
      EXPECT_EQ(spider.transform().position(), glm::vec3(3, 0.5f, 0));
      continue;
    }
    ASSERT_TRUE(spider.crawling());
    float heightOverPost = -1;  // where it crosses the post's line
    glm::vec3 last = spider.transform().position();
    for (float t = 0; t < SpiderController::kCrawlMaxSeconds + 0.05f; t += TestGame::kFrame) {
      game.frames(1);
      const glm::vec3 at = spider.transform().position();
      if (last.x > 0 && at.x <= 0) heightOverPost = glm::mix(last.y, at.y, last.x / (last.x - at.x));
      last = at;
    }
    EXPECT_GT(heightOverPost, 1.0f) << "through the post, not over it";
    EXPECT_NEAR(glm::length(glm::vec2(spider.transform().position() - cc.transform().position())),
                SpiderController::kReach, 0.01f);
    EXPECT_TRUE(LiquidGame::icedOn(cc));
  }
}

}  // namespace
}  // namespace fp::test
