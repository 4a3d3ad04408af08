/*
 * Runs the recruitment window, its slots and the card window for a single recruit. On opening, the
 * main window waits for the manager's data if needed, points at the real or the guide's card list,
 * draws one card per slot and then lets the manager present a recruit card. Pressing a filled
 * slot's button opens the card window, where the recruit's status decides what the buttons do. The
 * windows share state through RecruitmentMgr and its card objects, and a successful firing reaches
 * the slots through the RefreshRecruitment event. Callbacks and routines that can finish after a
 * window has gone hold a Ref to it and test that before use.
 */
#include "screens/events/recruitment/UIRecruitment.h"

#include "assets/ObjectCache.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/Utils.Images.h"
#include "core/Utils.Money.h"
#include "core/PlayerBaseData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityData.h"
#include "features/activity/ActivityName.h"
#include "features/chat/PrivateChatWinParams.h"
#include "features/events/recruitment/RecruitmentMgr.h"
#include "features/rank/IShareRewards.h"
#include "features/reward/RewardData.h"
#include "features/social/FriendData.h"
#include "features/social/HeadImage.h"
#include "features/social/PlatformSocialMgr.h"
#include "features/social/PlatformSocialTypes.h"
#include "features/social/ShareReward.h"
#include "screens/events/common/EventWindows.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/GuideTargets.h"
#include "state/IGuide.h"
#include "state/Global.h"
#include "ui/CheckIslandInfo.h"
#include "ui/ConfirmDialogs.h"
#include "ui/HeadClickUtils.h"
#include "ui/IAccountBinding.h"
#include "ui/UICdnImage.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::recruitment {

namespace {

using namespace widgets;

// Fetched again at each use rather than stored, and the callers here test it for null.
RecruitmentMgr* Mgr() { return RecruitmentMgr::Instance(); }

// Shows the role's sprite when there is one.
void SetIcon(engine::ui::Image* icon, std::shared_ptr<engine::assets::Sprite> sprite, bool nativeSize = false) {
    if (!icon) return;
    // A null sprite hides the whole icon object, so a reused slot does not keep showing the
    // previous role's picture.
    icon->gameObject().SetActive(sprite != nullptr);
    if (!sprite) return;
    icon->set_sprite(std::move(sprite));
    // The card window asks for this, so its icon takes the sprite's own size; slot icons keep the
    // size the prefab gave them.
    if (nativeSize) icon->SetNativeSize();
}

// Gives null when the cache or the card is missing, which SetIcon turns into a hidden icon.
std::shared_ptr<engine::assets::Sprite> IconOf(ObjectCache* icons, const RecruitCardPtr& card) {
    return icons && card ? icons->GetSprite(card->RecruitIconName()) : nullptr;
}

// Fixes the settings that the invite and the share have in common, so the two differ only in type
// and callback. Without a callback the result is not reported back.
ShareParam ShareOf(ShareType type, PlatformSocialCallback callback = {}) {
    return ShareParam(type, ShareOpenType::Initiative, ShareWay::Either, ShareActive::Invite, std::move(callback));
}

}  // namespace

// ---- slot ----

void RecruitmentItem::Awake() {
    // These paths must match the names given in the prefab's Slot builder. Later code tests most
    // parts before use, so a missing one drops out of the display.
    _empty = FindGo(&gameObject(), "Empty");
    _filled = FindGo(&gameObject(), "Filled");
    _emptyName = Find<engine::ui::Text>(&gameObject(), "Empty/Name");
    _emptyEarnings = Find<engine::ui::Text>(&gameObject(), "Empty/Earnings");
    _name = Find<engine::ui::Text>(&gameObject(), "Filled/Name");
    _earnings = Find<engine::ui::Text>(&gameObject(), "Filled/Earnings");
    _status = Find<engine::ui::Text>(&gameObject(), "Filled/Check/Status");
    _emptyIcon = Find<engine::ui::Image>(&gameObject(), "Empty/Icon");
    _icon = Find<engine::ui::Image>(&gameObject(), "Filled/Icon");
    for (engine::ui::Image* icon : {_emptyIcon.get(), _icon.get()})
        if (icon) icon->gameObject().SetActive(false);
    _head = Find<HeadImage>(&gameObject(), "Filled/Head");
    _checkBtn = Find<engine::ui::Button>(&gameObject(), "Filled/Check");
    engine::Ref<RecruitmentItem> self(this);
    OnClick(_checkBtn.get(), [self] {
        // The card is read at press time, so one handler registered here serves whichever card
        // SetCard stored last.
        if (!self || !self->_card) return;
        OpenWinAsync(WindowIds::UIRecruitmentCard, self->_card);
    });
}

