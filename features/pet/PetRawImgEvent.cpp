/*
 * Turns touches on a window's pet image into events addressed by pet id. Awake looks up the source
 * of the id once; the handlers ask it again at each event, so a window that changes pets is
 * followed. Taps are not decided here: PetShow times the press and the release.
 */
#include "features/pet/PetRawImgEvent.h"

#include "core/EventCenter.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "features/pet/PetShow.h"

namespace game::pet {

namespace {

void Raise(int id, PetRawImgAction::Kind kind, float rotate = 0) {
    EventCenter::Invoke(PetShow::EventName, PetRawImgAction{id, kind, rotate});
}

}  // namespace

void PetRawImgEvent::Awake() {
    // Starts at this object and climbs, so the nearest source wins.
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

// A horizontal drag of 10 sends 10 * 0.7 = 7 degrees; vertical movement is dropped.
void PetRawImgEvent::OnDrag(engine::ui::PointerEventData& e) { Raise(PetId(), PetRawImgAction::Kind::Rotate, e.delta.x * DragFactor); }

void PetRawImgEvent::OnPointerDown(engine::ui::PointerEventData&) { Raise(PetId(), PetRawImgAction::Kind::PointerDown); }

void PetRawImgEvent::OnPointerUp(engine::ui::PointerEventData&) { Raise(PetId(), PetRawImgAction::Kind::PointerUp); }

}  // namespace game::pet
