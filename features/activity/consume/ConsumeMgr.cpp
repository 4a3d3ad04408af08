/*
 * Runs the spend-and-draw activity from request to readable state. A record's initialisation
 * starts RequestData, and ReadDetail turns the reply into dates, prices, rewards, a draw count and
 * two bit masks that the getters read. A draw or claim waits under the loading cover, changes the
 * count or masks only after success, calls back and then raises ClaimConsumeCumulationReward.
 * ReadBack, registered for the draw and claim paths, refreshes the game state and the detail
 * before raising the same event.
 */
#include "features/activity/consume/ConsumeMgr.h"

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/FormOf.h"
#include "core/Services.h"
#include "core/JsonReply.h"
#include "core/WWWForm.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/reward/RewardMgr.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "state/GameStateUtils.h"
#include "state/IGameRefresh.h"

namespace game::activity {

namespace {

// "yyyyMMdd" as "yyyy-MM-dd"; anything else as it came.
std::string DashedDate(const std::string& text) {
    // Checks only for eight digits, not for a real date: "20260301" gives "2026-03-01", while an
    // empty text stays empty.
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos) return text;
    return text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
}

// The by-value pointer lives in the coroutine frame, so the operation stays alive while the
// loading cover waits on it.
engine::Routine Await(std::shared_ptr<HTTPOperation> operation) { co_await operation; }

}  // namespace

engine::Routine ConsumeMgr::RequestData() {
    // Held in the coroutine frame so the manager outlives the suspension, after which its fields
    // are written.
    std::shared_ptr<ConsumeMgr> keep = Instance();
    auto operation = HTTP::Submit(DetailPath, FormOf({{"id", ActivityName::Consume}}), false);
    co_await operation;
    if (const std::shared_ptr<Json>& reply = operation->GetJsonData()) ReadDetail(*reply);
}

void ConsumeMgr::ReadDetail(const Json& reply) {
    const Json* data = PresentMember(reply, "data");
    // A reply without a data object changes nothing: the values of an earlier detail stay, and so
    // does IsDataBack.
    if (!data || !data->is_object()) return;
    _isDataBack = true;
    if (const Json* action = PresentMember(*data, "action"))
        _activityDate = DashedDate(JsonUtils::GetString(*action, "startDate")) + "~" +
                        DashedDate(JsonUtils::GetString(*action, "endDate"));
    // A new object even when the reply has no rare list, so old entries go and GetRareReward still
    // has a non-null pointer.
    _rareRewards = std::make_shared<RewardData>();
    if (const Json* rare = PresentMember(*data, "rare")) _rareRewards->Parse(*rare);
    _cumulationRewards.clear();
    if (const Json* cumu = PresentMember(*data, "cumu"); cumu && cumu->is_array())
        for (const Json& row : *cumu) {
            auto reward = std::make_shared<RewardData>();
            if (const Json* r = PresentMember(row, "reward")) reward->Parse(*r);
            _cumulationRewards.emplace_back(JsonUtils::GetInt(row, "cumu_times"), std::move(reward));
        }
    // Prices by draw count: {"1": 10, "10": 90}, or [{"times": 1, "price": 10}, ...].
    _consumePrice.clear();
    if (const Json* price = PresentMember(*data, "price")) {
        if (price->is_object()) {
            for (const auto& [count, value] : price->items())
                try {
                    // stoi throws on a key that is not a number or is out of range; that entry is
                    // dropped and the others are still read.
                    _consumePrice[std::stoi(count)] = JsonUtils::ToInt(value);
                } catch (const std::exception&) {
                }
        } else if (price->is_array()) {
            for (const Json& row : *price)
                _consumePrice[JsonUtils::GetInt(row, "times")] = JsonUtils::GetInt(row, "price");
        }
    }
    // Without this member the count and both masks fall to 0, so no threshold reads as achieved or
    // claimed.
    const Json* db = PresentMember(*data, "db");
    _cumulationTimes = db ? JsonUtils::GetInt(*db, "CumuTimes") : 0;
    _weeklyAchievementBit = db ? static_cast<std::uint32_t>(JsonUtils::GetInt(*db, "bit")) : 0;
    _claimedBit = db ? static_cast<std::uint32_t>(JsonUtils::GetInt(*db, "bitecv")) : 0;
}

