/*
 * Runs one mail entry: a cover that unfolds into a detail with the text and rewards. SetItem fills
 * the entry and folds it at once; a tap on the cover goes through ShowDetail or HideDetail to the
 * Resize routine, which animates the height and reports each step as UpdateMailSize.
 * _currentReadItem holds the entry opened last, so that opening another folds it. A claim goes
 * through MessageCenterMgr, and either its answer or an UpdateMailRewardStatus event marks the
 * mail as claimed. The questionnaire variant also opens a web address.
 */
#include "screens/chat/MailItem.h"

#include <algorithm>

#include "core/EventCenter.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/Utils.Scene.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/chat/message/MailData.h"
#include "features/chat/message/MessageCenterMgr.h"
#include "ui/IRewardPreview.h"
#include "ui/RichText.h"
#include "ui/Widgets.h"

namespace game {

namespace {

// A missing rect counts as 0, so an entry without a detail opens to the cover's height.
float HeightOf(const engine::Ref<engine::ui::RectTransform>& rect) { return rect ? rect->sizeDelta().y : 0; }

}  // namespace

void MailItem::Awake() {
    engine::Transform& root = transform();
    _itemLayout = gameObject().GetComponent<engine::ui::LayoutElement>();
    _coverRectTrans = engine::ComponentAt<engine::ui::RectTransform>(root, "Cover");
    _hasReadIconGO = widgets::FindGo(root, "Cover/Head/Read");
    _notReadIconGO = widgets::FindGo(root, "Cover/Head/NotRead");
    _titleText = engine::ComponentAt<engine::ui::Text>(root, "Cover/Title");
    _sendDayText = engine::ComponentAt<engine::ui::Text>(root, "Cover/SendDay");
    _bgButton = engine::ComponentAt<engine::ui::Button>(root, "Cover");
    _detailRectTrans = engine::ComponentAt<engine::ui::RectTransform>(root, "Detail");
    _subTitleText = engine::ComponentAt<engine::ui::Text>(root, "Detail/SubTitle");
    _contentText = engine::ComponentAt<engine::ui::Text>(root, "Detail/Content");
    _expiryDateText = engine::ComponentAt<engine::ui::Text>(root, "Detail/ExpiryDate");
    _rewardsRootGO = widgets::FindGo(root, "Detail/RewardRoot");
    _rewardBtutton = engine::ComponentAt<engine::ui::Button>(root, "Detail/RewardRoot/GetReward");
    _rewardButtonText = engine::ComponentAt<engine::ui::Text>(root, "Detail/RewardRoot/GetReward/Text");
    if (engine::Transform* rewards = root.Find("Detail/RewardRoot/Rewards"))
        for (int i = 0; i < rewards->childCount(); ++i) _rewardItemList.push_back(&rewards->GetChild(i)->gameObject());
    if (_bgButton) _bgButton->onClick().AddListener([this] { OnClickBackground(); });
    if (_rewardBtutton) _rewardBtutton->onClick().AddListener([this] { OnClickGetReward(); });
    // Runs last because the questionnaire variant's hook needs _contentText to be bound already.
    OnAwake();
}

void MailItem::OnEnable() {
    // Registered under WhileEnabled, which is why OnDisable has no matching removal.
    EventCenter::AddListener(EventNames::UpdateMailRewardStatus, {this, &MailItem::OnRewardStatus}, WhileEnabled());
}

void MailItem::OnDisable() {
    if (_isShowingDetail) {
        _isShowingDetail = false;
        _tween.Stop();
        if (_itemLayout) _itemLayout->set_preferredHeight(HeightOf(_coverRectTrans));
        if (_detailRectTrans) _detailRectTrans->transform().set_localScale({1, 0, 1});
        // A tap switches the button off and the end of Resize switches it on again. A stopped
        // tween never gets there, so it is done here, and in SetItem for the same reason.
        if (_bgButton) _bgButton->set_interactable(true);
    }
}

void MailItem::SetItem(std::shared_ptr<MailData> data) {
    _mailData = std::move(data);
    // An entry can be refilled while open or moving. The reset comes before the null check, so it
    // also holds when there is no mail.
    _isShowingDetail = false;
    _tween.Stop();
    if (_itemLayout) _itemLayout->set_preferredHeight(HeightOf(_coverRectTrans));
    if (_detailRectTrans) _detailRectTrans->transform().set_localScale({1, 0, 1});
    if (_bgButton) _bgButton->set_interactable(true);
    if (!_mailData) return;
    UpdateReadMark();
    if (_titleText) _titleText->set_text(_mailData->title);
    if (_sendDayText) _sendDayText->set_text(_mailData->SendDayText());
    widgets::SetText(_subTitleText, _mailData->subTitle);
    widgets::SetText(_contentText, _mailData->content);
    widgets::SetText(_expiryDateText, _mailData->ExpiryDateText());
    const bool reward = _mailData->HasReward();
    if (_rewardsRootGO) _rewardsRootGO->SetActive(reward);
    // rewardData is dereferenced here, so HasReward must be true only when it is set.
    if (reward) Services::Get<IRewardPreview>().ShowForRewardPreviewItem(*_mailData->rewardData, _rewardItemList);
    UpdateRewardButton();
}

void MailItem::UpdateReadMark() {
    const bool done = _mailData && _mailData->IsDone();
    if (_hasReadIconGO) _hasReadIconGO->SetActive(done);
    if (_notReadIconGO) _notReadIconGO->SetActive(!done);
}

void MailItem::UpdateRewardButton() {
    if (!_rewardBtutton || !_mailData) return;
    const bool reward = _mailData->HasReward();
    // Without a reward the button disappears; once claimed it stays, relabelled and locked.
    _rewardBtutton->gameObject().SetActive(reward);
    if (_rewardButtonText) _rewardButtonText->set_text(Language::GetText(_mailData->hasGetReward ? "UI.msg.got" : "UI.msg.get"));
    Utils::SetButtonLocked(_rewardBtutton.get(), _mailData->hasGetReward, true);
}

void MailItem::MarkClaimed() {
    // Needs a mail: both callers make sure of one before calling.
    _mailData->hasGetReward = true;
    UpdateReadMark();
    UpdateRewardButton();
}

void MailItem::OnRewardStatus(const std::vector<std::int32_t>& ids) {
    if (!_mailData) return;
    if (std::find(ids.begin(), ids.end(), _mailData->id) != ids.end()) MarkClaimed();
}

void MailItem::OnClickBackground() {
    _tween.Stop();
    // Stays off until the animation ends, so a second tap cannot start another one midway.
    if (_bgButton) _bgButton->set_interactable(false);
    if (_isShowingDetail)
        HideDetail();
    else
        ShowDetail();
}

void MailItem::ShowDetail() {
    _isShowingDetail = true;
    if (_mailData)
        if (MessageCenterMgr* mgr = MessageCenterMgr::Instance()) {
            // Comes before UpdateReadMark, so that the mark is drawn from the state after reading.
            mgr->ReadMail(*_mailData);
            UpdateReadMark();
        }
    _tween = StartRoutine(Resize(HeightOf(_coverRectTrans) + HeightOf(_detailRectTrans), 1));
    MailItem* before = _currentReadItem.get();
    // An entry with this one's name is left alone even if it is another object. HideDetail returns
    // early when the earlier entry is already folded.
    if (before && before != this && before->gameObject().name() != gameObject().name()) before->HideDetail();
    _currentReadItem = this;
}

void MailItem::HideDetail() {
    if (!_isShowingDetail) return;
    _isShowingDetail = false;
    _tween.Stop();
    if (_bgButton) _bgButton->set_interactable(false);
    _tween = StartRoutine(Resize(HeightOf(_coverRectTrans), 0));
}

engine::Routine MailItem::Resize(float toHeight, float toScale) {
    // Starts from the current values and not from fully open or folded, so a tween that replaces a
    // stopped one goes on without a jump.
    const float fromHeight = _itemLayout ? _itemLayout->preferredHeight() : 0;
    const float fromScale = _detailRectTrans ? _detailRectTrans->transform().localScale().y : 0;
    float elapsed = 0;
    while (true) {
        // Capped at 1, so the last step lands exactly on the target however long the frame was.
        // Going from 100 to 400, three quarters of the duration gives 100 + 300 * 0.75 = 325.
        const float t = std::min(1.0f, elapsed / TweenDuration);
        if (_itemLayout) _itemLayout->set_preferredHeight(fromHeight + (toHeight - fromHeight) * t);
        if (_detailRectTrans) _detailRectTrans->transform().set_localScale({1, fromScale + (toScale - fromScale) * t, 1});
        EventCenter::Invoke(EventNames::UpdateMailSize, &gameObject());
        if (t >= 1) break;
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    if (_bgButton) _bgButton->set_interactable(true);
}

void MailItem::OnClickGetReward() { ClaimReward(); }

void MailItem::ClaimReward() {
    MessageCenterMgr* mgr = MessageCenterMgr::Instance();
    // A mail with id 0 is never claimed.
    if (!_mailData || _mailData->id == 0 || !mgr) return;
    // The answer may arrive when the entry is gone or shows another mail. The mail is therefore
    // held by itself and marked in any case, while the display changes only if the entry still
    // shows it.
    std::shared_ptr<MailData> mail = _mailData;
    engine::Ref<MailItem> self(this);
    StartRoutine(mgr->GetReward(
        mail->id,
        [self, mail](bool success) {
            if (!success) return;
            mail->hasGetReward = true;
            if (self && self->_mailData == mail) self->MarkClaimed();
            if (MessageCenterMgr* manager = MessageCenterMgr::Instance()) manager->OnGetMailReward({mail});
        },
        mail->type));
}

void MailItem_QuestionNaire::OnAwake() {
    // A tap on any link of the body does what the reward button does.
    auto* body = dynamic_cast<RichText*>(_contentText.get());
    // A body that is plain text has no links to listen to.
    if (!body) return;
    engine::Ref<MailItem_QuestionNaire> self(this);
    body->SetListener([self](const std::string&, const std::string&) {
        if (self) self->OnClickGetReward();
    });
}

void MailItem_QuestionNaire::OnClickGetReward() {
    const std::shared_ptr<MailData>& mail = Data();
    if (!mail) return;
    if (const auto* questionnaire = dynamic_cast<const MailData_QuestionNaire*>(mail.get())) {
        // A link that does not fill opens nothing, not the address built before.
        const std::optional<std::string> url = questionnaire->FillUrl();
        _url = url.value_or(std::string());
        if (!_url.empty()) MessageCenterMgr::OpenWebAddress(_url);
    }
    // Does not depend on the address: a mail without a link can still be claimed, and a link in a
    // claimed mail still opens.
    if (mail->HasReward() && !mail->hasGetReward) ClaimReward();
}

}  // namespace game
