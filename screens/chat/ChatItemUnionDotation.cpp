/*
 * Draws the chat rows in which a union member asks for a prop or a card, and lets the viewer
 * donate it. SetExtraInfo stores the message, fills the labels and refreshes the button; Gather
 * then collects the facts for UnionDotationCheck, which picks the reason for a refusal. A tap runs
 * the same check again, this time with a tip, before Donate sends the request. The answer returns
 * through ResultFor, either to the row or, if the row has moved on, to the request alone. The
 * canSend flag lives on the request that the message carries, not on the row, so it survives a row
 * being reused.
 */
#include "screens/chat/ChatItemUnionDotation.h"

#include "assets/IActivity.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "assets/TopTip.h"
#include "core/ReportDataBase.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/Utils.Scene.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/card/GuardCardData.h"
#include "features/card/GuardCardMgr.h"
#include "features/chat/ChatExtras.h"
#include "features/chat/ChatRecords.h"
#include "features/chat/ChatText.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardDetailData.h"
#include "features/reward/RewardMgr.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "features/social/trade/TradeTypes.h"
#include "features/union/UnionData.h"
#include "features/union/UnionDotationData.h"
#include "features/union/donate/UnionDotationCardData.h"
#include "screens/chat/UIUnionDonationCardItem.h"
#include "state/Global.h"