void RecruitmentItem::SetCard(RecruitCardPtr card, std::shared_ptr<engine::assets::Sprite> icon) {
    _card = std::move(card);
    if (!_card) return;
    // The uid tells whether a friend holds the role: uid 0 shows the role's name and earnings on
    // the empty face, while uid 1 or higher shows the filled face with head, status and check
    // button.
    const bool filled = _card->uid >= 1;
    if (_empty) _empty->SetActive(!filled);
    if (_filled) _filled->SetActive(filled);
    if (!filled) {
        SetText(_emptyName.get(), _card->RecruitNameDesc());
        SetText(_emptyEarnings.get(), _card->RecruitEarningsDesc());
        SetIcon(_emptyIcon.get(), std::move(icon));
        if (_checkBtn) _checkBtn->gameObject().SetActive(false);
        return;
    }
    SetText(_name.get(), _card->RecruitNameDesc());
    SetText(_earnings.get(), _card->RecruitEarningsDesc());
    SetText(_status.get(), Language::GetText("UI.Recruitment.CheckBtn"));
    SetIcon(_icon.get(), std::move(icon));
    // The head is set only on the filled face, as an empty role has no friend to show.
    if (_head) _head->SetHead(_card->FriendHeadUrl());
    if (_checkBtn) _checkBtn->gameObject().SetActive(true);
}

// Reports the flag that SetCard last set on the filled face, and false while that face has not
// been found.
bool RecruitmentItem::IsFilledShown() const { return _filled && _filled->activeSelf(); }

// ---- recruitment window (117) ----

void UIRecruitment::OnAwake() {
    engine::GameObject* root = &gameObject();
    engine::Ref<UIRecruitment> self(this);
    OnClick(Find<engine::ui::Button>(root, "Container/Close"), CloseOf(this));
    OnClick(Find<engine::ui::Button>(root, "Container/Rule"), [self] {
        if (self) self->OpenRules();
    });
    auto* invite = Find<engine::ui::Button>(root, "Container/Invite");
    OnClick(invite, [self] {
        if (self) self->OnClickInvite();
    });
    if (invite) {
        _inviteGO = &invite->gameObject();
        // Hands the button to the guide as its target for the recruitment step, which is possible
        // only once the button has been found.
        Services::Get<IGuide>().SetTarget(GuideTargetID::RecruitmentBtn, &invite->transform(), GuideTargetType::UI);
    }
    _invitePic = Find<UICdnImage>(root, "Container/Invite/Picture");
    // Registered before OnOpen sets the picture's URL, so the end of the download cannot be
    // missed.
    if (_invitePic)
        _invitePic->SetDownloadCompleteCallback([self](bool) {
            // The callback ignores its bool argument, so the invite button is shown whichever
            // result is reported.
            if (self && self->_inviteGO) self->_inviteGO->SetActive(true);
        });
    _icons = Find<ObjectCache>(root, "Icons");
    _sharePreview = Find<RewardPreviewItem>(root, "Container/Invite/Bubble/Item");
    _desc = Find<engine::ui::Text>(root, "Container/Desc");
    _timeGO = FindGo(root, "Container/Time");
    _timeText = Find<engine::ui::Text>(root, "Container/Time/Text");
    // Collects the slots in child order, which DrawSlots relies on when it gives card i to slot i.
    // The raw pointers are to children of this window and are not owned by the list.
    if (engine::GameObject* slots = FindGo(root, "Container/Slots"))
        for (engine::Transform* child : slots->transform().children())
            if (auto* item = child->gameObject().GetComponent<RecruitmentItem>()) _slots.push_back(item);
}

