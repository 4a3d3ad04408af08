/*
 * Presents a trial-card reward and, on confirm, plays its flight and books the time. OnOpen stores
 * the reward and fills the window; OnConfirm then either closes at once or starts Fly. Fly moves
 * the card, asks PetMgr to add the time, closes the window and afterwards restores the layout it
 * changed. The _flying flag ties these together: it blocks further confirms from the start of a
 * flight until the layout is back or the window is opened again.
 */
#include "screens/pet/UIGainPetTrailCard.h"

#include "assets/AudioPlayer.h"
#include "core/CoroutineProxy.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/pet/PetMgr.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardMgr.h"
#include "screens/pet/UISkillPet.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::pet {

namespace {

}  // namespace

engine::Routine UIGainPetTrailCard::Show(RewardDetailPtr trailReward, CloseCallback onClose) {
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    co_await ui->OpenWin(WindowIds::UIGainPetTrailCard, std::move(onClose), std::move(trailReward));
}

void UIGainPetTrailCard::OnAwake() {
    engine::Transform& root = *_transform;
    _rewardImg = engine::ComponentAt<engine::ui::Image>(root, "rewardImg");
    _confirmBtn = engine::ComponentAt<engine::ui::Button>(root, "confirmBtn");
    _rewardPropertyName = engine::ComponentAt<engine::ui::Text>(root, "rewardPropertyName");
    _rewardTime = engine::ComponentAt<engine::ui::Text>(root, "rewardTime");
    _uiSkillPet = engine::ComponentAt<UISkillPet>(root, "UISkillPet");
    _anim = gameObject().GetComponent<engine::anim::Animator>();
    if (engine::Transform* items = root.Find("hideItems"))
        for (engine::Transform* child : items->children()) _hideItems.push_back(&child->gameObject());
    if (_confirmBtn) _confirmBtn->onClick().AddListener([this] { OnConfirm(); });
}

void UIGainPetTrailCard::OnOpen(const std::shared_ptr<RewardDetailData>& p) {
    if (!p) {
        LogWrongOpenParams();
        return;
    }
    _reward = p;
    _flying = false;
    const int petId = _reward->SubKey();
    PetMgr* mgr = PetMgr::Instance();
    // The tips appear only for a pet already owned, the same case in which OnConfirm closes
    // without a flight.
    if (mgr && mgr->OwnPet(petId))
        StartRoutine(RewardMgr::ShowRewardSplitTips(std::make_shared<const RewardData>(_reward)));
    AudioPlayer::Play("MutipleWheelOpen.mp3");
    if (_rewardImg) StartRoutine(PropertyUtils::SetRewardIcon(_rewardImg, _reward));
    if (_rewardPropertyName)
        _rewardPropertyName->set_text(PropertyUtils::GetPropertyNameText(_reward->PropertyKey(), petId));
    if (_rewardTime) _rewardTime->set_text(mgr ? mgr->GetTrailCardTime(petId) : std::string());
    if (_uiSkillPet) {
        // The skill option stays hidden until Fly shows it as the card's destination.
        _uiSkillPet->gameObject().SetActive(false);
        _uiSkillPet->SetPet(petId, {});
    }
}

// A second tap during a flight must not start another Fly, which would save the card's position in
// mid-flight as the one to restore.
void UIGainPetTrailCard::OnConfirm() {
    if (_flying) return;
    PetMgr* mgr = PetMgr::Instance();
    if (!_reward || (mgr && mgr->OwnPet(PetId()))) {
        CloseWithoutParam();
        return;
    }
    _flying = true;
    // The close hides the window, which would stop its own routines before the restore.
    CoroutineProxy::Start(Fly());
}

// Runs on the proxy and so can outlive the window. That is why self is tested after each wait
// before a member is used.
engine::Routine UIGainPetTrailCard::Fly() {
    engine::Ref<UIGainPetTrailCard> self(this);
    const int petId = PetId();
    for (engine::GameObject* item : _hideItems) item->SetActive(false);
    if (_uiSkillPet) _uiSkillPet->gameObject().SetActive(true);
    auto* icon = _rewardImg ? engine::ui::AsRectTransform(&_rewardImg->transform()) : nullptr;
    // Saved before the tween moves the card; the end of the routine puts it back from here.
    if (icon) _orginPos = icon->anchoredPosition();
    // An enabled animator could write over the position and scale that the tweens set.
    if (_anim) _anim->set_enabled(false);
    co_await engine::NextFrame{};
    if (!self) co_return;
    if (icon && _uiSkillPet) {
        // A local position is used as an anchored one. The two agree when card and option share a
        // parent and the card is anchored at that parent's pivot.
        const engine::Vector3 to = _uiSkillPet->transform().localPosition();
        engine::ui::TweenAnchorPos(*icon, {to.x, to.y}, _flyTime).SetEase(engine::anim::Ease::InSine);
        engine::anim::TweenScale(*icon, _endScale, _flyTime).SetEase(engine::anim::Ease::InSine);
    }
    co_await engine::Seconds{_flyTime};
    if (!self) co_return;
    AudioPlayer::Play("AngryBirdWindbellHit.mp3");
    PetMgr* mgr = PetMgr::Instance();
    // On true, the routine waits until PetMgr has finished loading. The loop asks for the instance
    // again each frame, so it also ends if the manager goes away.
    if (mgr && mgr->AddTrailCardTime(petId)) {
        while (PetMgr::Instance() && PetMgr::Instance()->IsLoading()) co_await engine::NextFrame{};
        if (!self) co_return;
    }
    // Set a second time so that the option is refreshed after the time was added.
    if (_uiSkillPet) _uiSkillPet->SetPet(petId, {});
    co_await engine::Seconds{_waitForAnim};
    if (!self) co_return;
    CloseWithoutParam();
    // The layout goes back a frame after the close, so the card is not seen jumping to its old
    // place.
    co_await engine::NextFrame{};
    if (!self) co_return;
    if (_anim) _anim->set_enabled(true);
    if (icon) {
        icon->set_anchoredPosition(_orginPos);
        icon->set_localScale({1, 1, 0});
    }
    for (engine::GameObject* item : _hideItems) item->SetActive(true);
    _flying = false;
}

}  // namespace game::pet
