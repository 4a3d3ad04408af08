// The event's tables, picked by the player's country, and the money they define.

#include <algorithm>

#include "core/ConfigCenterMgr.h"
#include "core/KTDebug.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/Utils.Money.h"
#include "core/Utils.Routines.h"
#include "features/events/cashout/EarningOnlineMgr.h"
#include "state/Global.h"
#include "table.pb.h"
#include "proto/ConfigKeys.h"

namespace game::cashout {

namespace {

// Without user data the country is empty, and no row that carries a country code matches.
std::string PlayerCountry() { return Global::userData ? Global::userData->Country() : std::string(); }

// The rows of the player's country, in table order (case counts).
template <class Row>
std::vector<const Row*> CountryRows(const google::protobuf::RepeatedPtrField<Row>& rows, const std::string& country) {
    // The pointers lead into the table itself, so callers must copy what they need before the
    // table goes away.
    std::vector<const Row*> out;
    for (const Row& row : rows)
        if (row.countrycode() == country) out.push_back(&row);
    return out;
}

// Equal sort values keep their table order: A, B and C with 2, 1 and 2 come out as B, A, C.
template <class Row>
std::vector<std::string> SortedNames(const google::protobuf::RepeatedPtrField<Row>& rows) {
    std::vector<const Row*> mine = CountryRows(rows, PlayerCountry());
    std::stable_sort(mine.begin(), mine.end(), [](const Row* a, const Row* b) { return a->sort() < b->sort(); });
    std::vector<std::string> names;
    for (const Row* row : mine) names.push_back(row->name());
    return names;
}

}  // namespace

void EarningOnlineMgr::LoadConfig() {
    StartRoutine(EarningSkinMgr.DownloadSkinAssets());
    // The delayed call can fire after the manager is gone, so it holds a checked reference instead
    // of a bare `this`.
    engine::Ref<EarningOnlineMgr> self(this);
    StartRoutine(Utils::RandomDelayInvoke(
        [self] {
            if (self) self->StartRoutine(self->InitConfig());
        },
        1, 5));
}

// Requests the tables one after another, with a frame between them. If the manager or the config
// centre disappears on the way, the routine stops and IsEarningCfgBack is not set.
engine::Routine EarningOnlineMgr::InitConfig() {
    using Handler = void (EarningOnlineMgr::*)(const google::protobuf::Message*);
    // A further table needs only a row here and a handler of the same signature. Static storage
    // keeps the list valid while the coroutine is suspended.
    static constexpr std::pair<const char*, Handler> kTables[] = {
        {pb::ConfigKeys::EarningOnlineBase, &EarningOnlineMgr::ParseBaseCfg},
        {pb::ConfigKeys::EarningOnlineExchangeRate, &EarningOnlineMgr::ParseCountryCfg},
        {pb::ConfigKeys::EarningOnlineInviteSuccReward, &EarningOnlineMgr::ParseInviteRewardCfg},
        {pb::ConfigKeys::EarningOnlineWithdrawBank, &EarningOnlineMgr::ParseWithdrawBankCfg},
        {pb::ConfigKeys::EarningOnlineWallet, &EarningOnlineMgr::ParseWithdrawWalletCfg},
        {pb::ConfigKeys::EarningOnlineWithdrawPhone, &EarningOnlineMgr::ParseWithdrawPhoneCfg},
        {pb::ConfigKeys::EarningOnlineWithdrawStage, &EarningOnlineMgr::ParseWithdrawStage},
        {pb::ConfigKeys::EarningOnlineLotteryItem, &EarningOnlineMgr::ParseEarningOnlineLotteryRewardCfg},
        {pb::ConfigKeys::EarningOnlineVideoAD, &EarningOnlineMgr::ParseVideoADRewardCfg},
    };
    engine::Ref<EarningOnlineMgr> self(this);
    bool first = true;
    for (const auto& [file, handler] : kTables) {
        if (!first) co_await engine::NextFrame();
        first = false;
        ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
        // Checked again after each wait, because either object may have been destroyed meanwhile.
        if (!self || !centre) co_return;
        // The handler is copied into the callback, so it does not depend on the loop variable, and
        // the reference is tested when the table arrives.
        ConfigCenterMgr::ConfigHandler take = [self, handler = handler](const ConfigCenterMgr::Table& table) {
            if (self) (self.get()->*handler)(table.get());
        };
        std::function<void()> noFailureAction = [] {};
        co_await centre->RequestConfig(file, std::move(take), std::move(noFailureAction));
        if (!self) co_return;
    }
    // Says that the whole list was worked through, not that each table was accepted;
    // InviteBaseCfgBack and StageRewardCfgBack are set by the parsers for that.
    IsEarningCfgBack = true;
}

void EarningOnlineMgr::ParseBaseCfg(const google::protobuf::Message* table) {
    // The cast gives null for a missing table as well as for one of another type, so in both cases
    // the earlier values stay.
    const auto* ary = dynamic_cast<const pb::EarningOnlineBaseConfigAry*>(table);
    if (!ary || ary->ary_size() == 0) return;
    const pb::EarningOnlineBaseConfig& row = ary->ary(0);
    EarningOnlineInviteInfo.SetBaseCfgs(&row);
    // MakeReward yields an empty record for an absent reward, so both entries are non-null. Failed
    // and Again get no entry here.
    dictShareReward[EarningOnlineAuditStatus::Init] = MakeReward(row.has_withdraw() ? &row.withdraw() : nullptr);
    dictShareReward[EarningOnlineAuditStatus::Success] =
        MakeReward(row.has_withdrawsuccess() ? &row.withdrawsuccess() : nullptr);
    EarningOnlineLotteryInfo.SetCostCfg(row.lotterycost());
    NoviceGuideRewardWorth = row.guiderewardworth();
    InviteBaseCfgBack = true;
}

void EarningOnlineMgr::ParseCountryCfg(const google::protobuf::Message* table) {
    const auto* ary = dynamic_cast<const pb::EarningOnlineExchangeRateConfigAry*>(table);
    if (!ary || ary->ary_size() == 0) return;
    const std::string country = PlayerCountry();
    // Only the player's row sets the rate, but the money format of every row is kept, since
    // FormatCurrency can be asked about another country. If a country appears twice, its later row
    // wins.
    for (const pb::EarningOnlineExchangeRateConfig& row : ary->ary()) {
        if (row.countrycode() == country) {
            _rate = {row.redcoin(), row.currency()};
            RuleRefreshTime = row.freshtime();
        }
        _dictCurrencySymbol[row.countrycode()] = row.currencysymbol();
    }
}

void EarningOnlineMgr::ParseInviteRewardCfg(const google::protobuf::Message* table) {
    const auto* ary = dynamic_cast<const pb::EarningOnlineStageRewardConfigAry*>(table);
    // A refused table does not lower the flag, in line with SetStageCfg keeping the ladder it
    // already had.
    if (ary && EarningOnlineInviteInfo.SetStageCfg(*ary)) StageRewardCfgBack = true;
}

void EarningOnlineMgr::ParseWithdrawBankCfg(const google::protobuf::Message* table) {
    if (const auto* ary = dynamic_cast<const pb::EarningOnlineCardConfigAry*>(table)) listBank = SortedNames(ary->ary());
}

void EarningOnlineMgr::ParseWithdrawWalletCfg(const google::protobuf::Message* table) {
    if (const auto* ary = dynamic_cast<const pb::EarningOnlineWalletConfigAry*>(table)) listWallet = SortedNames(ary->ary());
}

void EarningOnlineMgr::ParseWithdrawPhoneCfg(const google::protobuf::Message* table) {
    const auto* ary = dynamic_cast<const pb::EarningOnlinePhoneProductConfigAry*>(table);
    if (!ary) return;
    listOperator.clear();
    // Operators stay in table order, unlike banks and wallets, which are sorted.
    for (const auto* row : CountryRows(ary->ary(), PlayerCountry())) listOperator.push_back(row->product());
}

void EarningOnlineMgr::ParseWithdrawStage(const google::protobuf::Message* table) {
    const auto* ary = dynamic_cast<const pb::EarningOnlineWithdrawChannelConfigAry*>(table);
    if (!ary) return;
    // Reloading replaces the stage objects and with them the server's counts, so the new stages
    // read as used up until counts are set again.
    _listQuota.clear();
    for (const auto* row : CountryRows(ary->ary(), PlayerCountry()))
        _listQuota.push_back(std::make_shared<EarningOnlineQuota>(*row));
}

void EarningOnlineMgr::ParseEarningOnlineLotteryRewardCfg(const google::protobuf::Message* table) {
    const auto* ary = dynamic_cast<const pb::EarningOnlineLotteryConfigAry*>(table);
    if (!ary || ary->ary_size() == 0) return;
    // If the table has rows but none for the player's country, the empty list still goes on and
    // clears the wheel; a table with no rows at all leaves it untouched.
    std::vector<const pb::EarningOnlineLotteryConfig*> rows = CountryRows(ary->ary(), PlayerCountry());
    // Sorted here because SetRewardCfg takes over the order it is given.
    std::stable_sort(rows.begin(), rows.end(), EarningOnlineLotteryItemComparer{});
    EarningOnlineLotteryInfo.SetRewardCfg(rows);
}

void EarningOnlineMgr::ParseVideoADRewardCfg(const google::protobuf::Message* table) {
    const auto* ary = dynamic_cast<const pb::EarningOnlineVideoADConfigAry*>(table);
    if (!ary || ary->ary_size() == 0) return;
    // Reset first, so a table without red coins leaves a range of 0 to 0.
    _minADReward = 0;
    _maxADReward = 0;
    // The range starts at the first row that pays red coins: a leading row without any must
    // not pin the minimum at 0.
    bool anyCoinRow = false;
    for (const pb::EarningOnlineVideoADConfig& row : ary->ary()) {
        const auto& rewards = row.rewards();
        // Only the first red coin item of a row counts. Rows with no coins, 30, 10 and 50 are read
        // as: skip, 30 to 30, 10 to 30, 10 to 50.
        auto coin = std::find_if(rewards.begin(), rewards.end(),
                                 [](const pb::CommonRewardItem& item) { return item.type() == EarningRewardType::RedCoin; });
        if (coin == rewards.end()) continue;
        const std::int64_t n = coin->num();
        if (!anyCoinRow) {
            anyCoinRow = true;
            _minADReward = _maxADReward = n;
        } else {
            _minADReward = std::min(_minADReward, n);
            _maxADReward = std::max(_maxADReward, n);
        }
    }
}

std::string EarningOnlineMgr::FormatCurrency(std::int64_t num, const std::optional<std::string>& country) const {
    const std::string shortened = Utils::ShortenMoney(num);
    // Only an absent country means the player's own; a given one is used as it stands.
    const std::string code = country ? *country : PlayerCountry();
    if (auto format = _dictCurrencySymbol.find(code); format != _dictCurrencySymbol.end()) {
        // The format comes from a table, so a bad one may throw; catching it here still gives the
        // caller a readable amount.
        try {
            return StringUtils::Format(format->second, shortened);
        } catch (const std::exception& error) {
            // A malformed money format from the table falls back to the plain form.
            KTDebug::LogError(LogTag, std::string("currency format of ") + code + ": " + error.what());
        }
    }
    // Also reached when the country has no format, for example before the exchange rate table has
    // arrived.
    return "$ " + shortened;
}

}  // namespace game::cashout