void UIRecruitment::OnWinEnable() {
    // Both listeners are tied to the window being enabled, so no matching removal is needed in
    // OnClose.
    EventCenter::AddListener(EventNames::RefreshRecruitment, {this, &UIRecruitment::DrawSlots}, WhileEnabled());
    EventCenter::AddListener(EventNames::ShareRewardUpdate, {this, &UIRecruitment::OnShareRewardUpdate},
                             WhileEnabled());
    StartRoutine(CountDown());
}

void UIRecruitment::OnOpen(const std::any&) {
    StartRoutine(Fill());
    // The picture is requested at once and does not wait for Fill, which may be held up by the
    // data request.
    if (_invitePic) _invitePic->set_Url(Utils::GetCdnImageUrlByI18N("FBBtn.Invite", "img/changeLog/"));
}

void UIRecruitment::OnClose() {
    UIWin::OnClose();
    // Closing the window once ends the guide phase: the next Fill then takes recruitData instead
    // of recruitFakeData.
    if (RecruitmentMgr* mgr = Mgr()) mgr->isGuideFinish = true;
    if (activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance())
        centre->RefreshActivityNotice(activity::ActivityName::Recruitment);
}

// Loads, draws and presents in that order. The list must be chosen before DrawSlots, which does
// nothing without one, and the card is presented last so that it opens over slots already drawn.
engine::Routine UIRecruitment::Fill() {
    engine::Ref<UIRecruitment> self(this);
    RecruitmentMgr* mgr = Mgr();
    if (!mgr) co_return;
    if (!mgr->isDataBack) {
        engine::Routine detail = mgr->RequestData();
        co_await std::move(detail);
        // The window may have been destroyed and the manager replaced or removed during the wait,
        // so both are checked again before any member is touched.
        if (!self || !(mgr = Mgr())) co_return;
    }
    // Points into the manager's own data instead of copying it, so a later RefreshRecruitment
    // redraw shows the current cards. The manager keeps ownership.
    _cards = mgr->isGuideFinish ? &mgr->recruitData : &mgr->recruitFakeData;
    DrawSlots();
    _shareReward = Services::Get<IShareRewards>().GetRewardConfig(ShareRewardName::Recruitment, ShareChannel::Facebook, true);
    DrawShareReward();
    // While the guide's list is on show, no recruit card is presented over it.
    if (mgr->isGuideFinish) {
        engine::Routine present = mgr->ShowRecruitCard();
        co_await std::move(present);
    }
}

void UIRecruitment::DrawSlots() {
    // A refresh event can arrive before Fill has chosen a list; there is nothing to draw then.
    if (!_cards) return;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        // With two cards and four slots, slots 0 and 1 are activated and filled, and slots 2 and 3
        // are hidden. Cards beyond the last slot are not drawn.
        if (i < _cards->recruitCardDataList.size()) {
            _slots[i]->gameObject().SetActive(true);
            const RecruitCardPtr& card = _cards->recruitCardDataList[i];
            _slots[i]->SetCard(card, IconOf(_icons.get(), card));
        } else {
            // The server lists fewer cards than there are slots: the rest stay empty.
            _slots[i]->gameObject().SetActive(false);
        }
    }
    const RecruitmentMgr* mgr = Mgr();
    // The activation star count is put into the text, with 0 standing in when there is no manager.
    SetText(_desc.get(), Utils::Format(Language::GetText("UI.Recruitment.Desc", false), mgr ? mgr->ActiveStar() : 0));
}

void UIRecruitment::OnClickInvite() {
    // A guest is sent to account binding and the press ends there; the invite has to be pressed
    // again afterwards.
    if (Global::IsGuest()) {
        CoroutineProxy::Start(Services::Get<IAccountBinding>().ShowGuestAccountBinding());
        return;
    }
    engine::Ref<UIRecruitment> self(this);
    if (PlatformSocialMgr* social = PlatformSocialMgr::Instance())
        social->Invite(ShareOf(ShareType::RecruitmentInvite, [self](const PlatformSocialResult& result) {
            if (self) self->OnInviteResult(result.IsSucc());
        }));
}

