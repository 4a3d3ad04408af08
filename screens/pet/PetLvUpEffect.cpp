/*
 * Runs the whole effect as one coroutine that ends by destroying its own object, so a copy serves
 * a single Show.
 */
#include "screens/pet/PetLvUpEffect.h"

#include <any>
#include <map>
#include <string>

#include "assets/AudioPlayer.h"
#include "core/EventCenter.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "features/pet/PetMgr.h"
#include "features/pet/PetShow.h"

namespace game::pet {

void PetLvUpEffect::Awake() {
    if (engine::Transform* main = transform().Find("mainEffect")) _mainEffect = &main->gameObject();
    // The false keeps the local placement; the visible part gets its world position later, in
    // PlayEffect.
    if (PetMgr* mgr = PetMgr::Instance()) transform().SetParent(&mgr->Root(), false);
}

void PetLvUpEffect::Show(engine::Vector3 effectPos, int petId, std::function<void()> callBack) {
    StartRoutine(PlayEffect(effectPos, petId, std::move(callBack)));
}

engine::Routine PetLvUpEffect::PlayEffect(engine::Vector3 effectPos, int petId, std::function<void()> finishCallBack) {
    const engine::Ref<PetLvUpEffect> self(this);
    AudioPlayer::Play("PetLvUp.mp3");
    if (_mainEffect) {
        _mainEffect->transform().set_position(effectPos);
        _mainEffect->SetActive(true);
    }
    PetMgr* mgr = PetMgr::Instance();
    if (mgr && mgr->CheckID(petId)) {
        EventCenter::Invoke(PetShow::EventName, PetRawImgAction{petId, PetRawImgAction::Kind::Click});
    }
    co_await engine::Seconds{Life};
    // The object may have been destroyed during the wait, and then neither the callback nor any
    // member may be touched.
    if (!self) co_return;
    if (finishCallBack) finishCallBack();
    // Stands last because it stops the very routine that calls it.
    BreakOff();
}

void PetLvUpEffect::BreakOff() {
    StopAllRoutines();
    engine::Destroy(&gameObject());
}

}  // namespace game::pet
