/*
 * Runs the invitation window with its stage cards and share buttons, and the window that counts
 * down to the event's start. Opening the invitation window shows the cards at once if the data is
 * in; otherwise it covers itself, asks the manager and polls until the data comes or the wait runs
 * out. A card draws itself from its stage info and claims its own reward, while the share buttons
 * claim theirs after a successful share. A refresh event then redraws the cards, either at once or
 * by flipping them one after another.
 */
#include "screens/events/cashout/UIEarningOnlineInvite.h"

#include <string>

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/NetUtils.h"
#include "core/PlayerBaseData.h"
#include "core/UserData.h"
#include "core/Utils.Images.h"
#include "core/Utils.Time.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/reward/RewardData.h"
#include "features/social/HeadImage.h"
#include "screens/events/cashout/CashoutUi.h"
#include "screens/events/cashout/UIEarningOnline.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "ui/SceneChanger.h"
#include "ui/UICdnImage.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"

namespace game::cashout {

namespace {

using namespace widgets;
using ui::Mgr;
using ClickListener = engine::ui::UIEvent<>::Listener;

void InviteTip(const char* key) { TopTip::ShowTopTip(Language::GetText(key), EarningOnlineMgr::TipSeconds); }

// Gives null both without an activity centre and when the centre has no record; the two countdowns
// below end quietly on that.
activity::ActivityDataPtr EventRecord() {
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    return centre ? centre->GetActDataByID(activity::ActivityName::EarningOnline) : nullptr;
}

}  // namespace

// ---- a stage card ----

void EarningInviteCheckItem::Awake() {
    const engine::Transform& root = transform();
    _normalHeadGo = FindGo(*this, "Head/Normal");
    _canRewardHeadGo = FindGo(*this, "Head/CanReward");
    _doneBgGo = FindGo(*this, "DoneBg");
    _unfinishedBgGo = FindGo(*this, "UnfinishedBg");
    _canGetRewardEffect = FindGo(*this, "Effect");
    _claimRewardBtn = engine::ComponentAt<engine::ui::Button>(root, "Claim");
    _previewItem = engine::ComponentAt<RewardPreviewItem>(root, "Reward");
    _noFriendIcon = FindGo(*this, "Head/NoFriend");
    _headImage = engine::ComponentAt<HeadImage>(root, "Head/Player/Image");
    _playerHead = engine::ComponentAt<engine::ui::CanvasGroup>(root, "Head/Player");
    _titleNormal = FindGo(*this, "TitleNormal");
    _titleRewarded = FindGo(*this, "TitleRewarded");
    _specialEffectGo = FindGo(*this, "Special");
    if (_claimRewardBtn) _claimRewardBtn->onClick().AddListener(ClickListener(this, &EarningInviteCheckItem::ClaimReward));
    // Puts the card in the state it has without stage info, the same one SetContent falls back to,
    // so it is defined before any data arrives.
    SetDefault();
}

void EarningInviteCheckItem::OnDestroy() {
    // The flip targets this card's transform, so it must not run on after the card is gone.
    if (_flip.valid()) _flip.Kill();
}

void EarningInviteCheckItem::SetContent(const std::any& obj) {
    // The pointer form of any_cast gives null on a mismatch and does not throw, but it wants the
    // exact type: a shared_ptr to const info would not match. A null info pointer is treated like
    // no info and resets the card.
    if (const auto* info = std::any_cast<EarningInviteCheckItemInfoPtr>(&obj); info && *info) {
        _itemInfo = *info;
        InitItem();
        return;
    }
    _itemInfo.reset();
    SetDefault();
}

// Needs _itemInfo to be set; SetContent makes sure of that before it calls.
void EarningInviteCheckItem::InitItem() {
    _selfStage = _itemInfo->Stage;
    if (_previewItem) {
        Show(&_previewItem->gameObject(), _itemInfo->InviteRewardData != nullptr);
        if (_itemInfo->InviteRewardData) _previewItem->SetItem(_itemInfo->InviteRewardData);
    }
    const bool hasPlayer = _itemInfo->PlayerData != nullptr;
    const EarningOnlineMgr* mgr = Mgr();
    // A card can be claimed when a friend fills it, its reward is not taken yet and the manager
    // still allows a claim. The first two alone leave it filled but not claimable, for which
    // ClaimReward has its own tip.
    SetItemState(_itemInfo->IsRewarded, hasPlayer, hasPlayer && !_itemInfo->IsRewarded && mgr && mgr->CanGetInvitSuccReward());
}

// Stores the three flags and then sets each part on or off, leaving none as it was, so the card
// can go from any state to any other. A finished card shows the done background and the rewarded
// title, with the head faded to 0.6.
void EarningInviteCheckItem::SetItemState(bool finishReward, bool hasPlayerInfo, bool canGetReward) {
    _hasPlayer = hasPlayerInfo;
    _inRewardState = hasPlayerInfo && !finishReward;
    _canGetReward = canGetReward;
    if (hasPlayerInfo && _headImage && _itemInfo && _itemInfo->PlayerData) _headImage->SetHead(_itemInfo->PlayerData->HeadUrl());
    if (_headImage) Show(&_headImage->gameObject(), hasPlayerInfo);
    Show(_noFriendIcon.get(), !hasPlayerInfo);
    Show(_doneBgGo.get(), finishReward);
    Show(_titleRewarded.get(), finishReward);
    Show(_unfinishedBgGo.get(), !finishReward);
    Show(_titleNormal.get(), !finishReward);
    if (_playerHead) _playerHead->set_alpha(finishReward ? 0.6f : 1.0f);
    // The highlight follows the same test ClaimReward makes, so a card shines exactly when a tap
    // on it sends a claim.
    const bool claimable = IsClaimable();
    Show(_canRewardHeadGo.get(), claimable);
    Show(_canGetRewardEffect.get(), claimable);
    Show(_normalHeadGo.get(), !claimable);
    Show(_specialEffectGo.get(), !finishReward);
}

void EarningInviteCheckItem::ClaimReward() {
    EarningOnlineMgr* mgr = Mgr();
    if (!IsClaimable() || !mgr) {
        // Picks the tip by state. A friend is there and the reward is still open: the claim limit
        // is the reason. With no friend, or with the reward already taken, _inRewardState is false
        // and the player is told to invite more.
        InviteTip(_hasPlayer && _inRewardState ? "EarningOnline.Invite.GetRewardLimit" : "EarningOnline.Invite.InviteMoreTip");
        return;
    }
    engine::Ref<EarningInviteCheckItem> self(this);
    CoroutineProxy::Start(mgr->RequestInviteReward(EarningOnlineRewardType::InviteSuccess, _selfStage, 0,
                                                   [self](bool ok, const pb::EarningOnlineRewardRpcRsp*) {
                                                       // On success the card turns to claimed by itself,
                                                       // without waiting for a new set of stage data. On
                                                       // failure it keeps its state, so the player can tap
                                                       // again.
                                                       if (self && ok) self->SetItemState(true, true, false);
                                                   }));
}

engine::anim::Animator* EarningInviteCheckItem::ClaimAnimator() const {
    return _claimRewardBtn ? _claimRewardBtn->gameObject().GetComponent<engine::anim::Animator>() : nullptr;
}

// Flips the card to new info by squeezing its height to a tenth, swapping the content and
// stretching it back, each half taking turnOverTime. A flip still running is killed first, or two
// sequences would pull at the same scale.
void EarningInviteCheckItem::PlayOverturnAnim(EarningInviteCheckItemInfoPtr newInfo) {
    if (_flip.valid()) _flip.Kill();
    // The button's animator is off during the flip and comes back on when the sequence completes.
    if (engine::anim::Animator* anim = ClaimAnimator()) anim->set_enabled(false);
    engine::Ref<EarningInviteCheckItem> self(this);
    _flip = engine::anim::Tweens::NewSequence();
    _flip.Append(engine::anim::TweenScale(transform(), engine::Vector3{1, 0.1f, 1}, turnOverTime).SetEase(engine::anim::Ease::OutSine));
    // The swap sits between the two halves, when the card is at its flattest and the change of
    // content is hardest to see. The info is captured by value, so it lives until then.
    _flip.AppendCallback([self, newInfo] {
        if (self) self->SetContent(std::any(newInfo));
    });
    _flip.Append(engine::anim::TweenScale(transform(), engine::Vector3{1, 1, 1}, turnOverTime).SetEase(engine::anim::Ease::OutSine));
    _flip.SetTarget(this);
    _flip.OnComplete([self] {
        if (!self) return;
        if (engine::anim::Animator* anim = self->ClaimAnimator()) anim->set_enabled(true);
    });
}

// ---- the invite buttons ----

std::shared_ptr<const RewardData> EarningOnlineInviteButtons::GetSendInviteReward(ShareWay way) {
    const EarningOnlineMgr* mgr = Mgr();
    return mgr ? mgr->EarningOnlineInviteInfo.GetSendShareReward(way) : nullptr;
}

// Needs both the buttons' own reward switch and a reward still open for this way of sharing.
bool EarningOnlineInviteButtons::IsCanGetReward(ShareWay way) {
    const EarningOnlineMgr* mgr = Mgr();
    return EnableReward() && mgr && mgr->EarningOnlineInviteInfo.CanGetSendReward(way);
}

// The three result handlers differ only in the way they report. A share that failed or was called
// off earns nothing and is dropped here.
void EarningOnlineInviteButtons::OnSendDialogueResult(const PlatformSocialResult& result) {
    if (result.IsSucc()) OnSendSuccess(ShareWay::Dialogue);
}

void EarningOnlineInviteButtons::OnSendShareResult(const PlatformSocialResult& result) {
    if (result.IsSucc()) OnSendSuccess(ShareWay::ShareAll);
}

void EarningOnlineInviteButtons::OnSendShareLocalResult(const PlatformSocialResult& result) {
    if (result.IsSucc()) OnSendSuccess(ShareWay::ShareLocal);
}

// The player may share as often as they like, but a claim is sent only while this way still has a
// reward to give. The bubbles are updated whether or not the claim went through, as they are
// worked out from the current data.
void EarningOnlineInviteButtons::OnSendSuccess(ShareWay way) {
    EarningOnlineMgr* mgr = Mgr();
    if (!mgr || !IsCanGetReward(way)) return;
    engine::Ref<EarningOnlineInviteButtons> self(this);
    CoroutineProxy::Start(mgr->RequestInviteReward(EarningOnlineRewardType::InviteSend, static_cast<std::int32_t>(way), 0,
                                                   [self](bool, const pb::EarningOnlineRewardRpcRsp*) {
                                                       if (self) self->SetRewardBubbleActive();
                                                   }));
}

// ---- the invitation window ----

void UIEarningOnlineInvite::OnAwake() {
    const engine::Transform& root = transform();
    // Takes Card0, Card1 and so on up to the first number that is missing. The names must run
    // without a gap: if Card3 were absent, Card4 and those after it would not be found.
    for (int i = 0;; ++i) {
        auto* card = engine::ComponentAt<EarningInviteCheckItem>(root, "Content/Cards/Card" + std::to_string(i));
        if (!card) break;
        _checkItemList.push_back(card);
    }
    _timeCountText = engine::ComponentAt<engine::ui::Text>(root, "Content/Time");
    _jumpBtn = engine::ComponentAt<engine::ui::Button>(root, "Content/Jump");
    _closeBtn = engine::ComponentAt<engine::ui::Button>(root, "Content/Close");
    _loading = FindGo(*this, "Content/Loading");
    _notice = FindGo(*this, "Content/Jump/Notice");
    _inviteButton = engine::ComponentAt<EarningOnlineInviteButtons>(root, "Content/Invite");
    _mask = FindGo(*this, "Mask");
    if (_closeBtn) _closeBtn->onClick().AddListener(ClickListener(this, &UIWin::CloseWithoutParam));
    engine::Ref<UIEarningOnlineInvite> self(this);
    if (_jumpBtn) _jumpBtn->onClick().AddListener([self] {
        // Started on CoroutineProxy, because this window closes in the next step and must not take
        // the opening of the main window with it.
        CoroutineProxy::Start(UIEarningOnline::Open());
        if (self) self->CloseWithoutParam();
    });
    if (EarningOnlineMgr* mgr = Mgr(); mgr && _jumpBtn) mgr->RegistEffectTarget(WinID::UIEarningOnlineInvite, &_jumpBtn->transform());
}

void UIEarningOnlineInvite::OnWinEnable() {
    EventCenter::AddListener(EventNames::FreshEarningOnlineInviteItems, {this, &UIEarningOnlineInvite::OnFreshItems},
                             WhileEnabled());
}

bool UIEarningOnlineInvite::IsMaskOn() const { return _mask && _mask->activeSelf(); }

void UIEarningOnlineInvite::OnOpen(const std::any&) {
    // Ends what an earlier opening may have left running, such as a second clock, a wait for data
    // or a round of flips, before new routines start.
    StopAllRoutines();
    StartRoutine(TimeCount());
    const EarningOnlineMgr* mgr = Mgr();
    if (mgr && mgr->IsInviteDataBack())
        SetContent();
    else
        StartRoutine(WaitForData());
}

// Writes the text before it tests for the end, so the last thing shown is the record's text for a
// finished event. It then stops and leaves the window open.
engine::Routine UIEarningOnlineInvite::TimeCount() {
    engine::Ref<UIEarningOnlineInvite> self(this);
    const activity::ActivityDataPtr record = EventRecord();
    while (self && record) {
        SetText(_timeCountText.get(), record->RemainTimeText());
        if (!record->IsActive()) co_return;
        co_await engine::Seconds{1};
    }
}

engine::Routine UIEarningOnlineInvite::WaitForData() {
    engine::Ref<UIEarningOnlineInvite> self(this);
    Show(_mask.get(), true);
    // Sharing stays out of reach until the data is there, since SetContent sets up the buttons
    // only then.
    if (_inviteButton) Show(&_inviteButton->gameObject(), false);
    Show(_loading.get(), true);
    Show(_notice.get(), false);
    if (_loading && _loading->transform().childCount() == 0) {
        engine::GameObject& overlay = *engine::GameObject::Create("LoadingItem");
        overlay.transform().SetParent(&_loading->transform(), false);
        overlay.AddComponent<LoadingItem>();
    }
    if (EarningOnlineMgr* mgr = Mgr()) {
        // The earning data is asked for directly only when both config tables are in; otherwise
        // the config is loaded first. Either way the loop below waits for the same sign,
        // IsInviteDataBack.
        if (mgr->StageRewardCfgBack && mgr->InviteBaseCfgBack)
            mgr->RequestEarningData();
        else
            mgr->LoadConfig();
    }
    // A stage table without its seven rows never completes the data: give up after a while
    // instead of keeping the window covered for good.
    float waited = 0;
    // The data is tested before the time, so a reply that comes in on the very frame the limit is
    // reached still counts. The manager is looked up anew each frame, as it may go away meanwhile.
    while (self && !(Mgr() && Mgr()->IsInviteDataBack())) {
        if (waited >= DataWaitSeconds) {
            Show(_mask.get(), false);
            Show(_loading.get(), false);
            NetUtils::BadNetwork();
            CloseWithoutParam();
            co_return;
        }
        co_await engine::NextFrame();
        // Adds up frame times: at 0.02 seconds a frame, 50 rounds make one second of waiting.
        waited += engine::Time::deltaTime();
    }
    if (!self) co_return;
    if (_inviteButton) Show(&_inviteButton->gameObject(), true);
    SetContent();
}

// Lifts the cover and draws everything from the data at hand. It serves the first drawing, the end
// of the wait and a refresh without flips, so it must not rely on what was shown before.
void UIEarningOnlineInvite::SetContent() {
    Show(_mask.get(), false);
    Show(_loading.get(), false);
    const EarningOnlineMgr* mgr = Mgr();
    Show(_notice.get(), mgr && mgr->HasEntranceNotice());
    if (_inviteButton) _inviteButton->Init(ShareType::EarningOnlineInvite);
    if (!mgr) return;
    // Cards count from 0 and stages from 1: Card0 gets stage 1 and Card6 stage 7.
    for (std::size_t i = 0; i < _checkItemList.size(); ++i)
        if (_checkItemList[i])
            _checkItemList[i]->SetContent(std::any(mgr->EarningOnlineInviteInfo.GetInfoData(static_cast<std::int32_t>(i) + 1)));
}

void UIEarningOnlineInvite::OnFreshItems(const bool& turnOver) {
    if (!turnOver) {
        SetContent();
        return;
    }
    // The flips take time, so they run as a routine of this window, which a new opening stops.
    StartRoutine(TurnOver());
}

// Starts the flips one after another, turnoverGapTime apart and with the same gap before the
// first, without waiting for one to end before the next begins. The mask keeps taps off the cards
// meanwhile and lifts once the last flip has started.
engine::Routine UIEarningOnlineInvite::TurnOver() {
    engine::Ref<UIEarningOnlineInvite> self(this);
    Show(_mask.get(), true);
    for (std::size_t i = 0; i < _checkItemList.size(); ++i) {
        co_await engine::Seconds{turnoverGapTime};
        if (!self) co_return;
        // Fetched for each card after its wait, so a card gets the info as it is at its turn.
        // Without a manager the card keeps its old content.
        const EarningOnlineMgr* mgr = Mgr();
        if (mgr && _checkItemList[i])
            _checkItemList[i]->PlayOverturnAnim(mgr->EarningOnlineInviteInfo.GetInfoData(static_cast<std::int32_t>(i) + 1));
    }
    Show(_mask.get(), false);
}

// ---- the waiting window ----

void UIEarningWaitingOnline::OnAwake() {
    const engine::Transform& root = transform();
    _closeBtn = engine::ComponentAt<engine::ui::Button>(root, "Content/Close");
    _showLeftTime = engine::ComponentAt<engine::ui::Text>(root, "Content/LeftTime");
    _bgCdnImg = engine::ComponentAt<UICdnImage>(root, "Content/Bg");
    if (_closeBtn) _closeBtn->onClick().AddListener(ClickListener(this, &UIWin::CloseWithoutParam));
    if (_bgCdnImg) {
        std::string country = Global::userData ? Global::userData->Country() : std::string();
        // The cast matters: a plain char may be negative, and std::tolower is undefined for such
        // values. A country of "TH" gives the image name "EarningWaiting_th".
        for (char& c : country) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        _bgCdnImg->set_Url(Utils::GetCdnImageUrlByI18N(Fmt("EarningWaiting_{0}", country), ImageDirectory));
    }
}

void UIEarningWaitingOnline::OnOpen(const std::any&) {
    // A reopened window would otherwise have two countdowns writing to the same text.
    StopAllRoutines();
    StartRoutine(CountDown());
}

engine::Routine UIEarningWaitingOnline::CountDown() {
    engine::Ref<UIEarningWaitingOnline> self(this);
    const std::string format = Language::GetText("Activity.Tips.WaitingOnline.time");
    while (self) {
        // Fetched again each second, unlike in the invitation window, so a start time that moves
        // is followed. If the record goes away, the routine ends and the window stays with its
        // last text.
        const activity::ActivityDataPtr record = EventRecord();
        if (!record) co_return;
        const std::int64_t left = record->StartTimestamp() - NewDays::LocalTimeStamp();
        // Exactly 0 is still shown as a time; the window closes on the first tick after the start,
        // when the difference has turned negative.
        if (left < 0) {
            CloseWithoutParam();
            co_return;
        }
        SetText(_showLeftTime.get(), Fmt(format, Utils::SecondToHMS(left)));
        co_await engine::Seconds{1};
    }
}

}  // namespace game::cashout