void UIRecruitment::OnInviteResult(bool success) {
    // A reward is requested only after a successful invite and only while the stored one can still
    // be given.
    if (!success || !_shareReward || !_shareReward->CanReward()) return;
    engine::Ref<UIRecruitment> self(this);
    // Keeps the very object that was claimed. OnShareRewardUpdate may replace _shareReward while
    // the request runs, and the count must still go to this one, even if the window has gone.
    std::shared_ptr<ShareReward> reward = _shareReward;
    CoroutineProxy::Start(Services::Get<IShareRewards>().RequestShareReward(
        ShareRewardName::Recruitment, ShareChannel::Facebook, [self, reward](bool granted) {
            if (granted) ++reward->rewardCount;
            // Redraws after a refusal as well as a grant; once the raised count makes CanReward()
            // false, the bubble disappears.
            if (self) self->DrawShareReward();
        }));
}

// Re-reads the stored reward only: the bubble changes on the next fill or invite.
void UIRecruitment::OnShareRewardUpdate() {
    _shareReward = Services::Get<IShareRewards>().GetRewardConfig(ShareRewardName::Recruitment, ShareChannel::Facebook, false);
}

void UIRecruitment::DrawShareReward() {
    if (!_sharePreview) return;
    RewardDetailPtr first;
    // Only the first item of the reward is previewed. `first` stays null when there is no reward
    // or it can no longer be given, and that hides the bubble.
    if (_shareReward && _shareReward->CanReward()) first = RewardData(_shareReward->rewardData()).GetRewardByIndex(0);
    _sharePreview->gameObject().SetActive(first != nullptr);
    if (first) _sharePreview->SetItem(first);
}

void UIRecruitment::OpenRules() {
    std::optional<UISimpleRuleWin::TitledContents> rules = UISimpleRuleWin::GetDoubleContsByLggKey("UI.Recruitment");
    if (!rules) return;
    const RecruitmentMgr* mgr = Mgr();
    // Fills the star count into each rule line in place, before the lists are moved into the rule
    // window below.
    for (std::vector<std::string>& lines : rules->second)
        for (std::string& line : lines) line = Utils::Format(line, mgr ? mgr->ActiveStar() : 0);
    CoroutineProxy::Start(UISimpleRuleWin::Show(std::move(rules->first), std::move(rules->second), false));
}

// Redraws the remaining time once a second. Without a record, or with one that is done, it leaves
// the time display as it is; a record that shows no countdown hides it.
engine::Routine UIRecruitment::CountDown() {
    engine::Ref<UIRecruitment> self(this);
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    std::shared_ptr<activity::ActivityData> record = centre ? centre->GetActDataByID(activity::ActivityName::Recruitment) : nullptr;
    if (!record || record->IsDone) co_return;
    if (!record->IsShowLeftSecond()) {
        if (_timeGO) _timeGO->SetActive(false);
        co_return;
    }
    if (_timeGO) _timeGO->SetActive(true);
    // The window is tested again after each wait, before its members are used. Zero still counts:
    // if the value falls 2, 1, 0, -1, the text is drawn for the first three and the loop then
    // ends, leaving the last text standing.
    while (self && record->LeftSecond() >= 0) {
        SetText(_timeText.get(), record->RemainTimeText());
        co_await engine::Seconds{1};
    }
}

// ---- card window (118) ----

