/*
 * Reads and writes the layout position through the Transform's local position, and sets up the two
 * common anchor layouts.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/Transform.h"

namespace fp {

glm::vec2 RectTransform::anchoredPosition() const {
  const glm::vec3& p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
  const glm::vec3& cur = transform().localPosition();
  // Keeps z, which the 2D position does not cover.
  transform().setLocalPosition({p.x, p.y, cur.z});
}

void RectTransform::pin(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  setAnchoredPosition(position);
}

void RectTransform::stretch(float inset) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  pivot = {0.5f, 0.5f};
  // Counts the inset once per side: 10 in a parent 1080 wide leaves 1080 - 20 = 1060.
  sizeDelta = {-2.0f * inset, -2.0f * inset};
  setAnchoredPosition({0.0f, 0.0f});
}

}  // namespace fp
