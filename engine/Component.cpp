/*
 * Implements copying, the first-time answer of a cached cast, and the enabled switch, which tells
 * the engine only when the component is attached and not destroyed.
 */
#include "engine/Component.h"

#include <typeinfo>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneShape.h"
#include "engine/Transform.h"

namespace engine {

// Attachment and lifecycle fields are not copied: they take their defaults, so the copy starts
// without an object and not awoken.
Component::Component(const Component& o) : Object(o), RoutineHost(o), enabled_(o.enabled_) {}

std::int32_t detail::ResolveCast(Component& c, CastTable& table, std::ptrdiff_t offsetOrNot) {
    // The low bit marks a match and the rest is the offset: 16 becomes 33, and 0 becomes 1,
    // distinct from the 0 of an unasked class.
    const std::int32_t entry = offsetOrNot == kNotA ? CastTable::kNot : static_cast<std::int32_t>(offsetOrNot * 2 + 1);
    // Inside a constructor or destructor the dynamic type is a base's: not the class's answer.
    const std::type_info* named = TypeOfId(c.typeId_);
    if (named && *named == typeid(c)) table.Set(c.typeId_, entry);
    return entry;
}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::set_enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject::HierarchyChanged();
    if (gameObject_ && !destroyed_) detail::ShapeChangedAt(gameObject_->transform(), false);
    Engine* engine = Engine::Current();
    if (!gameObject_ || destroyed_ || !engine) return;
    if (value)
        engine->Activate(this);
    else
        engine->Deactivate(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

// Being enabled is not required here, unlike in isActiveAndEnabled.
bool Component::CanStartRoutine() const {
    return gameObject_ && !destroyed_ && gameObject_->activeInHierarchy();
}

}  // namespace engine
