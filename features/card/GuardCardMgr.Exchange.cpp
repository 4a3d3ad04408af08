// The star exchange, the gold-card exchange, the upgrade reward and the universal card.

#include <algorithm>

#include <fmt/format.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/URLs.h"
#include "core/UserData.h"
#include "core/WWWForm.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/card/CardActivities.h"
#include "features/card/ICardWindows.h"
#include "features/card/GuardCardMgr.h"
#include "features/main/NavigationData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "struct.pb.h"
#include "ui/WindowManager.h"

namespace game {

// ---- offers ----

GuardCardExchangeItemData::GuardCardExchangeItemData() : _rewardData(std::make_shared<RewardData>()) {}

// The JSON field times is how often the offer has been used and limit is how often it may be.
GuardCardExchangeItemData::GuardCardExchangeItemData(const Json& json)
    : exchangeId(JsonUtils::GetInt(json, "id")),
      _rewardData(std::make_shared<RewardData>(JsonUtils::GetJson(json, "reward"))),
      NeedStar(JsonUtils::GetInt(json, "star")),
      _exchangeLimitNum(JsonUtils::GetInt(json, "limit")),
      exhangeCurrentNum(JsonUtils::GetInt(json, "times")) {}

std::shared_ptr<RewardDetailData> GuardCardExchangeItemData::rewardDetailData() const {
    // Only the first reward of an offer is exposed; without reward data the result is null.
    return _rewardData ? _rewardData->GetRewardByIndex(0) : nullptr;
}

std::string GuardCardExchangeItemData::ExchangeProcessStr() const {
    return Language::GetText("GuardCard.Exchange.process", exhangeCurrentNum, _exchangeLimitNum);
}

// Loads the offers once. The flag is set after a good reply only, so a failed request can be
// repeated by a later call.
engine::Routine GuardCardMgr::RequestExchangeData() {
    if (_isExchangeDataBack) co_return;
    auto form = std::make_shared<WWWForm>();
    form->AddField("id", activity::ActivityName::GuardCardExchange);
    auto operation = HTTP::Submit(URLs::ActionDetail, form, true);
    co_await operation;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) co_return;
    _isExchangeDataBack = true;
    const Json& offers = JsonUtils::GetArray(JsonUtils::GetJson(*reply, "data"), "exchangeInfo");
    for (const Json& offer : offers) {
        auto item = std::make_shared<GuardCardExchangeItemData>(offer);
        // Keyed by exchange id, so two offers with the same id would leave just the later one.
        guardCardExchangeItemDataDic[item->exchangeId] = item;
    }
    InitExchangeCardDataList();
    SetupExtraStarNum();
}

// Rebuilds the list before the sum, since SetupExtraStarNum only adds up what the list already
// holds.
void GuardCardMgr::SetupExchangeCardData() {
    InitExchangeCardDataList();
    SetupExtraStarNum();
}

void GuardCardMgr::InitExchangeCardDataList() {
    exchangeCardDataList.clear();
    for (const GuardCardGroupPtr& group : _guardCardBaseInfo.Groups())
        for (const GuardCardCardPtr& card : group->CardList) {
            // A card qualifies in one of two ways. If some copies were received, it is in unless
            // IsAllReceiveCard holds. If none were, one copy has to stay with the player: TotalNum
            // 3 is in, TotalNum 1 is out.
            const bool someReceived = card->ReceiveNum > 0 && !card->IsAllReceiveCard();
            const bool ownSpares = card->ReceiveNum < 1 && card->TotalNum - 1 > 0;
            if (someReceived || ownSpares) exchangeCardDataList.push_back(card);
        }
}

void GuardCardMgr::SetupExtraStarNum() {
    ExtraStarNum = 0;
    // Each card counts with its stars times its spare copies: StarNum 3 with 2 left and StarNum 5
    // with 1 left give 11. The sum starts from zero each time, so calling this again is harmless.
    for (const GuardCardCardPtr& card : exchangeCardDataList) ExtraStarNum += card->StarNum * card->LeftNum();
    RefreshExchangeBoxNotice();
}

void GuardCardMgr::RefreshExchangeBoxNotice() {
    int count = 0;
    // An offer used up to its limit does not count, however many stars are at hand: 3 uses of 3 is
    // out, 2 of 3 may count.
    for (const auto& [id, offer] : guardCardExchangeItemDataDic)
        if (offer->NeedStar < ExtraStarNum && offer->exhangeCurrentNum < offer->_exchangeLimitNum) ++count;
    SetShowNotice(count > 0);
}

void GuardCardMgr::SetShowNotice(bool value) {
    // The value is stored before the activity centre is told to refresh, so that a refresh reading
    // it gets the new state.
    _showNotice = value;
    if (auto* centre = activity::ActivityCenterMgr::Instance())
        centre->RefreshActivityNotice(activity::ActivityName::GuardCardExchange);
}

std::string GuardCardMgr::GetExchangeCardDictKey(const GuardCardCardData& card) {
    // Id and type together form the key, because the id alone would not tell a guard card from an
    // action card with the same number. Id 12 with type value 0 gives 12_0.
    return fmt::format("{}_{}", card.Id(), static_cast<int>(card.CardType));
}