engine::Routine ConsumeMgr::RequestLottery(std::int32_t times, LotteryCallback callBack) {
    std::shared_ptr<ConsumeMgr> keep = Instance();
    auto operation = HTTP::Submit(LotteryPath, FormOf({{"type", std::to_string(times)}}), true);
    engine::RoutineHandle cover = GameStateUtils::ActiveLoadingUntil(Await(operation));
    co_await cover;
    const Json* data = SucceededData(operation);
    if (!data) {
        if (callBack) callBack(nullptr, {});
        co_return;
    }
    _cumulationTimes += times;
    _weeklyAchievementBit |= 1u;
    // The running total decides, not the size of this draw: a single draw that takes the count
    // from 9 to 10 sets this bit too.
    if (_cumulationTimes > 9) _weeklyAchievementBit |= 2u;
    std::vector<bool> rare;
    if (const Json* rewards = PresentMember(*data, "reward"); rewards && rewards->is_array())
        for (const Json& item : *rewards) rare.push_back(JsonUtils::GetInt(item, "rare") == 1);
    // The count and masks are already updated here, so the callback, and the listeners after it,
    // read the new state.
    if (callBack) callBack(RewardMgr::GetRewardDisplayInfo(*data), std::move(rare));
    EventCenter::Invoke(EventNames::ClaimConsumeCumulationReward);
}

engine::Routine ConsumeMgr::RequestCumulationRewards(std::int32_t index, std::function<void(bool)> callBack) {
    std::shared_ptr<ConsumeMgr> keep = Instance();
    auto operation = HTTP::Submit(
        RewardPath, FormOf({{"id", ActivityName::Consume}, {"Index", std::to_string(index)}}), true);
    engine::RoutineHandle cover = GameStateUtils::ActiveLoadingUntil(Await(operation));
    co_await cover;
    const Json* data = SucceededData(operation);
    if (!data) {
        if (callBack) callBack(false);
        co_return;
    }
    // Claims count from 1 and bits from 0: index 1 sets bit 0, and 33 wraps to bit 0 again. The
    // second modulus keeps the shift within 0 to 31 for an index below 1, since C++ gives a
    // negative remainder there.
    _claimedBit |= 1u << (static_cast<std::uint32_t>(((index - 1) % MaskBits + MaskBits) % MaskBits));
    RewardMgr::DisplayRewardOf(RewardMgr::GetRewardDisplayInfo(*data));
    if (callBack) callBack(true);
    EventCenter::Invoke(EventNames::ClaimConsumeCumulationReward);
}

engine::Routine ConsumeMgr::ReadBack() {
    std::shared_ptr<ConsumeMgr> keep = Instance();
    // The order matters: the event comes last, so listeners read the refreshed player state and
    // detail.
    co_await Services::Get<IGameRefresh>().UpdateGame();
    co_await RequestData();
    EventCenter::Invoke(EventNames::ClaimConsumeCumulationReward);
}

std::int32_t ConsumeMgr::GetConsumePrice(std::int32_t times) const {
    auto found = _consumePrice.find(times);
    return found == _consumePrice.end() ? 0 : found->second;
}

RewardDetailPtr ConsumeMgr::GetRareReward(int index) const { return _rareRewards->GetRewardByIndex(index); }

const ConsumeCumulationReward& ConsumeMgr::GetCumulationReward(int index) const {
    static const ConsumeCumulationReward empty;
    if (index < 0 || index >= static_cast<int>(_cumulationRewards.size())) return empty;
    return _cumulationRewards[static_cast<std::size_t>(index)];
}

bool ConsumeMgr::IsAchieve(int index) const {
    // An index out of range yields the empty entry, whose need is 0, and the test for at least 1
    // then makes the answer false.
    const std::int32_t need = GetCumulationReward(index).CumulationTimes;
    return need >= 1 && _cumulationTimes >= need;
}

bool ConsumeMgr::IsClaimed(int index) const {
    // The index is 0-based here, as in IsAchieve, so index 0 reads the bit that claiming threshold
    // 1 sets.
    return index >= 0 && (_claimedBit & (1u << static_cast<std::uint32_t>(index % MaskBits))) != 0;
}

bool ConsumeMgr::CanClaimCumulation() const {
    for (int i = 0; i < CumulationRewardsCount(); ++i)
        if (IsAchieve(i) && !IsClaimed(i)) return true;
    return false;
}

// ---- the record ----

ActDataConsume::ActDataConsume(const pb::ActData& row) : ActivityData(row, true) {
    ReportModuleID = ReportModule;
    ClickModuleID = static_cast<ReportEntranceClickModuleID>(ClickModule);
}

void ActDataConsume::OnInitData() { CoroutineProxy::Start(ConsumeMgr::Instance()->RequestData()); }

void ActDataConsume::RegisterKind(Owner owner) {
    ActivityDataFactory::RegisterKind<ActDataConsume>(ActivityName::Consume, owner);
    ReadBacks::Register({ConsumeMgr::LotteryPath, ConsumeMgr::RewardPath}, owner,
                        [] { return ConsumeMgr::Instance()->ReadBack(); });
}

}  // namespace game::activity
