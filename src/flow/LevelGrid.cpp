/*
 * Marks the player's level in the grid and fills in the stars each time the grid opens, then
 * pulses the marked button frame by frame. onActivate picks the button and keeps its resting
 * scale, onFrame scales from that resting value, and onDeactivate puts it back.
 */
#include "flow/LevelGrid.h"

#include <cmath>

#include "core/GameData.h"
#include "flow/GameManager.h"
#include "platform/data/ComponentType.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace fp {

void LevelGrid::describe(ComponentType<LevelGrid>& t) {
  t.field("starSprite", &LevelGrid::starSprite)
      .field("emptyStarSprite", &LevelGrid::emptyStarSprite)
      .field("pulse", &LevelGrid::pulse)
      .field("pulsePeriod", &LevelGrid::pulsePeriod);
}

int LevelGrid::currentLevel() {
  const int level = GameData::GetSelectedLevel();
  return level >= 1 && level <= GameManager::kLevelCount ? level : 1;
}

GameObject* LevelGrid::button(int level) const {
  return gameObject().find("Level" + std::to_string(level));
}

void LevelGrid::onActivate() {
  const int selected = currentLevel();
  current_ = nullptr;
  for (int level = 1; level <= GameManager::kLevelCount; ++level) {
    GameObject* b = button(level);
    // A level without a button is passed over; if it is the selected one, current_ stays null and
    // nothing pulses.
    if (!b) continue;
    setShown(b->find("Current"), level == selected);
    const int stars = GameData::GetLevelStars(level);
    GameObject* row = b->find("Stars");
    setShown(row, stars > 0);
    for (int s = 1; row && s <= 3; ++s)
      if (GameObject* star = row->find("Star" + std::to_string(s)))
        if (auto* img = star->getComponent<Image>()) img->sprite = s <= stars ? starSprite : emptyStarSprite;
    if (level == selected) current_ = b;
  }
  if (current_) currentScale_ = current_->transform().localScale();
  elapsed_ = 0.0f;
}

// Without this, the next onActivate would take a half-pulsed size as the resting one, and the
// button could grow with each opening.
void LevelGrid::onDeactivate() {
  if (current_) current_->transform().setLocalScale(currentScale_);
}

void LevelGrid::onFrame() {
  if (!current_) return;
  elapsed_ += Time::deltaTime();
  // Swings between 1 and 1 + pulse, never below the resting size: with 0.06 and a period of 1.2 s
  // it starts at 1.03 and peaks at 1.06 after 0.3 s.
  const float s = 1.0f + pulse * 0.5f * (1.0f + std::sin(6.2831853f * elapsed_ / pulsePeriod));
  current_->transform().setLocalScale(currentScale_ * glm::vec3{s, s, 1.0f});
}

}  // namespace fp
