#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

Component::Component(const Component& o) : Object(o), RoutineHost(o), enabled_(o.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::set_enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Transform::NoteChange();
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

bool Component::CanStartRoutine() const {
    return gameObject_ && !destroyed_ && gameObject_->activeInHierarchy();
}

}  // namespace engine