namespace game {

namespace {

// Events that can change how many props the viewer owns; the property row listens to each of them.
constexpr EventName kPropEvents[] = {EventNames::OnPuzzleDataBack,        EventNames::OnSendPuzzleSuccess,
                                     EventNames::OnAngryBirdDataBack,     EventNames::AngryBirdUpdateProp,
                                     EventNames::OnIndentMissionDataBack, EventNames::OnIndentMissionNumChange};
constexpr auto kCardEvent = EventNames::GuardCardNumChange;

}  // namespace

// The result has three forms: nullopt allows the donation, an empty string refuses it silently,
// and any other string is the text key of the reason. The order decides which reason is told: an
// expired request for something the viewer lacks reports HasExpire, not NotEnough.
std::optional<std::string> UnionDotationCheck(const UnionDotationCheckInput& in) {
    if (!in.hasExtra || !in.canSend) return std::string();
    // The expiry second itself is already too late: time 100 against expiry 100 is refused, 99
    // passes.
    if (in.serverTime >= in.expireTimestamp) return std::string("Union.Dotation.Chat.TopTips.HasExpire");
    if (!in.activityOnline) return std::string("Union.Dotation.Chat.TopTips.ActivityOffline");
    if (!in.requesterIsMember) return std::string("Union.Dotation.Chat.TopTips.HasLeft");
    // Owning exactly the asked number is enough: 3 of 3 passes, 2 of 3 is refused.
    if (in.ownNum < in.askedNum) return std::string("Union.Dotation.Chat.TopTips.NotEnough");
    if (in.allFriendSend) return std::string("Union.Dotation.Chat.TopTips.IsAllFriendSend");
    // Read for cards alone; the property row leaves both isCard and cardSendable unset.
    if (in.isCard && !in.cardSendable) return std::string("Union.Dotation.Chat.TopTips.CardCannotSend");
    return std::nullopt;
}

// ---- what both rows share ----

ChatItemUnionDotationBase::~ChatItemUnionDotationBase() = default;

void ChatItemUnionDotationBase::OnAwake() {
    if (_dotationButton) _dotationButton->onClick().AddListener([this] { OnDotationClick(); });
}

// The listeners are added with WhileEnabled(), so each enabling adds them again, and the refresh
// picks up counts that changed while the row was off.
void ChatItemUnionDotationBase::OnItemEnable() {
    RefreshButton();
    ListenToOwnNum();
}

// Must run before anything else in SetExtraInfo, as the checks below read these two fields. A null
// message, or an extra of another kind, leaves _extraMsg null.
void ChatItemUnionDotationBase::Store(const std::shared_ptr<ChatMsg>& info) {
    _msg = info;
    _extraMsg = info ? std::dynamic_pointer_cast<UnionDotationExtraMsg>(info->extraInfo) : nullptr;
}

bool ChatItemUnionDotationBase::IsOwnRequest() const {
    return _msg && Global::userData && _msg->senderID == Global::userData->uid;
}

// A row without a button counts as locked.
bool ChatItemUnionDotationBase::buttonLocked() const { return !_dotationButton || !_dotationButton->interactable(); }

// Keeps two states apart. The viewer's own request, or one whose activity is over, locks the
// button; a request that merely fails the check leaves it tappable so that the tap can explain.
void ChatItemUnionDotationBase::RefreshButton() {
    if (!_msg || IsOwnRequest() || IsActOutline()) {
        Utils::SetButtonLocked(_dotationButton.get(), true, true);
        _colourful = false;
        return;
    }
    Utils::SetButtonLocked(_dotationButton.get(), false, false);
    if (_ownNumText) _ownNumText->set_text(ChatText("Union.Dotation.Chat.Tips.OwnNum", OwnNum()));
    // A grey button still takes the tap, which tells why.
    _colourful = CheckCanDonate(false);
    if (_dotationButton) Utils::SetGreyStatusRecursively(&_dotationButton->gameObject(), _colourful);
}

// Turns the check's answer into yes or no. The empty key refuses without a tip even when tips are
// wanted, for example when canSend is already false.
bool ChatItemUnionDotationBase::CheckCanDonate(bool showTips) {
    const auto failed = UnionDotationCheck(Gather());
    if (!failed) return true;
    if (showTips && !failed->empty()) TopTip::ShowTopTip(ChatText(*failed), 2);
    return false;
}

void ChatItemUnionDotationBase::OnDotationClick() {
    // The colour shown may be old: time runs on and counts change between refreshes, so the tap
    // checks afresh.
    if (!CheckCanDonate(true)) return;
    Donate();
}

void ChatItemUnionDotationBase::OnDonationResult(bool success, std::int32_t ret, std::int32_t contribution) {
    // Only the two lock codes leave the request open for another try. Any other code, success
    // included, clears canSend, after which the check refuses silently.
    if (_extraMsg) _extraMsg->canSend = ret == SlingshotLockCode || ret == PicLockCode;
    if (success) {
        if (_extraMsg && _extraMsg->PropData) UnionDotationData::Report(_extraMsg->PropData->PropertyKey(), ReportAction::DonateProp);
        // A zero contribution shows no reward.
        if (contribution > 0) RewardMgr::DisplayRewardOf(RewardMgr::GetDisplayParamsForContribution(contribution));
    }
    // Comes last so that the button reflects the new canSend and the new count.
    RefreshButton();
}

// Rows are clones of a template, so each stored reference has to be moved from the template's
// object to the clone's own. A new reference field needs a line here, or the clone would keep
// using the template's.
void ChatItemUnionDotationBase::RemapReferences(const engine::CloneMap& map) {
    UIChatMsgBase::RemapReferences(map);
    _contentText = map.Map(_contentText.get());
    _ownNumText = map.Map(_ownNumText.get());
    _dotationButton = map.Map(_dotationButton.get());
}

namespace {

// The answer reaches the row only while it still shows the same request; the request's
// flag changes either way.
// A row is a copy of the list's template: only a reference of its own knows it has gone.
ITradeSourceHandler::GiftCallback ResultFor(ChatItemUnionDotationBase* self, std::shared_ptr<UnionDotationExtraMsg> extra) {
    engine::Ref<ChatItemUnionDotationBase> row(self);
    return [row, extra](bool success, std::int32_t ret, std::int32_t contribution) {
        // Compares the request, not just the row. If the row showed request A when the tap came
        // and shows B when the answer arrives, A's answer must not touch B's button.
        if (row && row->extraMsg() == extra) {
            row->OnDonationResult(success, ret, contribution);
            return;
        }
        // Follows the same lock code rule as OnDonationResult; change both together. The captured
        // shared pointer keeps the request alive until the answer comes.
        if (extra) extra->canSend = ret == ChatItemUnionDotationBase::SlingshotLockCode || ret == ChatItemUnionDotationBase::PicLockCode;
        if (success && contribution > 0) RewardMgr::DisplayRewardOf(RewardMgr::GetDisplayParamsForContribution(contribution));
    };
}

// One running activity out of the four is enough. The property row therefore stays open while
// another activity runs, and a prop whose own activity has ended is refused later, with a tip, by
// the activityOnline check.
bool AnyEventShown() {
    IActivity& centre = Services::Get<IActivity>();
    for (const char* activity : {"slingshot", "pic", "fruit", "minecraft"})
        if (centre.IsActivityShow(activity, false)) return true;
    return false;
}

}  // namespace

// ---- the property row ----

bool ChatItemUnionDotation::IsActOutline() const { return !AnyEventShown(); }

void ChatItemUnionDotation::SetExtraInfo(const std::shared_ptr<ChatMsg>& info, const std::any&) {
    Store(info);
    // RefreshButton locks by message, sender and activity but does not look at PropData, so a
    // request without it is locked here.
    if (!_extraMsg || !_extraMsg->PropData || IsActOutline()) {
        Utils::SetButtonLocked(_dotationButton.get(), true, true);
        _colourful = false;
        return;
    }
    const auto& prop = *_extraMsg->PropData;
    if (_contentText) _contentText->set_text(PropertyUtils::GetPropertyNameText(prop.PropertyKey(), prop.SubKey()));
    if (_subKeyText) _subKeyText->set_text(std::to_string(_extraMsg->showIndex));
    if (_propItem) _propItem->SetItem(_extraMsg->PropData);
    RefreshButton();
}

std::int64_t ChatItemUnionDotation::OwnNum() const {
    if (!_extraMsg || !_extraMsg->PropData) return 0;
    const auto& prop = *_extraMsg->PropData;
    // An event prop is counted by the event that owns it, through its trade handler.
    const TradeSource source = PropertyUtils::GetPropTradeType(prop.PropertyKey());
    // Guard cards, and sources with no registered handler, fall through to the general count
    // below.
    if (IsTradeSource(source) && source != TradeSource::GuardCard && TradeSystemMgr::Handler(source))
        return TradeSystemMgr::GetPropNum(source, prop.SubKey(), true);
    return PropertyUtils::GetPropOwnNum(prop.PropertyKey(), prop.SubKey());
}

UnionDotationCheckInput ChatItemUnionDotation::Gather() const {
    UnionDotationCheckInput in;
    in.hasExtra = _extraMsg && _extraMsg->PropData;
    // The remaining fields can stay at their defaults, because the check tests hasExtra before it
    // reads them.
    if (!in.hasExtra) return in;
    const auto& prop = *_extraMsg->PropData;
    in.canSend = _extraMsg->canSend;
    in.serverTime = UserData::ServerTime();
    in.expireTimestamp = _extraMsg->ExpireTimestamp;
    in.activityOnline = PropertyUtils::IsPropActivityOnline(prop.PropertyKey());
    in.requesterIsMember = _msg && UnionData::Instance()->IsUnionMemberByUId(_msg->senderID);
    in.ownNum = OwnNum();
    in.askedNum = prop.Num();
    const TradeSystemMgr* hub = TradeSystemMgr::Instance();
    // Without a trade manager this is false, so it does not block the donation at this step.
    in.allFriendSend = hub && hub->IsAllFriendSendProp(prop.PropertyKey(), prop.SubKey());
    return in;
}

// Runs after the check has passed but tests its pointers again, as the check does not cover the
// trade manager. The shared request goes into the callback so that the answer can be matched to
// it.
void ChatItemUnionDotation::Donate() {
    TradeSystemMgr* hub = TradeSystemMgr::Instance();
    if (!hub || !_extraMsg || !_extraMsg->PropData || !_msg) return;
    const auto& prop = *_extraMsg->PropData;
    hub->SendProp(PropertyUtils::GetPropTradeType(prop.PropertyKey()), _msg->senderID, prop.PropertyKey(), prop.SubKey(),
                  TradeSrc::UnionDotation, ResultFor(this, _extraMsg), TradeSrc::UnionDotation,
                  std::to_string(_extraMsg->MsgId));
}

void ChatItemUnionDotation::ListenToOwnNum() {
    for (const EventName& event : kPropEvents) {
        EventCenter::AddListener(event, {this, &ChatItemUnionDotation::OnPropEvent}, WhileEnabled());
    }
}

void ChatItemUnionDotation::RemapReferences(const engine::CloneMap& map) {
    ChatItemUnionDotationBase::RemapReferences(map);
    _subKeyText = map.Map(_subKeyText.get());
    _propItem = map.Map(_propItem.get());
}

// ---- the card row ----

void ChatItemUnionDotationCard::OnAwake() {
    ChatItemUnionDotationBase::OnAwake();
    if (_propContainer && _cardItemPrefab) {
        engine::GameObject* copy = engine::Instantiate(_cardItemPrefab->gameObject(), &_propContainer->transform());
        copy->SetActive(true);
        _cardItem = copy->GetComponent<UIUnionDonationCardItem>();
    }
    if (_propContainer) _propContainer->SetActive(false);
}

// With no card manager the activity counts as over, which locks the button.
bool ChatItemUnionDotationCard::IsActOutline() const {
    GuardCardMgr* cards = GuardCardMgr::Instance();
    return !cards || !cards->CanShowEntrance();
}

void ChatItemUnionDotationCard::SetExtraInfo(const std::shared_ptr<ChatMsg>& info, const std::any&) {
    Store(info);
    // Cleared first, so a reused row cannot keep the previous card when the lookup below finds
    // none or is skipped.
    _cardData = nullptr;
    if (_extraMsg && _extraMsg->PropData)
        if (GuardCardMgr* cards = GuardCardMgr::Instance())
            _cardData = cards->GetCardData(_extraMsg->PropData->SubKey(), _extraMsg->PropData->PropertyKey());
    if (_cardItem) _cardItem->SetItem(_cardData, nullptr);
    if (_propContainer) _propContainer->SetActive(true);
    if (!_extraMsg || !_extraMsg->PropData || IsActOutline()) {
        Utils::SetButtonLocked(_dotationButton.get(), true, true);
        _colourful = false;
        return;
    }
    if (_contentText) _contentText->set_text(UnionDotationCardData::GetCardGroupNameById(_extraMsg->PropData->SubKey()));
    RefreshButton();
}

// An unknown card counts as none owned, so a request for one or more ends in NotEnough.
std::int64_t ChatItemUnionDotationCard::OwnNum() const { return _cardData ? _cardData->TotalNum : 0; }

UnionDotationCheckInput ChatItemUnionDotationCard::Gather() const {
    UnionDotationCheckInput in;
    in.isCard = true;
    in.hasExtra = _extraMsg && _extraMsg->PropData;
    if (!in.hasExtra) return in;
    in.canSend = _extraMsg->canSend;
    in.serverTime = UserData::ServerTime();
    in.expireTimestamp = _extraMsg->ExpireTimestamp;
    // Cards follow the card feature's own entrance, not the activities that the property row asks
    // about.
    in.activityOnline = !IsActOutline();
    in.requesterIsMember = _msg && UnionData::Instance()->IsUnionMemberByUId(_msg->senderID);
    in.ownNum = OwnNum();
    in.askedNum = _extraMsg->PropData->Num();
    in.allFriendSend = _cardData && _cardData->IsAllReceiveCard();
    // A card that was not found is not sendable, so even a request for zero copies of it would be
    // refused.
    in.cardSendable = _cardData && _cardData->IsSendable();
    return in;
}

void ChatItemUnionDotationCard::Donate() {
    GuardCardMgr* cards = GuardCardMgr::Instance();
    if (!cards || !_extraMsg || !_extraMsg->PropData || !_msg) return;
    const UserId requester = _msg->senderID;
    FriendMgr* friends = FriendMgr::Instance();
    auto requesterRecord = friends ? friends->GetFriendByUid(requester) : nullptr;
    // The requester is a union member and need not be a friend, so a record holding just the id
    // stands in when the friend list has none.
    if (!requesterRecord) requesterRecord = std::make_shared<FriendData>(requester);
    // The request runs as a coroutine and its answer may come after the row has changed or gone,
    // which ResultFor allows for.
    CoroutineProxy::Start(cards->RequestSendCard(requesterRecord, _extraMsg->PropData->SubKey(),
                                                 ResultFor(this, _extraMsg), TradeSrc::UnionDotation,
                                                 std::to_string(_extraMsg->MsgId)));
}

void ChatItemUnionDotationCard::ListenToOwnNum() {
    // This event carries the changed card, so it needs a listener typed to that data, unlike the
    // property events.
    const EventCenter::TypedListener<std::shared_ptr<GuardCardCardData>> listener(
        this, &ChatItemUnionDotationCard::OnCardEvent);
    EventCenter::AddListener(kCardEvent, listener, WhileEnabled());
}

// _cardItem has no line here, because OnAwake creates it for the row.
void ChatItemUnionDotationCard::RemapReferences(const engine::CloneMap& map) {
    ChatItemUnionDotationBase::RemapReferences(map);
    _propContainer = map.Map(_propContainer.get());
    _cardItemPrefab = map.Map(_cardItemPrefab.get());
}

}  // namespace game
