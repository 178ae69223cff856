#pragma once
// A liquid level built in code: a bare level controller, the level's LevelManager and an
// AudioManager with three silent sound players, on a chosen stored level. Helpers build a
// character with its five poses and a spider with an animated body.

#include <string>

#include "TestGame.h"
#include "flow/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Animator.h"
#include "platform/render/IcedEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "core/AudioManager.h"
#include "puzzle/CharacterController.h"
#include "puzzle/LevelManager.h"
#include "puzzle/SpiderController.h"

namespace fp::test {

class LiquidGame : public TestGame {
 public:
  explicit LiquidGame(int storedLevel = 1) {
    Prefs::current().setInt("selectedLevel", storedLevel);
    gm = &create("GameManager").addComponent<GameManager>();
    lm = &create("Level").addComponent<LevelManager>();
    GameObject& sounds = create("Audio");
    audio = &sounds.addComponent<AudioManager>();
    audio->gaspSound = &sounds.createChild("Gasp").addComponent<AudioSource>();
    audio->screamSound = &sounds.createChild("Scream").addComponent<AudioSource>();
    audio->laughSound = &sounds.createChild("Laugh").addComponent<AudioSource>();
    frames(1);
  }

  // Poses 0..4 each with one sprite; pose 3's sprite carries an iced look.
  CharacterController& character(const std::string& name = "Character") {
    GameObject& root = create(name);
    auto& cc = root.addComponent<CharacterController>();
    for (int i = 0; i < 5; ++i) {
      GameObject& pose = root.createChild("Pose" + std::to_string(i));
      pose.addComponent<SpriteRenderer>();
      if (i == 3) pose.addComponent<IcedEffect>();
      cc.allClips.push_back(&pose);
    }
    cc.idleFire = &root.createChild("IdleFire");
    cc.scareFire = &root.createChild("ScareFire");
    cc.panicFire = &root.createChild("PanicFire");
    return cc;
  }

  // A body with an Animator ("idle", and "frozen" reached by the "freeze" trigger) and two sprites.
  SpiderController& spider(const std::string& name = "Spider") {
    GameObject& root = create(name);
    auto& sc = root.addComponent<SpiderController>();
    GameObject& body = root.createChild("Body");
    auto& anim = body.addComponent<Animator>();
    anim.clips = {AnimationClip{.name = "idle"}, AnimationClip{.name = "frozen"}};
    anim.transitions = {{"", "freeze", "frozen"}};
    body.addComponent<SpriteRenderer>();
    body.createChild("Leg").addComponent<SpriteRenderer>();
    sc.allClips.push_back(&body);
    return sc;
  }

  static Color colorOf(const GameObject* pose) { return pose->getComponent<SpriteRenderer>()->color; }
  static bool poseShown(const CharacterController& cc, size_t i) { return colorOf(cc.allClips[i]).a == 1.0f; }
  static bool icedOn(const CharacterController& cc) { return cc.allClips[3]->getComponent<IcedEffect>()->enabled(); }
  static void press(Component& c) { c.onPress(PointerEvent{}); }

  GameManager* gm = nullptr;
  LevelManager* lm = nullptr;
  AudioManager* audio = nullptr;
};

}  // namespace fp::test
