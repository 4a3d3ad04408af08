#include "screens/events/wishtree/WishTreeTargetItem.h"

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/PlayerBaseData.h"
#include "screens/events/wishtree/WishTreeUi.h"
#include "core/Utils.Money.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/wishtree/WishTreeMgr.h"
#include "features/reward/RewardData.h"
#include "features/social/HeadImage.h"
#include "screens/reward/RewardPreviewItem.h"

namespace game::wishtree {

namespace {


template <class T>
T* Part(engine::GameObject& root, std::string_view path) {
    return ui::PartOf<T>(&root, path);
}
engine::GameObject* PartObject(engine::GameObject& root, std::string_view path) { return ui::Node(&root, path); }

}  // namespace

// ---- common ----

void WishTreeTargetItemBase::Awake() {
    _status = WishTreeTargetBoxStatus::None;
    _countText = Part<engine::ui::Text>(gameObject(), "Count");
    _bubble = PartObject(gameObject(), "Box/Reward");
    if (auto* button = Part<engine::ui::Button>(gameObject(), "Box")) {
        engine::Ref<WishTreeTargetItemBase> self(this);
        button->onClick().AddListener([self] {
            if (self) self->OnPointerDown();
        });
    }
    OnAwake();
}

void WishTreeTargetItemBase::OnEnable() {
    EventCenter::AddListener(EventNames::WishTreeGetTargetRewardResult,
                             EventCenter::Listener(this, &WishTreeTargetItemBase::OnClaimResult), this);
}

void WishTreeTargetItemBase::OnDisable() { EventCenter::RemoveListenersOf(this); }

void WishTreeTargetItemBase::SetItem(std::shared_ptr<WishTreeTargetInfo> targetInfo, int index) {
    _targetInfo = std::move(targetInfo);
    _index = index;
    gameObject().set_name(std::to_string(index));
    if (!_targetInfo || index < 0 || static_cast<std::size_t>(index) >= _targetInfo->targetList.size()) return;
    _targetData = _targetInfo->targetList[static_cast<std::size_t>(index)];
    SetContent();
    StatusStep();
}

void WishTreeTargetItemBase::StatusStep() {
    if (!_targetData) return;
    const WishTreeTargetBoxStatus status = GetNewStatus();
    if (status == _status) return;
    _status = status;
    switch (status) {
        case WishTreeTargetBoxStatus::NextTarget:
        case WishTreeTargetBoxStatus::CanNotGet: SetupStatus_UnGet(); break;
        case WishTreeTargetBoxStatus::CanGet: SetupStatus_CanGet(); break;
        case WishTreeTargetBoxStatus::HasGet: SetupStatus_HasGet(); break;
        case WishTreeTargetBoxStatus::None: break;
    }
}

void WishTreeTargetItemBase::OnClaimResult(const std::any& args) {
    const auto* type = std::any_cast<WishTreeTargetType>(&args);
    if (type && *type == _type) StatusStep();
}

void WishTreeTargetItemBase::OnClickBox() {
    if (!_targetInfo || !_targetData || !_targetInfo->CanGetReward(_targetData->Id)) return;
    if (WishTreeMgr* mgr = WishTreeMgr::Instance()) mgr->StartRoutine(mgr->GetTargetReward(_type, _targetData->Id));
}

void WishTreeTargetItemBase::OnPointerDown() {}

bool WishTreeTargetItemBase::IsNextTarget() const {
    return _targetInfo && _targetInfo->IsNextTarget(static_cast<std::size_t>(_index));
}

bool WishTreeTargetItemBase::IsBubbleShown() const { return _bubble && _bubble->activeSelf(); }

void WishTreeTargetItemBase::ShowBubble(bool show) {
    if (!_bubble) return;
    if (show && !_hasSetupReward) {
        _hasSetupReward = true;
        FillBubble();
    }
    _bubble->SetActive(show);
}

// ---- personal box ----

void WishTreeTargetItemSelf::OnAwake() {
    _type = WishTreeTargetType::Self;
    _hasSetupReward = false;
    _hookGO = PartObject(gameObject(), "Box/Hook");
    _quanGO = PartObject(gameObject(), "Box/quan");
    _liziGO = PartObject(gameObject(), "Box/lizi");
    _boxAnimator = Part<engine::anim::Animator>(gameObject(), "Box/Box");
    _effectAnimator = Part<engine::anim::Animator>(gameObject(), "Box/lizi");
    _rewardItem = Part<RewardPreviewItem>(gameObject(), "Box/Reward");
}

void WishTreeTargetItemSelf::SetContent() {
    if (_countText && _targetData)
        _countText->set_text(Utils::Format(Language::GetText("WishTree.SelfWish.Count", false), Utils::FormatNum(_targetData->Value())));
}

WishTreeTargetBoxStatus WishTreeTargetItemSelf::GetNewStatus() const {
    if (_targetInfo->WishCount < _targetData->Value())
        return IsNextTarget() ? WishTreeTargetBoxStatus::NextTarget : WishTreeTargetBoxStatus::CanNotGet;
    return _targetInfo->CanGetReward(_targetData->Id) ? WishTreeTargetBoxStatus::CanGet : WishTreeTargetBoxStatus::HasGet;
}

void WishTreeTargetItemSelf::SetBoxActive(bool active) {
    for (auto* glow : {_quanGO.get(), _liziGO.get()})
        if (glow) glow->SetActive(active);
    if (_boxAnimator) _boxAnimator->SetTrigger(active ? "Active" : "Idle");
    if (_effectAnimator) _effectAnimator->SetTrigger("Show");
}

void WishTreeTargetItemSelf::SetupStatus_HasGet() {
    if (_hookGO) _hookGO->SetActive(true);
    ShowBubble(false);
    SetBoxActive(false);
}

void WishTreeTargetItemSelf::SetupStatus_CanGet() {
    if (_hookGO) _hookGO->SetActive(false);
    ShowBubble(false);
    SetBoxActive(true);
}

void WishTreeTargetItemSelf::SetupStatus_UnGet() {
    if (_hookGO) _hookGO->SetActive(false);
    ShowBubble(IsNextTarget());
    SetBoxActive(false);
}

void WishTreeTargetItemSelf::FillBubble() {
    if (_rewardItem && _targetData && _targetData->reward && _targetData->reward->RewardCount() > 0)
        _rewardItem->SetItem(_targetData->reward->GetRewardByIndex(0));
}

void WishTreeTargetItemSelf::OnPointerDown() {
    if (_targetInfo && _targetData && _targetInfo->CanGetReward(_targetData->Id))
        OnClickBox();
    else
        ShowBubble(true);
}

bool WishTreeTargetItemSelf::IsHookShown() const { return _hookGO && _hookGO->activeSelf(); }

// ---- server-wide box ----

void WishTreeTargetItemEntire::OnAwake() {
    _type = WishTreeTargetType::Entire;
    _hasSetupReward = false;
    _boxGO = PartObject(gameObject(), "Box");
    _headGO = PartObject(gameObject(), "PlayerHead");
    _headImage = Part<HeadImage>(gameObject(), "PlayerHead");
    _boxSpine = Part<engine::anim::SkeletonGraphic>(gameObject(), "Box/Box");
}

void WishTreeTargetItemEntire::SetContent() {
    if (_countText && _targetData)
        _countText->set_text(Utils::Format(Language::GetText("WishTree.EntireWish.Count", false), Utils::ShortenMoney(_targetData->Value())));
}

WishTreeTargetBoxStatus WishTreeTargetItemEntire::GetNewStatus() const {
    if (_targetInfo->CanGetReward(_targetData->Id)) return WishTreeTargetBoxStatus::CanGet;
    const WishTreeMgr* mgr = WishTreeMgr::Instance();
    std::shared_ptr<WishTreeData> data = mgr ? mgr->Data() : nullptr;
    if (data && data->entireBoxPlayerDict.count(_targetData->Id)) return WishTreeTargetBoxStatus::HasGet;
    return IsNextTarget() ? WishTreeTargetBoxStatus::NextTarget : WishTreeTargetBoxStatus::CanNotGet;
}

void WishTreeTargetItemEntire::SetupStatus_HasGet() {
    if (_boxGO) _boxGO->SetActive(false);
    if (_headGO) _headGO->SetActive(true);
    const WishTreeMgr* mgr = WishTreeMgr::Instance();
    std::shared_ptr<WishTreeData> data = mgr ? mgr->Data() : nullptr;
    if (!data || !_headImage) return;
    auto found = data->entireBoxPlayerDict.find(_targetData->Id);
    if (found != data->entireBoxPlayerDict.end() && found->second.PlayerData)
        _headImage->SetHead(found->second.PlayerData->HeadUrl());
}

void WishTreeTargetItemEntire::ShowBox(const char* animation) {
    if (_headGO) _headGO->SetActive(false);
    if (_boxGO) _boxGO->SetActive(true);
    ShowBubble(IsNextTarget());
    _boxAnimation = std::string(animation) + "_" + BoxColours[std::clamp(_index, 0, 3)];
    if (_boxSpine && _boxSpine->animationState()) _boxSpine->animationState()->SetAnimation(0, _boxAnimation, true);
}

void WishTreeTargetItemEntire::SetupStatus_CanGet() { ShowBox("click"); }
void WishTreeTargetItemEntire::SetupStatus_UnGet() { ShowBox("loop"); }

void WishTreeTargetItemEntire::FillBubble() {
    if (!_bubble || !_targetData || !_targetData->reward) return;
    auto* templateItem = _bubble->GetComponentInChildren<RewardPreviewItem>(true);
    if (!templateItem) return;
    std::vector<RewardPreviewItem*> items{templateItem};
    _targetData->reward->ShowByAutoLoadPreviewItem(templateItem->gameObject(), _bubble->transform(), items);
}

void WishTreeTargetItemEntire::OnPointerDown() {
    if (_targetInfo && _targetData && _targetInfo->CanGetReward(_targetData->Id)) {
        OnClickBox();
        return;
    }
    if (_status == WishTreeTargetBoxStatus::HasGet) return;
    ShowBubble(true);
}

bool WishTreeTargetItemEntire::IsHeadShown() const { return _headGO && _headGO->activeSelf(); }

}  // namespace game::wishtree