// Turns the chosen cards into the text the server expects, as id:count:type joined by underscores.
// The keys 12_0 with count 2 and 15_1 with count 1 give 12:2:0_15:1:1, in the order of the
// container.
std::string GuardCardMgr::BuildExchangeCardInfo(const ExchangeCardDic& cardDic) {
    std::string text;
    for (const auto& [key, count] : cardDic) {
        const std::size_t at = key.find('_');
        const std::string id = key.substr(0, at);
        // A key without an underscore is taken whole as the id and gets type 0.
        const std::string type = at == std::string::npos ? std::string("0") : key.substr(at + 1);
        text += fmt::format("{}:{}:{}_", id, count, type);
    }
    // Removes the last separator. The test matters because pop_back on an empty string is
    // undefined.
    if (!text.empty()) text.pop_back();
    return text;
}

// Takes the chosen cards by value, since they are needed again after two suspensions. Counts and
// stars change only after the server has agreed and the reward display is over.
engine::Routine GuardCardMgr::RequestExchangeReward(ExchangeCardDic cardDic, int exchangeId) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("cardInfo", BuildExchangeCardInfo(cardDic));
    form->AddField("exchangeID", std::to_string(exchangeId));
    auto operation = HTTP::Submit(URLs::GuardCardExchangeReward, form, true);
    co_await HTTP::YieldReturnOperation(operation, true);
    const auto* rsp = operation->GetProtoData<pb::GuardCardExchangeRewardRsp>();
    if (!rsp || rsp->ret() != 0) co_return;
    RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(&rsp->data());
    RewardMgr::DisplayRewardOf(info);
    co_await info->WaitForComplete();
    GuardCardExchangeItemPtr offer;
    // An unknown id leaves offer null and the event still goes out, so its listeners have to
    // accept a null offer.
    if (auto found = guardCardExchangeItemDataDic.find(exchangeId); found != guardCardExchangeItemDataDic.end()) {
        offer = found->second;
        ++offer->exhangeCurrentNum;
    }
    // RefreshNum rebuilds the list, so walk a copy.
    const std::vector<GuardCardCardPtr> cards = exchangeCardDataList;
    for (const GuardCardCardPtr& card : cards) {
        const std::string key = GetExchangeCardDictKey(*card);
        for (const auto& [chosen, count] : cardDic)
            if (chosen == key) card->RefreshNum(-count, 0);
    }
    // Sums the stars again after the last card, so that both the total and the notice reflect the
    // spent copies and the extra use of the offer.
    SetupExtraStarNum();
    EventCenter::Invoke(EventNames::GuardCardExchangeSucc, offer);
}

// ---- the gold-card exchange ----

bool GuardCardMgr::IsGoldExchangeCard(int cardId) const {
    // No activity centre, a hidden activity or data of another type all mean that the card is not
    // part of the exchange.
    auto* centre = activity::ActivityCenterMgr::Instance();
    if (!centre || !centre->IsActivityShow(activity::ActivityName::GoldCardExchange)) return false;
    auto data =
        std::dynamic_pointer_cast<ActDataGoldCardExchange>(centre->GetActDataByID(activity::ActivityName::GoldCardExchange));
    return data && std::find(data->cardIdList.begin(), data->cardIdList.end(), cardId) != data->cardIdList.end();
}

// ---- the upgrade reward ----

engine::Routine GuardCardMgr::RequestUpgradeInfo() {
    auto operation = HTTP::Submit(URLs::GuardCardRequestUpgradeInfo, std::make_shared<WWWForm>(), false);
    co_await operation;
    const auto* rsp = operation->GetProtoData<pb::GuardCardUpgradeInfoRsp>();
    if (!rsp || rsp->ret() != 0) co_return;
    auto reward = std::make_shared<RewardData>(&rsp->rewards().reward());
    std::int64_t sum = 0;
    for (const RewardDetailPtr& detail : reward->DetailRwardList)
        if (detail) sum += detail->Num();
    // With no reward amount and no cards there is nothing to show, so no task is made. Either one
    // alone is enough.
    if (sum <= 0 && rsp->cards().empty()) co_return;
    std::vector<int> cards(rsp->cards().begin(), rsp->cards().end());
    engine::Ref<GuardCardMgr> self(this);
    // The window needs the card table, the player's counts and enabled game content, none of which
    // is certain when this reply arrives. The condition tests them all, and self first, as the
    // manager may be gone.
    auto task = GameTask::Create(
        [reward, cards] {
            Services::Get<ICardWindows>().ShowUpgrade(reward, cards);
        },
        [self] {
            return self && self->_guardCardBaseInfo.isConfigBack && self->_guardCardBaseInfo.isDataBack &&
                   GameStateMgr::Instance() && GameStateMgr::Instance()->ContentEnabled().Value();
        },
        100);
    if (task) {
        task->SetTaskName("GuardCardUpgrade");
        task->Invoke();
    }
}

