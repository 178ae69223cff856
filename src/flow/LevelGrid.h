#pragma once
// The level selection's grid shows where the player is and what is done. Each time it opens:
// the button of the stored "selectedLevel" (1 when none is stored or the game has looped past
// 37) shows its "Current" ring and pulses, so the eye goes there first; every won level shows its
// "Stars" row with the stars stored for it (GameData::GetLevelStars), the rest hide it. The
// buttons are the grid's children "Level1" to "Level37", as prefabs/LevelButton.prefab.json makes
// them (children "Current" and "Stars" with "Star1" to "Star3"). Nothing here locks a level:
// every button keeps its call.

#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class LevelGrid : public Component {
 public:
  std::string starSprite = "sprites/ui/star.svg";
  std::string emptyStarSprite = "sprites/ui/star_empty.svg";
  float pulse = 0.06f;        // of the button's size
  float pulsePeriod = 1.2f;   // seconds

  static void describe(ComponentType<LevelGrid>& t);

  // The level whose button is marked as the player's: the stored one, 1 when out of 1 to 37.
  static int currentLevel();
  GameObject* button(int level) const;
  GameObject* currentButton() const { return current_; }

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

 private:
  GameObject* current_ = nullptr;
  glm::vec3 currentScale_{1.0f};
  float elapsed_ = 0.0f;
};

}  // namespace fp
