#include "screens/events/recruitment/UIRecruitment.h"

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/Utils.Money.h"
#include "core/PlayerBaseData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityData.h"
#include "features/activity/ActivityName.h"
#include "features/events/recruitment/RecruitmentMgr.h"
#include "features/social/FriendData.h"
#include "features/social/HeadImage.h"
#include "features/social/PlatformSocialMgr.h"
#include "features/social/PlatformSocialTypes.h"
#include "state/Global.h"
#include "ui/ConfirmDialogs.h"
#include "ui/IAccountBinding.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/WindowManager.h"

namespace game::recruitment {

namespace {

engine::GameObject* Go(engine::GameObject* root, std::string_view path) {
    engine::Transform* found = root ? root->transform().Find(path) : nullptr;
    return found ? &found->gameObject() : nullptr;
}

template <class T>
T* Get(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = Go(root, path);
    return go ? go->GetComponent<T>() : nullptr;
}

void Click(engine::ui::Button* button, std::function<void()> action) {
    if (button) button->onClick().AddListener(std::move(action));
}

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->set_text(value);
}

RecruitmentMgr* Mgr() { return RecruitmentMgr::Instance(); }

ShareParam ShareOf(ShareType type, PlatformSocialCallback callback = {}) {
    return ShareParam(type, ShareOpenType::Initiative, ShareWay::Either, ShareActive::Invite, std::move(callback));
}

}  // namespace

// ---- slot ----

void RecruitmentItem::Awake() {
    _empty = Go(&gameObject(), "Empty");
    _filled = Go(&gameObject(), "Filled");
    _emptyName = Get<engine::ui::Text>(&gameObject(), "Empty/Name");
    _emptyEarnings = Get<engine::ui::Text>(&gameObject(), "Empty/Earnings");
    _name = Get<engine::ui::Text>(&gameObject(), "Filled/Name");
    _earnings = Get<engine::ui::Text>(&gameObject(), "Filled/Earnings");
    _status = Get<engine::ui::Text>(&gameObject(), "Filled/Status");
    _head = Get<HeadImage>(&gameObject(), "Filled/Head");
    _checkBtn = Get<engine::ui::Button>(&gameObject(), "Filled/Check");
    engine::Ref<RecruitmentItem> self(this);
    Click(_checkBtn.get(), [self] {
        if (!self || !self->_card) return;
        if (UIManager* ui = UIManager::Instance())
            CoroutineProxy::Start(ui->OpenWin(WinID::UIRecruitmentCard, {}, std::any(self->_card)));
    });
}

void RecruitmentItem::SetCard(RecruitCardPtr card) {
    _card = std::move(card);
    if (!_card) return;
    const bool filled = _card->uid >= 1;
    if (_empty) _empty->SetActive(!filled);
    if (_filled) _filled->SetActive(filled);
    if (!filled) {
        SetText(_emptyName.get(), _card->RecruitNameDesc());
        SetText(_emptyEarnings.get(), _card->RecruitEarningsDesc());
        if (_checkBtn) _checkBtn->gameObject().SetActive(false);
        return;
    }
    SetText(_name.get(), _card->RecruitNameDesc());
    SetText(_earnings.get(), _card->RecruitEarningsDesc());
    SetText(_status.get(), Language::GetText("UI.Recruitment.CheckBtn"));
    if (_head) _head->SetHead(_card->FriendHeadUrl());
    if (_checkBtn) _checkBtn->gameObject().SetActive(true);
}

bool RecruitmentItem::IsFilledShown() const { return _filled && _filled->activeSelf(); }

// ---- recruitment window (117) ----

