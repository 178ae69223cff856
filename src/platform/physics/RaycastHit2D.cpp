/*
 * Reads the tag of the object that was hit.
 */
#include "platform/physics/RaycastHit2D.h"

#include "platform/scene/GameObject.h"

namespace fp {

const std::string& RaycastHit2D::tag() const {
  // Static, so the reference returned for an empty hit stays valid.
  static const std::string kNone;
  return object ? object->tag() : kNone;
}

}  // namespace fp
