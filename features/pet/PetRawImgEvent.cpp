#include "features/pet/PetRawImgEvent.h"

#include <any>
#include <map>
#include <string>

#include "core/EventCenter.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "features/pet/PetShow.h"

namespace game::pet {

namespace {

void Raise(int id, const char* key, std::any value) {
    std::map<std::string, std::any> table{{"id", id}, {key, std::move(value)}};
    EventCenter::Invoke(PetShow::EventName, std::any(std::move(table)));
}

}  // namespace

void PetRawImgEvent::Awake() {
    for (engine::Transform* t = &transform(); t && !_petDetail; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            if (auto* source = dynamic_cast<const PetDetailSource*>(component.get())) {
                _petDetail = source;
                break;
            }
        }
    }
}

int PetRawImgEvent::PetId() const {
    // The window goes with its children, this area included, so it outlives it.
    return _petDetail ? _petDetail->PetDetailId() : 0;
}

void PetRawImgEvent::OnDrag(engine::ui::PointerEventData& e) { Raise(PetId(), "rotate", e.delta.x * DragFactor); }

void PetRawImgEvent::OnPointerDown(engine::ui::PointerEventData&) { Raise(PetId(), "pointerDown", true); }

void PetRawImgEvent::OnPointerUp(engine::ui::PointerEventData&) { Raise(PetId(), "pointerUp", true); }

}  // namespace game::pet