void UIRecruitment::OnAwake() {
    engine::GameObject* root = &gameObject();
    engine::Ref<UIRecruitment> self(this);
    Click(Get<engine::ui::Button>(root, "Container/Close"), [self] {
        if (self) self->CloseWithoutParam();
    });
    Click(Get<engine::ui::Button>(root, "Container/Rule"), [self] {
        if (self) self->OpenRules();
    });
    Click(Get<engine::ui::Button>(root, "Container/Invite"), [self] {
        if (self) self->OnClickInvite();
    });
    _desc = Get<engine::ui::Text>(root, "Container/Desc");
    _timeGO = Go(root, "Container/Time");
    _timeText = Get<engine::ui::Text>(root, "Container/Time/Text");
    if (engine::GameObject* slots = Go(root, "Container/Slots"))
        for (engine::Transform* child : slots->transform().children())
            if (auto* item = child->gameObject().GetComponent<RecruitmentItem>()) _slots.push_back(item);
}

void UIRecruitment::OnWinEnable() {
    EventCenter::AddListener(EventNames::RefreshRecruitment, EventCenter::Listener(this, &UIRecruitment::DrawSlots), this);
    StartRoutine(CountDown());
}

void UIRecruitment::OnWinDisable() { EventCenter::RemoveListenersOf(this); }

void UIRecruitment::OnOpen(const std::any&) { StartRoutine(Fill()); }

void UIRecruitment::OnClose() {
    UIWin::OnClose();
    if (RecruitmentMgr* mgr = Mgr()) mgr->isGuideFinish = true;
    if (activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance())
        centre->RefreshActivityNotice(activity::ActivityName::Recruitment);
}

engine::Routine UIRecruitment::Fill() {
    engine::Ref<UIRecruitment> self(this);
    RecruitmentMgr* mgr = Mgr();
    if (!mgr) co_return;
    if (!mgr->isDataBack) {
        engine::Routine detail = mgr->RequestData();
        co_await std::move(detail);
        if (!self || !(mgr = Mgr())) co_return;
    }
    _cards = mgr->isGuideFinish ? &mgr->recruitData : &mgr->recruitFakeData;
    DrawSlots();
    if (mgr->isGuideFinish) {
        engine::Routine present = mgr->ShowRecruitCard();
        co_await std::move(present);
    }
}

void UIRecruitment::DrawSlots(const std::any&) {
    if (!_cards) return;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (i < _cards->recruitCardDataList.size()) {
            _slots[i]->gameObject().SetActive(true);
            _slots[i]->SetCard(_cards->recruitCardDataList[i]);
        } else {
            // The server lists fewer cards than there are slots: the rest stay empty.
            _slots[i]->gameObject().SetActive(false);
        }
    }
    const RecruitmentMgr* mgr = Mgr();
    SetText(_desc.get(), Utils::Format(Language::GetText("UI.Recruitment.Desc", false), mgr ? mgr->ActiveStar() : 0));
}

void UIRecruitment::OnClickInvite() {
    if (Global::IsGuest()) {
        CoroutineProxy::Start(Services::Get<IAccountBinding>().ShowGuestAccountBinding());
        return;
    }
    if (PlatformSocialMgr* social = PlatformSocialMgr::Instance()) social->Invite(ShareOf(ShareType::RecruitmentInvite, [](const PlatformSocialResult&) {}));
}

void UIRecruitment::OpenRules() {
    std::optional<UISimpleRuleWin::TitledContents> rules = UISimpleRuleWin::GetDoubleContsByLggKey("UI.Recruitment");
    if (!rules) return;
    const RecruitmentMgr* mgr = Mgr();
    for (std::vector<std::string>& lines : rules->second)
        for (std::string& line : lines) line = Utils::Format(line, mgr ? mgr->ActiveStar() : 0);
    CoroutineProxy::Start(UISimpleRuleWin::Show(std::move(rules->first), std::move(rules->second), false));
}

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
    while (self && record->LeftSecond() >= 0) {
        SetText(_timeText.get(), record->RemainTimeText());
        co_await engine::Seconds{1};
    }
}

// ---- card window (118) ----

