#pragma once
// What the cart levels ask of the level's character and spiders. A null object, or one without a
// CharacterController, is skipped.

namespace fp {

class GameObject;

namespace cart {

void setHappy(GameObject* character);
void setShock(GameObject* character);
void setScared(GameObject* character);

// Whether an active spider is left in the running scene.
bool spiderLeft();
// Hides the spider that was touched when it is one (a level with two spiders must lose the one the
// boulder fell on), otherwise the first active spider found; false when there is none.
bool hideSpider(GameObject* touched);

}  // namespace cart
}  // namespace fp
