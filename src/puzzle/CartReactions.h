#pragma once
// What the cart levels ask of the level's character and spiders. A null object, or one without a
// CharacterController, is skipped.

namespace fp {

class GameObject;

namespace cart {

void setHappy(GameObject* character);
void setShock(GameObject* character);
void setScared(GameObject* character);

// A pin or lever marked dropsOnCart was pulled: the running cart level is lost when its body lands,
// so the cart stays put under it and its character is scared.
void dropOnCart();
// Whether such a body is on its way (the cart's controls no longer answer).
bool doomed();

// Whether an active spider is left in the running scene.
bool spiderLeft();
// The first such spider, if any, crawls to the character (SpiderController::CrawlTo).
void spiderCrawlsTo(GameObject* character);
// Hides the spider that was touched when it is one (a level with two spiders must lose the one the
// boulder fell on), otherwise the first active spider found; false when there is none.
bool hideSpider(GameObject* touched);

}  // namespace cart
}  // namespace fp
