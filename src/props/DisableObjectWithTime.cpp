/*
 * Each activation schedules a named delayed call, and its callback deactivates the whole object,
 * so showing the object again starts another countdown.
 */
#include "props/DisableObjectWithTime.h"

#include "platform/data/ComponentType.h"
#include "platform/scene/GameObject.h"

namespace fp {

void DisableObjectWithTime::describe(ComponentType<DisableObjectWithTime>& t) {
  t.field("time", &DisableObjectWithTime::time);
}

void DisableObjectWithTime::onActivate() {
  invoke("DisableWithTime", time, [this] { DisableWithTime(); });
}

void DisableObjectWithTime::DisableWithTime() { gameObject().setActive(false); }

}  // namespace fp