void UIRecruitmentCard::OnAwake() {
    engine::GameObject* root = &gameObject();
    engine::Ref<UIRecruitmentCard> self(this);
    _shareBtn = Find<engine::ui::Button>(root, "Container/Share");
    _leftBtn = Find<engine::ui::Button>(root, "Container/Left");
    _rightBtn = Find<engine::ui::Button>(root, "Container/Right");
    _leftText = Find<engine::ui::Text>(root, "Container/Left/Text");
    _rightText = Find<engine::ui::Text>(root, "Container/Right/Text");
    _nick = Find<engine::ui::Text>(root, "Container/Nick");
    _gender = Find<engine::ui::Text>(root, "Container/Gender");
    _star = Find<engine::ui::Text>(root, "Container/Star");
    _head = Find<HeadImage>(root, "Container/Head");
    _headClickGO = FindGo(root, "Container/HeadClick");
    _roleName = Find<engine::ui::Text>(root, "Container/RoleName");
    _earnings = Find<engine::ui::Text>(root, "Container/Earnings");
    _state = Find<engine::ui::Text>(root, "Container/State");
    _roleIcon = Find<engine::ui::Image>(root, "Container/Icon");
    _icons = Find<ObjectCache>(root, "Icons");
    // The head press is kept twice: the object, to show or hide it, and its component, to fill in
    // what it opens.
    if (_headClickGO) _headClick = _headClickGO->GetComponent<map::HeadClickUtils>();
    OnClick(_shareBtn.get(), [self] {
        if (self) self->Share();
    });
    OnClick(Find<engine::ui::Button>(root, "Container/Close"), CloseOf(this));
    // The left and right handlers are registered once and look at the card's status when pressed,
    // so OnOpen only has to change captions and states.
    OnClick(_leftBtn.get(), [self] {
        if (self) self->OnClickLeft();
    });
    OnClick(_rightBtn.get(), [self] {
        if (self) self->OnClickRight();
    });
}

// False without a card too, which sends the buttons to Recall and Fire; both test for the card
// themselves.
bool UIRecruitmentCard::IsActiviteStatus() const { return _card && _card->recruitCardStatus == RecruitCardStatus::Activite; }

void UIRecruitmentCard::OnOpen(const RecruitCardPtr& card) {
    _card = card;
    if (!_card) return;
    SetText(_nick.get(), _card->FriendNick());
    // Only WoMan selects the female text; a recruit without friendData gets the male one.
    const bool woman = _card->friendData && _card->friendData->Sex() == PlayerBaseData::WoMan;
    SetText(_gender.get(), Language::GetText(woman ? "UI.RecruitmentCard.Female" : "UI.RecruitmentCard.Male"));
    if (_head) _head->SetHead(_card->FriendHeadUrl());
    SetText(_star.get(), std::to_string(_card->FriendStar()));
    SetText(_roleName.get(), _card->RecruitNameDesc());
    SetText(_earnings.get(), _card->RecruitEarningsDesc());
    SetText(_state.get(), _card->RecruitStatusDesc());
    SetIcon(_roleIcon.get(), IconOf(_icons.get(), _card), true);
    SetHeadClick();
    const bool active = IsActiviteStatus();
    // A new recruit's head cannot be pressed. The corner share button is hidden for it as well,
    // because its left button already shares; otherwise that button appears only in the
    // international version.
    if (_headClickGO) _headClickGO->SetActive(!active);
    if (_shareBtn) _shareBtn->gameObject().SetActive(!active && Global::IsInternationalVersion());
    SetText(_leftText.get(), Language::GetText(active ? "UI.RecruitmentCard.ShareBtn" : "UI.RecruitmentCard.RecallBtn"));
    // The left button works for sharing a new recruit and for recalling an escaped one. In any
    // other status it still reads as recall but cannot be pressed.
    if (_leftBtn) _leftBtn->set_interactable(active || _card->recruitCardStatus == RecruitCardStatus::Escaped);
    // The captions must agree with OnClickLeft and OnClickRight: Activite gives share and sure,
    // any other status gives recall and fire.
    SetText(_rightText.get(), Language::GetText(active ? "UI.RecruitmentCard.SureBtn" : "UI.RecruitmentCard.FireBtn"));
}

