/*
 * Points the finger at the scratchable item and marks the hint as running in the manager's
 * isPlayingGuide, from construction until Exit. ScratchAtPosition clears canShowGuide, so sending
 * a scratch makes IsPause answer true.
 */
#include "features/events/scratchcard/ScratchCardGuide.h"

#include <any>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "features/events/scratchcard/ScratchCardMgr.h"
#include "features/guide/GuideRegistry.h"

namespace game::scratchcard {

namespace {

// Returns a copy, so the caller keeps no pointer into the guide manager's targets.
std::optional<GuideTarget> FetchItem() {
    if (!GuideMgr::HasInstance()) return std::nullopt;
    const GuideTarget* target = GuideMgr::Instance().GetTarget(GuideTargetID::ScratchCardItem);
    if (!target) return std::nullopt;
    return *target;
}

}  // namespace

ScratchCardGuide::ScratchCardGuide() {
    if (ScratchCardMgr* mgr = ScratchCardMgr::Instance()) mgr->isPlayingGuide = true;
}

engine::Routine ScratchCardGuide::MainGuide() {
    co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
    // Looked up after the wait, so an item registered in the meantime is found too.
    _target = FetchItem();
    SetMaskActive(false);
    ShowFingerOutMaskSyn(GuideTargetID::ScratchCardItem, std::string());
}

bool ScratchCardGuide::IsPause() {
    // Asked again as long as nothing was found; a target once cached is kept.
    if (!_target) _target = FetchItem();
    if (!_target) return true;
    // The cached copy's reference turns null once the item is destroyed.
    engine::Transform* item = _target->transform.get();
    if (!item || !item->gameObject().activeInHierarchy()) return true;
    ScratchCardMgr* mgr = ScratchCardMgr::Instance();
    return !mgr || !mgr->CanShowGuide();
}

void ScratchCardGuide::Exit() {
    OptionalGuideBase::Exit();
    if (ScratchCardMgr* mgr = ScratchCardMgr::Instance()) mgr->isPlayingGuide = false;
}

}  // namespace game::scratchcard
