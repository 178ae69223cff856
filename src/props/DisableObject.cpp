/*
 * Offers scene bindings one method that deactivates the whole object this component sits on, not
 * just the component.
 */
#include "props/DisableObject.h"

#include "platform/data/ComponentType.h"
#include "platform/scene/GameObject.h"

namespace fp {

void DisableObject::describe(ComponentType<DisableObject>& t) { t.method("DesableThis", &DisableObject::DesableThis); }

void DisableObject::DesableThis() { gameObject().setActive(false); }

}  // namespace fp
