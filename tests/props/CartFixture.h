#pragma once
// A cart level built in code: the level controller (GameManager with its failed badge and first
// tutorial), a tool-choice controller, a cart with one wheel carrying the character and the
// forward sensor, bubbles, tool props and option images. The character's shown pose tells which
// reaction it played.

#include <string>
#include <vector>

#include "TestGame.h"
#include "flow/GameManager.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "puzzle/NewLevelManager.h"
#include "puzzle/ObjectMovement.h"
#include "puzzle/CharacterController.h"
#include "puzzle/PlayerRayCastDetect.h"

namespace fp::test {

enum class Pose { none = -1, idle = 0, scared = 1, panic = 2, frozen = 3, happy = 4 };

class CartGame : public TestGame {
 public:
  explicit CartGame(int currentLevel = 1, int storedLevel = 1) {
    installPhysics(engine());
    Prefs::current().setInt("selectedLevel", storedLevel);
    GameObject& gmObj = create("GameManager");
    gm = &gmObj.addComponent<GameManager>();
    badge = &create("FailedImg");
    badge->setActive(false);
    gm->failedImg = badge;
    tutorial = &create("level1Tutorial");
    gm->level1Tutorial = tutorial;

    // Built hidden so that every setting is in place when the level activates, as from a file.
    levelObj = &create("CartLevel");
    levelObj->setActive(false);
    cartObj = &levelObj->createChild("miningCart");
    cart = &cartObj->addComponent<ObjectMovement>();
    cart->speed = 3.0f;
    wheel = &cartObj->createChild("Wheel");
    cart->wheels.push_back(wheel);
    characterObj = &cartObj->createChild("Character");
    character = &characterObj->addComponent<CharacterController>();
    for (int i = 0; i < 5; ++i) {
      GameObject& p = characterObj->createChild("Pose" + std::to_string(i));
      p.addComponent<SpriteRenderer>();
      character->allClips.push_back(&p);
    }
    sensorObj = &cartObj->createChild("Sensor");
    sensor = &sensorObj->addComponent<PlayerRayCastDetect>();

    level = &levelObj->addComponent<NewLevelManager>();
    level->currentLevel = currentLevel;
    level->movingObject = cartObj;
    level->mainCharacter = characterObj;
    level->targetFollow = cartObj;
    for (int i = 0; i < 3; ++i) {
      GameObject& b = levelObj->createChild("Bubble" + std::to_string(i));
      b.setActive(false);
      b.transform().setLocalScale({0, 0, 1});
      level->chatHead.push_back(&b);
    }
    for (const char* name : {"DynamiteProp", "Hammer", "Shovel"}) {
      GameObject& o = levelObj->createChild(name);
      o.addComponent<SpriteRenderer>();
      level->Objects.push_back(&o);
    }
    level->dynamite = &levelObj->createChild("Dynamite");
    level->dynamite->setActive(false);
    level->blastObj = &levelObj->createChild("Blast");
    level->blastObj->setActive(false);
    level->level1Options_1 = &levelObj->createChild("Options");
    for (int i = 0; i < 3; ++i)
      level->allOptionImages.push_back(&level->level1Options_1->createChild("Option" + std::to_string(i)).addComponent<Image>());
    levelObj->setActive(true);
    frames(1);  // first frames: both controllers publish themselves
  }

  // A 3D obstacle `x` units ahead of the world origin, 1 unit wide.
  GameObject& obstacle(const std::string& name, float x, int layer = 0) {
    GameObject& o = create(name);
    o.setLayer(layer);
    o.transform().setPosition({x, 0, 0});
    o.addComponent<BoxCollider3D>();
    return o;
  }

  Pose pose() const {
    for (int i = 0; i < 5; ++i)
      if (character->allClips[static_cast<size_t>(i)]->getComponent<SpriteRenderer>()->color.a > 0.5f)
        return static_cast<Pose>(i);
    return Pose::none;
  }

  GameManager* gm = nullptr;
  GameObject* badge = nullptr;
  GameObject* tutorial = nullptr;
  GameObject* levelObj = nullptr;
  GameObject* cartObj = nullptr;
  ObjectMovement* cart = nullptr;
  GameObject* wheel = nullptr;
  GameObject* characterObj = nullptr;
  CharacterController* character = nullptr;
  GameObject* sensorObj = nullptr;
  PlayerRayCastDetect* sensor = nullptr;
  NewLevelManager* level = nullptr;
};

}  // namespace fp::test
