/*
 * Estimates the coins in the mine between server replies and sends the claim and level-up
 * requests. A reply sets the grade and a base amount, RecordRequestTime marks the moment, and
 * Money adds the growth since then from the grade table. Base and time belong together: a new base
 * with an old time would count the same growth twice. The player's coin balance lives in the
 * global user data and is overwritten with the totals the server sends.
 */
#include "features/main/coinmine/SavingPotData.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/CheckedInteger.h"
#include "core/EventCenter.h"
#include "core/JsonUtils.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/WWWForm.h"
#include "engine/Time.h"
#include "features/main/coinmine/IPassedFriends.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/Global.h"
#include "table.pb.h"

namespace game {

namespace {

constexpr double kSecondsPerDay = 86400;

void Notice() { EventCenter::Invoke(EventNames::UpdateNoticeNum); }

// Without user data the balance reads as 0 and writes are dropped.
std::int64_t Coins() { return Global::userData ? Global::userData->Money()->Value() : 0; }
void SetCoins(std::int64_t value) {
    if (Global::userData) Global::userData->Money()->set_Value(value);
}

}  // namespace

// Elapsed mine time is monotonic: the device's wall clock may be moved by the player.
double SavingPotData::Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

// With an output of 86400 a day the mine gains one coin a second, so a base of 50 gives 80 after
// 30 seconds, if the storage holds that much. Until the grade table has arrived both output and
// maximum are 0, and so is the result.
float SavingPotData::Money() const {
    const double perSecond = static_cast<double>(GetOutputPerDay(_level)) / kSecondsPerDay;
    const double elapsed = std::max(0.0, Now() - _requestTime);
    const float grown = _money + static_cast<float>(perSecond * elapsed);
    return std::min(grown, static_cast<float>(GetMaxStorageGold(CurrentLevel)));
}

// Outputs add up over the grades: with products 100, 150 and 200 for grades 1 to 3, level 2 yields
// 250. A level that is not in the table yields 0, not the sum of the grades below it.
std::int64_t SavingPotData::GetOutputPerDay(int level) const {
    if (level < 0 || !_configDict.count(static_cast<std::uint32_t>(level))) return 0;
    std::int64_t sum = 0;
    for (const auto& [grade, record] : _configDict)
        if (grade <= static_cast<std::uint32_t>(level)) sum += record.product;
    return sum;
}

std::int64_t SavingPotData::GetMaxStorageGold(int level) const {
    // Values from 99998 up stand for the current grade; lower ones are looked up as they are.
    if (level >= CurrentLevel - 1) level = _level;
    if (level < 0) return 0;
    const auto it = _configDict.find(static_cast<std::uint32_t>(level));
    return it == _configDict.end() ? 0 : it->second.maxProduct;
}

// The price comes from the current grade's own row: a rate of 1.5 and a product of 101 make 151.5,
// which is rounded up to 152. NoCost is returned when the grade has no row.
std::int64_t SavingPotData::GetLevelUpCost() const {
    if (_level < 0) return NoCost;
    const auto it = _configDict.find(static_cast<std::uint32_t>(_level));
    if (it == _configDict.end()) return NoCost;
    // Single precision as the table holds it; whole coins, never rounded to hundreds.
    const float price = it->second.rate * static_cast<float>(it->second.product);
    return CheckedInteger<std::int64_t>(std::ceil(price)).value_or(NoCost);  // a table's overflow is no price
}

bool SavingPotData::MoneyIsFull() const {
    if (_level < 1) return false;
    return Money() >= static_cast<float>(GetMaxStorageGold(CurrentLevel));
}

// Before the first reply both levels are 0, so the second test already rules an upgrade out.
bool SavingPotData::IsCanUpgrade() const { return Coins() >= GetLevelUpCost() && _maxLevel != _level; }

// Does not mark the time itself; callers follow it with RecordRequestTime, as ParseData does.
void SavingPotData::Parse(const Json& json) {
    _level = JsonUtils::GetInt(json, "nowGrade", 0);
    _maxLevel = JsonUtils::GetInt(json, "maxGrade", 0);
    // When the reply carries no amount, the current estimate becomes the new base, which folds in
    // the growth so far.
    _money = json.contains("getMoney") ? JsonUtils::GetFloat(json, "getMoney", 0) : Money();
    const std::int64_t total = JsonUtils::GetLong(json, "totalMoney", 0);
    // A missing total reads as 0 and leaves the balance as it was.
    if (total > 0) SetCoins(total);
    Notice();
}

void SavingPotData::ParseData(const Json& json) {
    Parse(json);
    RecordRequestTime();
}

void SavingPotData::RecordRequestTime() { _requestTime = Now(); }

void SavingPotData::ParseConfig(const pb::ShellConfigAry* configAry) {
    if (!configAry) return;
    std::map<std::uint32_t, ShellGrade> grades;
    for (const pb::ShellConfig& row : configAry->ary())
        grades[row.grade()] = ShellGrade{row.grade(), row.rate(), row.maxproduct(), row.product()};
    ParseConfig(grades);
}

void SavingPotData::ParseConfig(const std::map<std::uint32_t, ShellGrade>& grades) {
    if (!_configDict.empty()) return;
    _configDict = grades;
    Notice();
}

// Rounds up to a whole coin first and then down to hundreds: 1234.2 becomes 1235 and then 1200,
// while 99.5 becomes 100 and can be claimed. At 99 or less the result is 0.
std::int64_t SavingPotData::ClaimAmount() const {
    const std::int64_t whole = CheckedInteger<std::int64_t>(std::ceil(Money())).value_or(0);
    return whole / 100 * 100;
}

engine::Routine SavingPotData::RequestLevelup() {
    if (_onRequesting) co_return;
    _onRequesting = true;
    // Taken before the request, because a good reply raises the grade and GetLevelUpCost would
    // then give the next price.
    const std::int64_t cost = GetLevelUpCost();
    auto operation = HTTP::Submit(BuyPath, std::make_shared<WWWForm>(), false);
    co_await HTTP::YieldReturnOperation(operation, false);
    _onRequesting = false;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    // A missing reply counts as -1, so past the error branch the reply is known to exist.
    const std::int32_t ret = reply ? JsonUtils::GetRequestRet(*reply) : -1;
    if (ret != 0) {
        // A lost reply has its one tip from the request layer.
        if (!operation->OutcomeUnknown()) ErrorCodeHelper::ProcessErrorCodeGenerally(ret);
        // When the server finds too few coins, its own figure replaces the local balance.
        if (ret == E_LESS_MONEY && reply && reply->contains("money")) SetCoins(JsonUtils::GetLong(*reply, "money"));
        co_return;
    }
    if (Global::userData) Global::userData->set_MoneyHaveCost(Global::userData->MoneyHaveCost() + cost);
    Parse(*reply);
    RecordRequestTime();
    Services::Get<IPassedFriends>().ShowBeyondFriendRank();
}

// A failed claim returns without changing the mine or the balance and without running the
// callback.
engine::Routine SavingPotData::ClaimRequest(std::function<void()> callback) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("money", std::to_string(ClaimAmount()));
    auto operation = HTTP::Submit(MoneyPath, form, true);
    co_await HTTP::YieldReturnOperation(operation, false);
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) co_return;
    if (reply->contains("totalMoney")) SetCoins(JsonUtils::GetLong(*reply, "totalMoney"));
    // What the server left in the mine becomes the new base for the estimate.
    _money = static_cast<float>(JsonUtils::GetInt(*reply, "retain", 0));
    Notice();
    RecordRequestTime();
    if (callback) callback();
}

}  // namespace game
