/*
 * Fills the puzzle's reward detail, rules and message windows and passes their taps on. The first
 * two read the shared PuzzleBoard::Data, and claims go back through the UIPuzzle board, with a
 * flag telling whether the paid extra is wanted. The message window requests its list at each
 * opening, parses the reply and hands each entry to a row's Init. A row is filled again for other
 * messages, so its setters also switch off what the other kind of message shows.
 */
#include "screens/events/puzzle/UIPuzzleWindows.h"

#include <nlohmann/json.hpp>

#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/LanguageController.h"
#include "core/PlayerBaseData.h"
#include "core/UserData.h"
#include "core/Utils.Text.h"
#include "core/URLs.h"
#include "core/WWWForm.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/puzzle/PuzzleBoard.h"
#include "features/events/puzzle/PuzzleData.h"
#include "features/social/FriendData.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "screens/events/puzzle/UIPuzzle.h"
#include "screens/events/puzzle/PuzzleUi.h"
#include "state/Global.h"
#include "ui/ConfirmDialogs.h"
#include "report.pb.h"
#include "ui/VirtualList.h"
#include "ui/Widgets.h"

namespace game::puzzle {

namespace {

using namespace widgets;

// The analytics prop id of the paid extra reward.
constexpr int ExtraRewardPropId = 116;

// Without a language controller the names are shortened as alphabetic ones.
bool Alphabetic() {
    std::shared_ptr<LanguageController> languages = LanguageController::Instance();
    return !languages || languages->IsCurrentAlphabeticLanguage();
}

}  // namespace

// ---- the reward detail ----

void UIPuzzleRewardDetail::OnAwake() {
    _priceText = Find<engine::ui::Text>(*this, "Content/Price");
    // Only direct children that carry a preview count, and their order under the parent is the
    // order in which OnOpen fills them.
    if (engine::GameObject* rewards = FindGo(*this, "Content/Rewards"))
        for (engine::Transform* child : rewards->transform().children())
            if (auto* item = child->gameObject().GetComponent<RewardPreviewItem>()) _rewards.push_back(item);
    engine::Ref<UIPuzzleRewardDetail> self(this);
    OnClick(*this, "Content/Close", CloseOf(this));
    OnClick(*this, "Content/Claim", [self] {
        if (self) self->OnClaimBtnClicked();
    });
    OnClick(*this, "Content/DoubleClaim", [self] {
        if (self) self->OnDoubleClaimBtnClicked();
    });
}

void UIPuzzleRewardDetail::OnOpen(const std::any&) {
    const std::shared_ptr<PuzzleData>& data = PuzzleBoard::Data;
    // Without data the window opens with whatever it showed before.
    if (!data) return;
    if (_priceText) _priceText->set_text(std::to_string(data->extraRewardPrice));
    // The conditional yields a temporary in both cases, and the reference keeps it alive to the
    // end of the method. A set without a reward is shown as a default RewardData.
    const RewardData& reward = data->Reward ? *data->Reward : RewardData();
    if (reward.RewardCount() > static_cast<int>(_rewards.size()))
        KTDebug::LogWarning(UIPuzzle::LogTag, "the set reward has more entries than the window shows");
    // With 4 slots and 3 rewards, slots 0 to 2 are filled and slot 3 is hidden. With 5 rewards the
    // fifth is only logged, as the window makes no new slots.
    for (std::size_t i = 0; i < _rewards.size(); ++i) {
        if (!_rewards[i]) continue;
        if (static_cast<int>(i) < reward.RewardCount()) {
            // An earlier opening with fewer rewards may have hidden this slot.
            _rewards[i]->gameObject().SetActive(true);
            _rewards[i]->SetItem(reward.GetRewardByIndex(static_cast<int>(i)));
        } else {
            _rewards[i]->HideItem();
        }
        _rewards[i]->SetTextScale(NumScale);
    }
    // Reported when the offer is shown, not when it is bought, and only while an extra is left to
    // buy.
    if (data->extraRewardRemainCount > 0) {
        auto record = std::make_shared<ReportOptionalData>(
            ReportAction::ClickTrade, ReportOperationType::Active,
            ReportModules(pb::ReportMod1Action, pb::ReportMod2GiftPackage, pb::ReportMod3AdditionalGiftBag, ""), 0);
        record->PropId = ExtraRewardPropId;
        ReportHelper::ReportToDataCenter(std::move(record));
    }
}

// Claims the set reward without the extra. The window closes first, and if the board is gone by
// now, closing is all that happens.
void UIPuzzleRewardDetail::OnClaimBtnClicked() {
    CloseWithoutParam();
    if (UIPuzzle* board = UIPuzzle::Instance()) board->GetReward(false);
}

void UIPuzzleRewardDetail::OnDoubleClaimBtnClicked() {
    // The count is read at the tap, not kept from the opening. At 0, or without data, a dialog
    // tells the player so and this window stays open for the plain claim; at 1 the purchase goes
    // on.
    if (!PuzzleBoard::Data || PuzzleBoard::Data->extraRewardRemainCount < 1) {
        ConfirmOptionParam param(Language::GetText("UI.Puzzle.DoubleReward.noExchangeCount"), ConfirmOptionParam::Handler{},
                                 {}, {}, "", false, ConfirmOptionParam::RoleType::LittleGirlInset);
        CoroutineProxy::Start(UIConfirmOption::Show(std::move(param)));
        return;
    }
    DoGetDoubleReward();
}

void UIPuzzleRewardDetail::DoGetDoubleReward() {
    CloseWithoutParam();
    if (UIPuzzle* board = UIPuzzle::Instance()) board->GetReward(true);
}

// ---- the rules ----

void UIPuzzleRule::OnAwake() {
    // AfterLine adds nothing without this template, so it is looked up before the base's OnAwake
    // gets to run.
    _rewardRowAsset = FindGo(*this, "Templates/RewardRow");
    NumberedRulesWin::OnAwake();
}

void UIPuzzleRule::AfterLine(engine::GameObject& title, std::size_t index, std::size_t line) {
    if (index != RewardTitleIndex || line != 0 || !_rewardRowAsset) return;
    engine::GameObject* row = ShownCopy(*_rewardRowAsset, title.transform(), "RewardRow");
    // The row sits under a rule title that already has its text, so its own title is hidden.
    if (engine::Transform* rowTitle = row->transform().Find("Title")) rowTitle->gameObject().SetActive(false);
    std::vector<RewardPreviewItem*> items;
    if (engine::Transform* list = row->transform().Find("Items"))
        for (engine::Transform* child : list->children())
            if (auto* preview = child->gameObject().GetComponent<RewardPreviewItem>()) items.push_back(preview);
    // Without a reward the row still stands, with its previews as the template has them.
    if (PuzzleBoard::Data && PuzzleBoard::Data->Reward) ui::ShowRewards(*PuzzleBoard::Data->Reward, items);
    _rewardRow = row;
}

// ---- the messages ----

void UIPuzzleMsgItem::Awake() {
    _nickInfo = Find<PlayerInfoUI>(*this, "Nick");
    _msgDescText = Find<engine::ui::Text>(*this, "Desc");
    _msgRemainSecondText = Find<engine::ui::Text>(*this, "Remain");
    _sendPuzzleGo = FindGo(*this, "Gift");
    _receivedArrow = FindGo(*this, "Gift/Received");
    _givenArrow = FindGo(*this, "Gift/Given");
    _lookTradeBtn = FindGo(*this, "LookTrade");
    if (_msgRemainSecondText) _msgRemainSecondText->gameObject().SetActive(false);
    // The size laid out in the asset is kept as the small one, because SetTradeMsgDetail later
    // overwrites it and has to find its way back.
    if (auto* rect = _msgDescText ? _msgDescText->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr)
        _msgDescTextMinSize = rect->sizeDelta();
    engine::Ref<UIPuzzleMsgItem> self(this);
    OnClick(*this, "LookTrade", [self] {
        if (self) self->CheckTradeInfo();
    });
}

// The message is copied into the row first, since the nameplates, the texts and a later tap on the
// trade button all read that copy. The nameplates come before the content, which picks one of
// them.
void UIPuzzleMsgItem::Init(const PuzzleMsgData& msgData) {
    _msgItemData = msgData;
    InitNickInfo();
    if (msgData.msgType == PuzzleMsgType::Trade)
        SetTradeContent();
    else
        SetSendContent();
}

void UIPuzzleMsgItem::InitNickInfo() {
    // Both are emptied first, so a message without a friend doesn't keep the friend of the row's
    // previous message.
    _selfNickInfo.reset();
    _friendNickInfo.reset();
    if (Global::userData && Global::userData->BaseData())
        _selfNickInfo.emplace(Global::userData->BaseData(), NickLengthLimit, false);
    if (_msgItemData.friendData && _msgItemData.friendData->BaseData())
        _friendNickInfo.emplace(_msgItemData.friendData->BaseData(), NickLengthLimit, false);
}

void UIPuzzleMsgItem::SetNickInfo(const std::optional<PlayerInfoUI::PlayerInfoUIParam>& param) {
    if (_nickInfo) _nickInfo->Init(param);
}

// The nameplate shows whoever acted: the player for a trade sent, concluded or expired, the friend
// for one received, accepted or refused. Open trades pass their remaining time and show the trade
// button; settled ones pass an empty time, take the large text size and hide the button.
void UIPuzzleMsgItem::SetTradeContent() {
    const PuzzleMsgData& d = _msgItemData;
    const std::string friendName =
        Utils::ShortenNick(d.friendData ? d.friendData->Name() : std::string(), FriendNameWidth, Alphabetic());
    switch (d.tradeType) {
        case FriendTradeType::TradeSend:
            SetNickInfo(_selfNickInfo);
            SetTradeMsgDetail(Language::GetText("UI.Puzzle.msg.ITrade"), false, d.msgRemainSeconds, true);
            break;
        case FriendTradeType::TradeRecv:
            SetNickInfo(_friendNickInfo);
            SetTradeMsgDetail(Language::GetText("UI.Puzzle.msg.TradeMe"), false, d.msgRemainSeconds, true);
            break;
        case FriendTradeType::TradeSucc:
            SetNickInfo(_selfNickInfo);
            // The argument order follows each text: for piece 3 against piece 5 this one gets 3,
            // the friend's name, 5, while TradeMeOver below gets the name, 3, 5.
            SetTradeMsgDetail(Language::GetText("UI.Puzzle.msg.ITradeOver", d.selfPuzzleId, friendName, d.expectId), true,
                              "", false);
            break;
        case FriendTradeType::TradeRecvSucc:
            SetNickInfo(_friendNickInfo);
            SetTradeMsgDetail(Language::GetText("UI.Puzzle.msg.TradeMeOver", friendName, d.selfPuzzleId, d.expectId),
                              true, "", false);
            break;
        case FriendTradeType::TradeExpire:
            SetNickInfo(_selfNickInfo);
            SetTradeMsgDetail(Language::GetText("UI.Puzzle.msg.ITradeInvalid", d.selfPuzzleId), true, "", false);
            break;
        case FriendTradeType::TradeRefuse:
            SetNickInfo(_friendNickInfo);
            SetTradeMsgDetail(Language::GetText("UI.Puzzle.msg.TradeMeRefuse", friendName, d.selfPuzzleId), true, "",
                              false);
            break;
        default: break;
    }
    // The gift part belongs to sent pieces and may still be on from such a message in this row.
    if (_sendPuzzleGo) _sendPuzzleGo->SetActive(false);
}

void UIPuzzleMsgItem::SetTradeMsgDetail(const std::string& text, bool isTradeMsgMaxSize,
                                        const std::string& remainTimeText, bool isShowTradeBtn) {
    if (_msgDescText) {
        _msgDescText->set_text(text);
        if (auto* rect = _msgDescText->gameObject().GetComponent<engine::ui::RectTransform>())
            rect->set_sizeDelta(isTradeMsgMaxSize ? MsgDescTextMaxSize : _msgDescTextMinSize);
    }
    if (_msgRemainSecondText) {
        // The time needs both a text and the message's own consent: a settled trade fails the
        // first test, and an open one with showRemainTime off fails the second.
        const bool shown = !remainTimeText.empty() && _msgItemData.showRemainTime;
        _msgRemainSecondText->set_text(shown ? Language::GetText("UI.TradeMsg.RemainSecond", remainTimeText) : "");
        _msgRemainSecondText->gameObject().SetActive(shown);
    }
    if (_lookTradeBtn) _lookTradeBtn->SetActive(isShowTradeBtn);
}

void UIPuzzleMsgItem::SetSendContent() {
    const PuzzleMsgData& d = _msgItemData;
    const std::string friendName =
        Utils::ShortenNick(d.friendData ? d.friendData->Name() : std::string(), FriendNameWidth, Alphabetic());
    // A piece from the system counts as received too. When a message has no friendData, the name
    // is empty and so is the friend's nameplate.
    const bool received = d.msgType == PuzzleMsgType::Acquire || d.msgType == PuzzleMsgType::AcquireFromSystem;
    if (received || d.msgType == PuzzleMsgType::Send) {
        SetNickInfo(received ? _friendNickInfo : _selfNickInfo);
        if (_msgDescText)
            _msgDescText->set_text(
                Language::GetText(received ? "UI.Puzzle.msg.news" : "UI.Puzzle.msg.news0", friendName, d.selfPuzzleId));
        if (_receivedArrow) _receivedArrow->SetActive(received);
        if (_givenArrow) _givenArrow->SetActive(!received);
    }
    // These undo what a trade message may have left on in this row.
    if (_sendPuzzleGo) _sendPuzzleGo->SetActive(true);
    if (_lookTradeBtn) _lookTradeBtn->SetActive(false);
    if (_msgRemainSecondText) _msgRemainSecondText->gameObject().SetActive(false);
}

void UIPuzzleMsgItem::CheckTradeInfo() {
    TradeSystemMgr* hub = TradeSystemMgr::Instance();
    if (!hub) return;
    const PuzzleMsgData& d = _msgItemData;
    // The two piece ids swap with the direction. With selfPuzzleId 3 and expectId 5, a sent trade
    // passes 3 first and 5 last, a received one 5 first and 3 last. The button shows only for
    // these two types, so whatever isn't sent is taken as received.
    const bool sent = d.tradeType == FriendTradeType::TradeSend;
    hub->ShowTradePanel(TradeInfo(sent ? d.selfPuzzleId : d.expectId, d.friendData,
                                  sent ? FriendTradeType::TradeSend : FriendTradeType::TradeRecv,
                                  sent ? d.expectId : d.selfPuzzleId, TradeSource::Puzzle, 0));
}

void UIPuzzleMsg::OnAwake() {
    _msgContainerGo = FindGo(*this, "Content/List");
    BindList();
    // The notice of an empty list stays off at first, so the window doesn't claim there are no
    // messages while the request is still running.
    Show(_noMsg.get(), false);
}

void UIPuzzleMsg::OnOpen(const std::any&) {
    StartRoutine(RequestData());
}

void UIPuzzleMsg::OnClose() {
    UIWin::OnClose();
    // The rows go with the window, and the next opening requests the list afresh.
    _dataList.clear();
    if (vlist) vlist->ClearList();
    if (PuzzleBoard::Data) PuzzleBoard::Data->MarkRedPoint(PuzzleData::RedPointType::tradePiece, false);
}

engine::Routine UIPuzzleMsg::RequestData() {
    engine::Ref<UIPuzzleMsg> self(this);
    auto operation = HTTP::Submit(URLs::SentPuzzleMsg, std::make_shared<WWWForm>(), false);
    co_await HTTP::YieldReturnOperation(operation, true);
    // The window may be destroyed while the request runs, so no member is touched before this
    // test.
    if (!self) co_return;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    // A missing reply becomes an error code, which must not be 0: the branch below is what keeps a
    // null reply from reaching Parse.
    const std::int32_t ret = reply ? JsonUtils::GetRequestRet(*reply) : HTTP::UnknowErrorCode;
    if (ret != 0) {
        // A lost reply has its one tip from the request layer.
        if (!operation->OutcomeUnknown()) ErrorCodeHelper::ProcessErrorCodeGenerally(ret);
        co_return;
    }
    Parse(*reply);
}

void UIPuzzleMsg::Parse(const Json& json) {
    _dataList = PuzzleMsgData::ParseList(json);
    // ShowList runs for an empty list as well, with the container already hidden.
    Show(_msgContainerGo.get(), !_dataList.empty());
    ShowList();
}

}  // namespace game::puzzle