// The recruit's card, whose island visit leaves both recruitment windows behind.
void UIRecruitmentCard::SetHeadClick() {
    if (!_headClick || !_card) return;
    std::shared_ptr<PlayerBaseData> base = _card->friendData ? _card->friendData->BaseData() : nullptr;
    // The card reads the head's player record, so a recruit without one still gets one.
    if (!base) base = std::make_shared<PlayerBaseData>(_card->uid, _card->FriendNick(), _card->FriendHeadUrl());
    // The first callback closes the windows by id through the manager and captures nothing, so it
    // does not depend on this window still existing. The second has nothing to do.
    auto visit = std::make_shared<CheckIslandInfo>(
        [] {
            if (UIManager* ui = UIManager::Instance()) {
                ui->CloseWin(WinID::UIRecruitment);
                ui->CloseWin(WinID::UIRecruitmentCard);
            }
        },
        [] {});
    visit->BaseData = base;
    // Copied out so that the chat option holds only the id and not the window or the card.
    const UserId uid = _card->uid;
    HeadClickInfo chat("UI.HeadOption.chat", [uid] {
        OpenWinAsync(WindowIds::PrivateChat, PrivateChatWinParams{uid});
    });
    _headClick->Init(UserHeadInfo(base), visit, chat, UserCardScene::None, "");
}

void UIRecruitmentCard::OnClose() {
    UIWin::OnClose();
    RecruitmentMgr* mgr = Mgr();
    if (!mgr) return;
    // Confirmation hangs on closing, not on a particular button, so the close button and the sure
    // button both activate a new recruit. Neither request is awaited here.
    if (IsActiviteStatus()) CoroutineProxy::Start(mgr->ActiveRecruit(_card, {}));
    CoroutineProxy::Start(mgr->ShowRecruitCard());
}

void UIRecruitmentCard::OnClickLeft() {
    if (IsActiviteStatus())
        Share();
    else
        Recall();
}

void UIRecruitmentCard::OnClickRight() {
    if (IsActiviteStatus()) {
        // Just closing is enough, since OnClose does the activation.
        CloseWithoutParam();
        return;
    }
    engine::Ref<UIRecruitmentCard> self(this);
    // Firing needs a yes from the dialog, and the card window may be closed before the answer
    // comes, so the Ref is tested as well.
    ConfirmOptionParam param(Language::GetText("UI.Recruitment.FirePanel.Tips"), [self](bool isConfirm) {
        if (isConfirm && self) self->Fire();
    }, Language::GetText("UI.Recruitment.FirePanel.FireBtn"), Language::GetText("UI.Recruitment.FirePanel.CancelBtn"));
    param.titleText = "";
    param.IsShowCancelButton = true;
    CoroutineProxy::Start(UIConfirmOption::Show(std::move(param)));
}

void UIRecruitmentCard::Fire() {
    RecruitmentMgr* mgr = Mgr();
    if (!mgr || !_card) return;
    engine::Ref<UIRecruitmentCard> self(this);
    // On failure the card stays open and the slots are left alone. On success the event comes
    // first and does not depend on this window, so the slots are redrawn even if the card has
    // already closed.
    std::function<void(bool)> done = [self](bool ok) {
        if (!ok) return;
        EventCenter::Invoke(EventNames::RefreshRecruitment);
        if (self) self->CloseWithoutParam();
    };
    CoroutineProxy::Start(mgr->FireRecruit(_card, std::move(done)));
}

void UIRecruitmentCard::Share() {
    if (PlatformSocialMgr* social = PlatformSocialMgr::Instance()) social->Share(ShareOf(ShareType::RecruitmentShare));
}

void UIRecruitmentCard::Recall() {
    // The recall message needs friend data that passes the FBandTencent check; for other recruits
    // the press has no effect.
    if (!_card || !_card->friendData || !_card->friendData->IsSingleType(FriendType::FBandTencent)) return;
    PlatformSocialMgr* social = PlatformSocialMgr::Instance();
    if (!social) return;
    const std::vector<std::shared_ptr<FriendData>> friends{_card->friendData};
    social->SendQuiet(QuietMessageParam(ShareType::RecruitmentRecall, ShareActive::CallBack,
                                        [](const PlatformSocialResult& result) {
                                            // Only a success is announced. The callback captures
                                            // nothing, so the tip appears even after the card
                                            // window has closed.
                                            if (result.Flag == PlatformSocialResultFlag::Succ)
                                                TopTip::ShowTopTip(Language::GetText("UI.quietMessage.SendSucce"), 2);
                                        },
                                        &friends, false));
}

}  // namespace game::recruitment
