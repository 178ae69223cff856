/*
 * Checks the character's poses, the spiders' freezing and the level's blasts, and how they feed
 * into winning and losing. A LiquidGame supplies the managers, character and spiders; a test sets
 * the flags it needs, runs a frame so the components start, then calls one reaction and reads
 * poses, sounds and the win or loss flags. The level's target counts down as spiders freeze, and
 * its blast flag must be armed before a blast changes the scene.
 */
#include <gtest/gtest.h>

#include "LiquidFixture.h"
#include "core/GameData.h"
#include "core/Skins.h"
#include "platform/render/EightBitEffect.h"
#include "props/CameraShake.h"
#include "puzzle/CharStatus.h"

using namespace fp;
using fp::test::LiquidGame;

namespace {

// The five poses share one index order throughout these tests: 0 idle, 1 scared, 2 panic, 3
// freeze, 4 happy.
TEST(CharacterController, FirstFrameShowsOnlyIdleWithItsFireAndTheIceOff) {
  LiquidGame game;
  auto& cc = game.character();
  game.frames(1);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(LiquidGame::poseShown(cc, i), i == 0) << i;
  EXPECT_FALSE(LiquidGame::icedOn(cc));
  EXPECT_TRUE(cc.idleFire->activeSelf());
  EXPECT_FALSE(cc.scareFire->activeSelf());
  EXPECT_FALSE(cc.panicFire->activeSelf());
  EXPECT_EQ(cc._spritesIdle.size(), 1u);
}

// Each case names the one pose that must show, and the other four must be hidden. Freeze, blast
// freeze and shock share pose 3 and the scream; only the plain freeze puts the ice on.
TEST(CharacterController, EachPoseShowsAloneWithItsEffectIceAndSound) {
  struct Case {
    const char* name;
    void (CharacterController::*op)();
    bool blastCharacter;
    size_t pose;
    bool iced;
    int gasps, screams, laughs;
    bool scareFire, panicFire;
  };
  const Case cases[] = {
      {"scared", &CharacterController::SetScaredAnimation, false, 1, false, 1, 0, 0, true, false},
      {"panic", &CharacterController::SetPanicAnimation, false, 2, false, 1, 0, 0, false, true},
      {"freeze", &CharacterController::SetFreezeAnimation, false, 3, true, 0, 1, 0, false, false},
      {"blast freeze", &CharacterController::SetFreezeAnimation, true, 3, false, 0, 1, 0, false, false},
      {"shock", &CharacterController::SetShockAnimation, false, 3, false, 0, 1, 0, false, false},
      {"happy", &CharacterController::HappyCharacter, false, 4, false, 0, 0, 1, false, false},
  };
  for (const Case& c : cases) {
    // A new game for each case keeps the play counts from adding up across cases.
    LiquidGame game;
    auto& cc = game.character();
    cc.isBlastCharacter = c.blastCharacter;
    game.frames(1);
    (cc.*c.op)();
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(LiquidGame::poseShown(cc, i), i == c.pose) << c.name << " pose " << i;
    EXPECT_EQ(LiquidGame::icedOn(cc), c.iced) << c.name;
    EXPECT_FALSE(cc.idleFire->activeSelf()) << c.name;
    EXPECT_EQ(cc.scareFire->activeSelf(), c.scareFire) << c.name;
    EXPECT_EQ(cc.panicFire->activeSelf(), c.panicFire) << c.name;
    EXPECT_EQ(game.audio->gaspSound->playCount(), c.gasps) << c.name;
    EXPECT_EQ(game.audio->screamSound->playCount(), c.screams) << c.name;
    EXPECT_EQ(game.audio->laughSound->playCount(), c.laughs) << c.name;
  }
}

// Three poses that would gasp, scream and laugh are run with the key at 1, which is sound off. The
// last pose must still show, so silence does not stop the change.
TEST(CharacterController, SoundOffChangesPosesSilently) {
  LiquidGame game;
  GameData::SetSoundKey(1);
  auto& cc = game.character();
  game.frames(1);
  cc.SetScaredAnimation();
  cc.SetFreezeAnimation();
  cc.HappyCharacter();
  EXPECT_TRUE(LiquidGame::poseShown(cc, 4));
  EXPECT_EQ(game.audio->gaspSound->playCount() + game.audio->screamSound->playCount() +
                game.audio->laughSound->playCount(),
            0);
}

// The worn skin dresses every pose from the first frame; the still pose wears the face of what
// stopped him: jolted by a shock, frozen in the ice, burnt by a blast or lava.
TEST(CharacterController, WearsTheChosenSkinAndTheFaceOfWhatStoppedHim) {
  LiquidGame game;
  // Money first, since the purchase has to be paid for. No separate call puts the skin on: buying
  // it is enough for the character to wear it.
  GameData::SetTotalMoney(5000);
  ASSERT_EQ(Skins::Buy("viking"), Skins::BuyResult::bought);
  auto& cc = game.character();
  const char* poses[] = {"idle", "scared", "panic", "frozen", "happy"};
  // The pictures are set before the first frame because that is when the skin replaces them,
  // matching the pose name: sprites/character_idle.svg becomes sprites/skins/viking/idle.svg.
  for (size_t i = 0; i < 5; ++i)
    cc.allClips[i]->getComponent<SpriteRenderer>()->sprite = std::string("sprites/character_") + poses[i] + ".svg";
  game.frames(1);
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(cc.allClips[i]->getComponent<SpriteRenderer>()->sprite, std::string("sprites/skins/viking/") + poses[i] + ".svg");

  SpriteRenderer& freeze = *cc.allClips[3]->getComponent<SpriteRenderer>();
  // All the faces below go on the same still pose, one after another, so each call must also undo
  // the last one's picture and ice.
  cc.SetShockAnimation();
  EXPECT_EQ(freeze.sprite, "sprites/skins/viking/shocked.svg");
  EXPECT_FALSE(LiquidGame::icedOn(cc));
  cc.SetFreezeAnimation();  // the spider reached him
  EXPECT_EQ(freeze.sprite, "sprites/skins/viking/frozen.svg");
  EXPECT_TRUE(LiquidGame::icedOn(cc));
  cc.SetBurntAnimation();
  EXPECT_EQ(freeze.sprite, "sprites/skins/viking/burnt.svg");
  EXPECT_FALSE(LiquidGame::icedOn(cc));
  // A blast character is burnt by the very call that froze him in ice a moment ago.
  cc.isBlastCharacter = true;
  cc.SetFreezeAnimation();
  EXPECT_EQ(freeze.sprite, "sprites/skins/viking/burnt.svg");

  // A level's own picture for the pose is left as it is.
  freeze.sprite = "sprites/cart/snowdrift.svg";
  // Only pictures that belong to the character are swapped, so a level can use its own, like this
  // snowdrift, and keep it through a shock.
  cc.SetShockAnimation();
  EXPECT_EQ(freeze.sprite, "sprites/cart/snowdrift.svg");
}

// Status 0, 1 and 2 lead to poses 1, 2 and 3, one higher each time because pose 0 is idle. Only
// status 2 fails the level.
TEST(StatusReaction, OnlyTheFreezeLosesTheLevel) {
  const std::pair<int, size_t> cases[] = {{0, 1}, {1, 2}, {2, 3}};
  for (auto [status, pose] : cases) {
    LiquidGame game;
    auto& cc = game.character();
    game.frames(1);
    reactWithStatus(&cc.gameObject(), status);
    EXPECT_TRUE(LiquidGame::poseShown(cc, pose)) << status;
    EXPECT_EQ(game.gm->isLevelFailed, status == 2) << status;
  }
}

// The freeze that loses shows what took the character: ice freezes him, lava burns him (no ice).
TEST(StatusReaction, LavaBurnsWhereIceFreezes) {
  // Pose and loss are the same for both causes; the ice is the only difference checked here.
  for (FailCause cause : {FailCause::ice, FailCause::lava}) {
    LiquidGame game;
    auto& cc = game.character();
    game.frames(1);
    reactWithStatus(&cc.gameObject(), 2, cause);
    EXPECT_TRUE(LiquidGame::poseShown(cc, 3));
    EXPECT_EQ(LiquidGame::icedOn(cc), cause == FailCause::ice);
    EXPECT_TRUE(game.gm->isLevelFailed);
  }
}

// Spider counting on a level with target 2.
TEST(SpiderController, CountsTowardsTheTargetAndWinsOnTheLastOrARepeat) {
  enum class Second { none, sameSpider, otherSpider, childSpider };
  struct Case {
    Second second;
    int targetAfter;
    bool won;
  };
  const Case cases[] = {{Second::none, 1, false},
                        {Second::sameSpider, 1, true},
                        {Second::otherSpider, 0, true},
                        {Second::childSpider, 1, false}};
  for (const Case& c : cases) {
    LiquidGame game;
    game.lm->target = 2;
    auto& a = game.spider("A");
    auto& b = game.spider("B");
    // Set before the first frame, so the spider is a child from its start.
    b.isChildSpider = c.second == Second::childSpider;
    game.frames(1);
    a.SetFreezeAnimation();
    EXPECT_TRUE(a.isKilled);
    EXPECT_EQ(game.lm->target, 1);
    EXPECT_FALSE(game.gm->isLevelComplete) << "one spider of two";
    if (c.second == Second::sameSpider) a.SetFreezeAnimation();
    if (c.second == Second::otherSpider || c.second == Second::childSpider) b.SetFreezeAnimation();
    EXPECT_EQ(game.lm->target, c.targetAfter) << static_cast<int>(c.second);
    EXPECT_EQ(game.gm->isLevelComplete, c.won) << static_cast<int>(c.second);
    // A child spider is not even marked as killed, and in the repeat case the second spider was
    // never touched.
    EXPECT_EQ(b.isKilled, c.second == Second::otherSpider);
  }
}

// A target of 3 with two spiders leaves 1, so the level is not won and the happy pose must come
// from the freezing itself.
TEST(SpiderController, FreezePlaysTriggerTakesTheLookAndCheersTheCharacter) {
  LiquidGame game;
  auto& cc = game.character();
  game.lm->mainCharacter = &cc.gameObject();
  game.lm->target = 3;
  auto& ice = game.spider("Ice");
  auto& blast = game.spider("Blast");
  blast.isBlastSpider = true;
  game.frames(1);
  ice.SetFreezeAnimation();
  blast.SetFreezeAnimation();
  // The freeze only sets a trigger; the Animator needs a frame to move to the frozen clip.
  game.frames(1);
  EXPECT_EQ(ice.allClips[0]->getComponent<Animator>()->currentClip(), "frozen");
  ASSERT_EQ(ice._sprite.size(), 2u);
  // Every sprite the spider has gathered takes the look: ice for a plain spider, the eight bit
  // effect for a blast one.
  for (SpriteRenderer* s : ice._sprite) {
    EXPECT_NE(s->gameObject().getComponent<IcedEffect>(), nullptr);
    EXPECT_EQ(s->gameObject().getComponent<EightBitEffect>(), nullptr);
  }
  for (SpriteRenderer* s : blast._sprite) EXPECT_NE(s->gameObject().getComponent<EightBitEffect>(), nullptr);
  EXPECT_TRUE(LiquidGame::poseShown(cc, 4));
  // The target goes from 3 to 2 to 1, so the message ending in 1 appears once.
  EXPECT_EQ(game.log.count("LevelManager._instance.target1"), 1);
  ice.SetFreezeAnimation();
  EXPECT_EQ(ice._sprite[0]->gameObject().getComponents<IcedEffect>().size(), 2u) << "a second freeze adds the look again";
}

// The high target keeps this freeze from winning, leaving only the arming to be seen.
TEST(SpiderController, FreezeOnABlastAndIceLevelArmsTheBlast) {
  LiquidGame game;
  game.lm->isBlastAndIceLevel = true;
  game.lm->target = 5;
  auto& s = game.spider();
  game.frames(1);
  s.SetFreezeAnimation();
  EXPECT_TRUE(game.lm->isBlastLevel);
}

// A level with one object in each of the three sets, of which only the normal one starts active,
// and a camera whose shake shows whether a blast went off. The closing frame lets everything start
// before a test calls a blast.
struct BlastLevel : LiquidGame {
  BlastLevel() {
    GameObject& cam = create("Main Camera");
    shake = &cam.addComponent<CameraShake>();
    const std::pair<const char*, std::vector<GameObject*>*> sets[] = {
        {"Normal", &lm->normalObjects}, {"Blasted", &lm->blastObjects}, {"SpiderBlasted", &lm->spiderBlastObjects}};
    // The sets hold pointers to the level's own lists, so the objects go straight into the level,
    // and comparing addresses tells which set is the normal one.
    for (auto [name, list] : sets) {
      GameObject& o = create(name);
      o.setActive(list == &lm->normalObjects);
      list->push_back(&o);
    }
    frames(1);
  }
  // Looks at the first object only, which is enough as the constructor puts exactly one in each
  // list.
  bool shown(const std::vector<GameObject*>& list) const { return list[0]->activeSelf(); }
  CameraShake* shake = nullptr;
};

// The first call finds the flag clear, so it changes no object, shakes nothing and logs nothing,
// but arms the flag because the level is also an ice level. The second call then blasts: normal
// objects go, blasted ones come, and the camera shakes for 0.2 s.
TEST(LevelManagerBlast, ClearFlagBlastsNothingButAnIceLevelArmsTheNext) {
  BlastLevel game;
  game.lm->isBlastAndIceLevel = true;
  game.lm->Blast();
  EXPECT_TRUE(game.shown(game.lm->normalObjects));
  EXPECT_FALSE(game.shown(game.lm->blastObjects));
  EXPECT_EQ(game.shake->shakeDuration, 0.0f);
  EXPECT_EQ(game.log.count("blast"), 0);
  EXPECT_TRUE(game.lm->isBlastLevel);

  game.lm->Blast();
  EXPECT_FALSE(game.shown(game.lm->normalObjects));
  EXPECT_TRUE(game.shown(game.lm->blastObjects));
  EXPECT_FALSE(game.shown(game.lm->spiderBlastObjects));
  EXPECT_FLOAT_EQ(game.shake->shakeDuration, 0.2f);
  EXPECT_FLOAT_EQ(game.shake->shakeAmount, 0.1f);
  EXPECT_EQ(game.log.count("blast"), 1);
}

// Without the ice flag the first call does not arm anything, so the test sets isBlastLevel itself.
// The armed blast shows the spider set and leaves the ordinary blasted set hidden.
TEST(LevelManagerBlast, SpiderBlastOnlyWhileArmed) {
  BlastLevel game;
  game.lm->SpiderBlast();
  EXPECT_TRUE(game.shown(game.lm->normalObjects));
  EXPECT_FALSE(game.shown(game.lm->spiderBlastObjects));
  game.lm->isBlastLevel = true;
  game.lm->SpiderBlast();
  EXPECT_FALSE(game.shown(game.lm->normalObjects));
  EXPECT_TRUE(game.shown(game.lm->spiderBlastObjects));
  EXPECT_FALSE(game.shown(game.lm->blastObjects));
  EXPECT_FLOAT_EQ(game.shake->shakeDuration, 0.2f);
}

}  // namespace
