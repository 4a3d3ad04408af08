/*
 * Drives one box on either bar of the wish tree window, from its target data to what the player
 * sees and taps. SetItem stores the target and writes the threshold, then StatusStep asks the
 * derived class for a status and runs the matching setup only when it has changed. A tap on a
 * claimable box starts the claim on the manager; the claim event later brings the box back to
 * StatusStep to redraw. The base class owns this flow and the reward bubble, while the derived
 * classes decide the status and the look.
 */
#include "screens/events/wishtree/WishTreeTargetItem.h"

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/PlayerBaseData.h"
#include "core/Utils.Money.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/wishtree/WishTreeMgr.h"
#include "features/reward/RewardData.h"
#include "features/chat/PrivateChatWinParams.h"
#include "features/social/HeadImage.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "ui/CheckIslandInfo.h"
#include "ui/HeadClickUtils.h"
#include "ui/TapShowItem.h"
#include "ui/UserInfoShow.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::wishtree {

namespace {

using namespace widgets;

// Back from a taker's island: the camera home, then the tree's window again.
engine::Routine BackToTree() {
    // Each step is waited for, so the window opens only after the camera has finished its move.
    // Without a camera the first step is skipped and the window opens at once.
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::Main);
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::UIWishTree);
}

}  // namespace

// ---- common ----

void WishTreeTargetItemBase::Awake() {
    // None differs from what the derived classes return, so the first StatusStep always runs a
    // setup.
    _status = WishTreeTargetBoxStatus::None;
    _countText = Find<engine::ui::Text>(*this, "Count");
    _bubble = FindGo(*this, "Box/Reward");
    _tapShowReward = Find<TapShowItem>(*this, "Box/Reward");
    if (auto* button = Find<engine::ui::Button>(*this, "Box")) {
        // The listener holds a Ref and tests it on each click instead of relying on a raw pointer.
        // OnPointerDown is virtual, so the tap reaches the derived class.
        engine::Ref<WishTreeTargetItemBase> self(this);
        button->onClick().AddListener([self] {
            if (self) self->OnPointerDown();
        });
    }
    // Runs after the common parts are found. The derived class sets `_type` here, which claims and
    // claim results depend on.
    OnAwake();
}

void WishTreeTargetItemBase::OnEnable() {
    // WhileEnabled ties the listener to the enabled state, which is why it is added on every
    // enable and not once in Awake.
    EventCenter::AddListener(EventNames::WishTreeGetTargetRewardResult,
                             {this, &WishTreeTargetItemBase::OnClaimResult}, WhileEnabled());
}

void WishTreeTargetItemBase::SetItem(std::shared_ptr<WishTreeTargetInfo> targetInfo, int index) {
    _targetInfo = std::move(targetInfo);
    _index = index;
    gameObject().set_name(std::to_string(index));
    // With no info or an index outside the list, the call ends before the target, the text and the
    // status are touched.
    if (!_targetInfo || index < 0 || static_cast<std::size_t>(index) >= _targetInfo->targetList.size()) return;
    _targetData = _targetInfo->targetList[static_cast<std::size_t>(index)];
    SetContent();
    StatusStep();
}

void WishTreeTargetItemBase::StatusStep() {
    if (!_targetData) return;
    const WishTreeTargetBoxStatus status = GetNewStatus();
    // An unchanged status stops here, so repeated events do not restart animations or reopen a
    // bubble. A change from CanNotGet to NextTarget does count, and that is how the bubble opens
    // on the box that becomes next.
    if (status == _status) return;
    _status = status;
    switch (status) {
        // Both share one setup, which tells them apart by asking IsNextTarget for the bubble.
        case WishTreeTargetBoxStatus::NextTarget:
        case WishTreeTargetBoxStatus::CanNotGet: SetupStatus_UnGet(); break;
        case WishTreeTargetBoxStatus::CanGet: SetupStatus_CanGet(); break;
        case WishTreeTargetBoxStatus::HasGet: SetupStatus_HasGet(); break;
        case WishTreeTargetBoxStatus::None: break;
    }
}

void WishTreeTargetItemBase::OnClaimResult(const WishTreeTargetType& type) {
    // Boxes of both bars hear each result. All of the matching type check their status again, not
    // just the one claimed, as a claim may change its neighbours.
    if (type == _type) StatusStep();
}

void WishTreeTargetItemBase::OnClickBox() {
    if (!_targetInfo || !_targetData || !_targetInfo->CanGetReward(_targetData->Id)) return;
    // The routine is started on the manager, so it does not run on this box. Nothing is redrawn
    // here; the look changes when the claim result event arrives.
    if (WishTreeMgr* mgr = WishTreeMgr::Instance()) mgr->StartRoutine(mgr->GetTargetReward(_type, _targetData->Id));
}