engine::Routine GuardCardMgr::GetGuardCardUpgradeReward() {
    auto operation = HTTP::Submit(URLs::GuardCardGetUpgradeReward, std::make_shared<WWWForm>(), true);
    co_await HTTP::YieldReturnOperation(operation, true);
    // Runs before the reply is checked, so the windows close on failure too; on success they are
    // closed before the reward appears.
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllWinNotBottom(WinID::None);
    const auto* rsp = operation->GetProtoData<pb::GuardCardUpgradeRewardRsp>();
    if (!rsp || rsp->ret() != 0) co_return;
    RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(&rsp->data());
    RewardMgr::DisplayRewardOf(info);
    co_await info->WaitForComplete();
}

// ---- the universal card ----

int GuardCardMgr::UniversalCardNum() const {
    // Without user data or the property the number reads as 0, which also keeps a countdown from
    // starting.
    if (!Global::userData) return 0;
    auto property = Global::userData->UniversalCard();
    return property ? property->ValueInt() : 0;
}

void GuardCardMgr::SetUniversalCardNum(int value) {
    // Compared with the old number, so this must stay ahead of set_Value. A drop while the timer
    // runs means the card being counted down is gone: its timer stops and the remaining time
    // becomes -1. An equal or higher number leaves the countdown alone.
    if (value < UniversalCardNum() && _universalCardTimer.IsRunning()) {
        _universalCardTimer.Stop();
        _universalCardRemainTime = -1;
    }
    if (Global::userData)
        if (auto property = Global::userData->UniversalCard()) property->set_Value(value);
    if (_navigationData) {
        // Reads the number back from the property, so the navigation shows what was really stored.
        _navigationData->SetCardNums(UniversalCardNum(), MsgNoticeNum());
        _navigationData->TriggerRedNotice();
    }
}

// Works from the clock and not from a tick counter, so late ticks do not stretch the countdown.
// With 60 seconds given and 25500 ms passed, elapsed is 25 and 35 remain. The result never goes
// below 0, and a stored -1 gives 0 as well.
int GuardCardMgr::UniversalCardReduceTime() const {
    const std::int64_t elapsed = (NewDays::LocalTimeStampMilliseconds() - _universalCardBackTime) / 1000;
    return static_cast<int>(std::max<std::int64_t>(0, _universalCardRemainTime - elapsed));
}

void GuardCardMgr::TryUniversalCardTimeCountDown(int time) {
    // Time and moment are stored together, since the remaining time is worked out from the pair.
    // This happens even when no countdown is started.
    _universalCardRemainTime = time;
    _universalCardBackTime = NewDays::LocalTimeStampMilliseconds();
    if (time < 0 || UniversalCardNum() <= 0) return;
    // The old routine must end before a new one starts, or each of them would take off a card.
    _universalCardTimer.Stop();
    _universalCardTimer = StartRoutine(ReduceUniversalCardCountDown());
}

engine::Routine GuardCardMgr::ReduceUniversalCardCountDown() {
    while (UniversalCardReduceTime() > 0) co_await engine::Seconds{1};
    // The setter stops this routine's handle; clear it first so the count runs to its end.
    _universalCardTimer = {};
    // With the handle cleared, the setter skips its own reset, so the time is reset here. The card
    // is then taken off: 2 become 1.
    _universalCardRemainTime = -1;
    SetUniversalCardNum(UniversalCardNum() - 1);
    OnMsgNoticeNumChanged(1);
}

engine::Routine GuardCardMgr::TriggerUniversalCardCountDown() {
    // Asks the server for a new expiry only when a card is held and less than a second is left, so
    // a running countdown is not restarted.
    if (UniversalCardNum() <= 0 || UniversalCardReduceTime() >= 1) co_return;
    auto operation = HTTP::Submit(URLs::GuardCardGetGodExpire, std::make_shared<WWWForm>(), false);
    co_await HTTP::YieldReturnOperation(operation, true);
    const auto* rsp = operation->GetProtoData<pb::GuardGodCardExpireRsp>();
    if (!rsp || rsp->ret() != 0) co_return;
    TryUniversalCardTimeCountDown(rsp->expire());
}

// Trades a universal card for the given card. On failure nothing changes and the callback is not
// called.
engine::Routine GuardCardMgr::ExchangeUniversalCard(GuardCardCardPtr card, std::function<void()> callback) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("id", std::to_string(card->Id()));
    form->AddField("type", std::to_string(static_cast<int>(card->CardType)));
    auto operation = HTTP::Submit(URLs::GuardCardExhcangeGodCard, form, true);
    co_await HTTP::YieldReturnOperation(operation, true);
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) co_return;
    EventCenter::Invoke(EventNames::OnUniversalCardUseSuccess);
    const Json& data = JsonUtils::GetJson(*reply, "data");
    // The server's number is stored as it is, not counted down locally. If it is lower than
    // before, the setter also ends the running countdown.
    SetUniversalCardNum(JsonUtils::GetInt(data, "guardCardGod"));
    RewardMgr::DisplayRewardOf(RewardMgr::GetRewardDisplayInfo(data));
    // The callback is optional. It runs once the reward display has been requested, without
    // waiting for it to finish.
    if (callback) callback();
}

}  // namespace game