void UIRecruitmentCard::OnAwake() {
    engine::GameObject* root = &gameObject();
    engine::Ref<UIRecruitmentCard> self(this);
    _shareBtn = Get<engine::ui::Button>(root, "Container/Share");
    _leftBtn = Get<engine::ui::Button>(root, "Container/Left");
    _rightBtn = Get<engine::ui::Button>(root, "Container/Right");
    _leftText = Get<engine::ui::Text>(root, "Container/Left/Text");
    _rightText = Get<engine::ui::Text>(root, "Container/Right/Text");
    _nick = Get<engine::ui::Text>(root, "Container/Nick");
    _gender = Get<engine::ui::Text>(root, "Container/Gender");
    _star = Get<engine::ui::Text>(root, "Container/Star");
    _head = Get<HeadImage>(root, "Container/Head");
    _headClickGO = Go(root, "Container/HeadClick");
    _roleName = Get<engine::ui::Text>(root, "Container/RoleName");
    _earnings = Get<engine::ui::Text>(root, "Container/Earnings");
    _state = Get<engine::ui::Text>(root, "Container/State");
    Click(_shareBtn.get(), [self] {
        if (self) self->Share();
    });
    Click(Get<engine::ui::Button>(root, "Container/Close"), [self] {
        if (self) self->CloseWithoutParam();
    });
    Click(_leftBtn.get(), [self] {
        if (self) self->OnClickLeft();
    });
    Click(_rightBtn.get(), [self] {
        if (self) self->OnClickRight();
    });
}

bool UIRecruitmentCard::IsActiviteStatus() const { return _card && _card->recruitCardStatus == RecruitCardStatus::Activite; }

void UIRecruitmentCard::OnOpen(const std::any& openParams) {
    const auto* card = std::any_cast<RecruitCardPtr>(&openParams);
    _card = card ? *card : nullptr;
    if (!_card) return;
    SetText(_nick.get(), _card->FriendNick());
    const bool woman = _card->friendData && _card->friendData->Sex() == PlayerBaseData::WoMan;
    SetText(_gender.get(), Language::GetText(woman ? "UI.RecruitmentCard.Female" : "UI.RecruitmentCard.Male"));
    if (_head) _head->SetHead(_card->FriendHeadUrl());
    SetText(_star.get(), std::to_string(_card->FriendStar()));
    SetText(_roleName.get(), _card->RecruitNameDesc());
    SetText(_earnings.get(), _card->RecruitEarningsDesc());
    SetText(_state.get(), _card->RecruitStatusDesc());
    const bool active = IsActiviteStatus();
    if (_headClickGO) _headClickGO->SetActive(!active);
    if (_shareBtn) _shareBtn->gameObject().SetActive(!active && Global::IsInternationalVersion());
    SetText(_leftText.get(), Language::GetText(active ? "UI.RecruitmentCard.ShareBtn" : "UI.RecruitmentCard.RecallBtn"));
    if (_leftBtn) _leftBtn->set_interactable(active || _card->recruitCardStatus == RecruitCardStatus::Escaped);
    SetText(_rightText.get(), Language::GetText(active ? "UI.RecruitmentCard.SureBtn" : "UI.RecruitmentCard.FireBtn"));
}

void UIRecruitmentCard::OnClose() {
    UIWin::OnClose();
    RecruitmentMgr* mgr = Mgr();
    if (!mgr) return;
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
        CloseWithoutParam();
        return;
    }
    engine::Ref<UIRecruitmentCard> self(this);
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
    if (!_card || !_card->friendData || !_card->friendData->IsSingleType(FriendType::FBandTencent)) return;
    PlatformSocialMgr* social = PlatformSocialMgr::Instance();
    if (!social) return;
    const std::vector<std::shared_ptr<FriendData>> friends{_card->friendData};
    social->SendQuiet(QuietMessageParam(ShareType::RecruitmentRecall, ShareActive::CallBack,
                                        [](const PlatformSocialResult& result) {
                                            if (result.Flag == PlatformSocialResultFlag::Succ)
                                                TopTip::ShowTopTip(Language::GetText("UI.quietMessage.SendSucce"), 2);
                                        },
                                        &friends, false));
}

}  // namespace game::recruitment