void WishTreeTargetItemBase::OnPointerDown() {}

bool WishTreeTargetItemBase::IsNextTarget() const {
    return _targetInfo && _targetInfo->IsNextTarget(static_cast<std::size_t>(_index));
}

bool WishTreeTargetItemBase::IsBubbleShown() const { return _bubble && _bubble->activeSelf(); }

void WishTreeTargetItemBase::ShowBubble(bool show) {
    if (!_bubble) return;
    // Without a TapShowItem the bubble is switched directly, with no pop animation and no touch
    // handling.
    if (!_tapShowReward) {
        _bubble->SetActive(show);
    } else if (!show) {
        _tapShowReward->HideImmediately();
    } else {
        engine::Ref<WishTreeTargetItemBase> self(this);
        // A touch pops a shown bubble out, except the next target's, which stays.
        _tapShowReward->Show([self] {
            // The next target is looked up when the touch happens, not when the bubble opens, so a
            // box that has since stopped being next can be dismissed.
            if (self && !self->IsNextTarget() && self->_tapShowReward) self->_tapShowReward->Hide();
        });
    }
    // Filled after the pop-in starts: the personal box's bubble is its preview item, which
    // shows itself when set, and a bubble already showing would keep no touch handler.
    if (show && !_hasSetupReward) {
        // Rewards are filled in once, on the first show, and later shows reuse them. A bubble that
        // is never opened is never filled.
        _hasSetupReward = true;
        FillBubble();
    }
}

// ---- personal box ----

void WishTreeTargetItemSelf::OnAwake() {
    _type = WishTreeTargetType::Self;
    _hasSetupReward = false;
    _hookGO = FindGo(*this, "Box/Hook");
    _quanGO = FindGo(*this, "Box/quan");
    _liziGO = FindGo(*this, "Box/lizi");
    _boxAnimator = Find<engine::anim::Animator>(*this, "Box/Box");
    _effectAnimator = Find<engine::anim::Animator>(*this, "Box/lizi");
    _rewardItem = Find<RewardPreviewItem>(*this, "Box/Reward");
}

void WishTreeTargetItemSelf::SetContent() {
    if (_countText && _targetData)
        _countText->set_text(Utils::Format(Language::GetText("WishTree.SelfWish.Count", false), Utils::FormatNum(_targetData->Value())));
}

WishTreeTargetBoxStatus WishTreeTargetItemSelf::GetNewStatus() const {
    // Take a threshold of 50. With 30 wishes the box is NextTarget or CanNotGet; from 50 on it is
    // CanGet while the reward can be claimed, and HasGet otherwise.
    if (_targetInfo->WishCount < _targetData->Value())
        return IsNextTarget() ? WishTreeTargetBoxStatus::NextTarget : WishTreeTargetBoxStatus::CanNotGet;
    return _targetInfo->CanGetReward(_targetData->Id) ? WishTreeTargetBoxStatus::CanGet : WishTreeTargetBoxStatus::HasGet;
}

void WishTreeTargetItemSelf::SetBoxActive(bool active) {
    // The glow objects are switched first, so when the box turns on, the effect's animator sits on
    // an active object by the time "Show" is triggered.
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
    // Among the boxes not yet reached, only the next target shows its reward unasked; the others
    // wait for a tap.
    ShowBubble(IsNextTarget());
    SetBoxActive(false);
}

void WishTreeTargetItemSelf::FillBubble() {
    // The personal bubble is a single preview item, so only the first reward is shown. An empty
    // reward leaves it unset.
    if (_rewardItem && _targetData && _targetData->reward && _targetData->reward->RewardCount() > 0)
        _rewardItem->SetItem(_targetData->reward->GetRewardByIndex(0));
}

void WishTreeTargetItemSelf::OnPointerDown() {
    // A claimable box claims at once instead of showing its bubble. In any other state, taken
    // included, a tap shows the reward.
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
    _boxGO = FindGo(*this, "Box");
    _headGO = FindGo(*this, "PlayerHead");
    _headImage = Find<HeadImage>(*this, "PlayerHead");
    _headClick = Find<map::HeadClickUtils>(*this, "PlayerHead");
    _boxSpine = Find<engine::anim::SkeletonGraphic>(*this, "Box/Box");
}

void WishTreeTargetItemEntire::SetContent() {
    if (_countText && _targetData)
        _countText->set_text(Utils::Format(Language::GetText("WishTree.EntireWish.Count", false), Utils::ShortenMoney(_targetData->Value())));
}

WishTreeTargetBoxStatus WishTreeTargetItemEntire::GetNewStatus() const {
    // The order matters: a claimable box wins over a recorded taker, and a taker wins over the
    // not-taken states. Unlike the personal box, the wish count is not compared here; HasGet
    // depends on an entry for this target in the taker record.
    if (_targetInfo->CanGetReward(_targetData->Id)) return WishTreeTargetBoxStatus::CanGet;
    const WishTreeMgr* mgr = WishTreeMgr::Instance();
    std::shared_ptr<WishTreeData> data = mgr ? mgr->Data() : nullptr;
    if (data && data->entireBoxPlayerDict.count(_targetData->Id)) return WishTreeTargetBoxStatus::HasGet;
    return IsNextTarget() ? WishTreeTargetBoxStatus::NextTarget : WishTreeTargetBoxStatus::CanNotGet;
}

void WishTreeTargetItemEntire::SetupStatus_HasGet() {
    // The bubble is a child of Box, so hiding the box hides an open bubble with it.
    if (_boxGO) _boxGO->SetActive(false);
    if (_headGO) _headGO->SetActive(true);
    const WishTreeMgr* mgr = WishTreeMgr::Instance();
    std::shared_ptr<WishTreeData> data = mgr ? mgr->Data() : nullptr;
    // The head object is already on by now. Without a record or player data, only its picture and
    // click action are left as they were.
    if (!data || !_headImage) return;
    auto found = data->entireBoxPlayerDict.find(_targetData->Id);
    if (found == data->entireBoxPlayerDict.end() || !found->second.PlayerData) return;
    _headImage->SetHead(found->second.PlayerData->HeadUrl());
    SetHeadClick(found->second);
}

// The taker's card: the island visit leaves the tree's window and comes back to it once
// the camera is home again; the chat option leaves it for the private chat.
void WishTreeTargetItemEntire::SetHeadClick(const WishTreeData::EntireBoxPlayerInfo& taker) {
    if (!_headClick) return;
    auto enter = [] {
        if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UIWishTree);
    };
    // Started through CoroutineProxy because the visit has closed the tree window this box belongs
    // to, and the way back must not depend on it.
    auto leave = [] { CoroutineProxy::Start(BackToTree()); };
    auto visit = std::make_shared<CheckIslandInfo>(enter, leave);
    visit->BaseData = taker.PlayerData;
    // The id is copied out so that the chat action can run later without holding the `taker`
    // reference. PlayerData must not be null here; SetupStatus_HasGet checks it before calling.
    const UserId uid = taker.PlayerData->Uid;
    HeadClickInfo chat("UI.HeadOption.chat", [uid] {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        ui->CloseWin(WinID::UIWishTree);
        CoroutineProxy::Start(ui->OpenWin(WindowIds::PrivateChat, {}, PrivateChatWinParams{uid}));
    });
    _headClick->Init(UserHeadInfo(taker.PlayerData), visit, chat, UserCardScene::WishTreeTargetHead, "");
}

// Reverses what SetupStatus_HasGet does to head and box, and turns the box on before the bubble
// and the animation inside it are started.
void WishTreeTargetItemEntire::ShowBox(const char* animation) {
    if (_headGO) _headGO->SetActive(false);
    if (_boxGO) _boxGO->SetActive(true);
    ShowBubble(IsNextTarget());
    // The index picks the colour: "click" at index 2 gives "click_purple". Indexes above 3 stay on
    // red, as there are four colours.
    _boxAnimation = std::string(animation) + "_" + BoxColours[std::clamp(_index, 0, 3)];
    if (_boxSpine && _boxSpine->animationState()) _boxSpine->animationState()->SetAnimation(0, _boxAnimation, true);
}

void WishTreeTargetItemEntire::SetupStatus_CanGet() { ShowBox("click"); }
void WishTreeTargetItemEntire::SetupStatus_UnGet() { ShowBox("loop"); }

void WishTreeTargetItemEntire::FillBubble() {
    if (!_bubble || !_targetData || !_targetData->reward) return;
    // The search includes inactive objects, so the template is found even while the bubble is
    // hidden.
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
    // A taken box shows its taker's head, so a tap opens no bubble.
    if (_status == WishTreeTargetBoxStatus::HasGet) return;
    ShowBubble(true);
}

bool WishTreeTargetItemEntire::IsHeadShown() const { return _headGO && _headGO->activeSelf(); }

}  // namespace game::wishtree
