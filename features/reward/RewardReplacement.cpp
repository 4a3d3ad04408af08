/*
 * Loads the replacement table, keeps the rules that apply to this client and rewrites matching
 * reward entries in place. InitConfig starts a coroutine that hands the answer to the parser; a
 * lookup made before the table is ready calls InitConfig itself. The generation number ties each
 * answer to the session that asked for it.
 */
#include "features/reward/RewardReplacement.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/Utils.Text.h"
#include "features/reward/RewardDetailData.h"
#include "state/Global.h"
#include "table.pb.h"

namespace game {

void RewardReplacement::InitConfig() {
    if (_isRequesting) return;
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (!centre) return;
    _isRequesting = true;
    const int generation = _generation;
    // Captures nothing: a coroutine lambda's captures live in the lambda object, which is gone
    // once InitConfig returns, while parameters are copied into the coroutine's frame.
    auto request = [](ConfigCenterMgr* c, RewardReplacement* self, int gen) -> engine::Routine {
        // An answer after the process reset finds its object gone.
        auto current = [self, gen] { return HasInstance() && &Instance() == self && gen == self->_generation; };
        auto parse = [self, current](const ConfigCenterMgr::Table& table) {
            if (!current()) return;
            if (auto ary = ConfigCenterMgr::As<pb::RewardReplacementConfigAry>(table))
                self->ParseRewardReplacementCfg(ary->ary());
        };
        co_await c->RequestConfig(ConfigKey, std::move(parse));
        // Cleared even if no table could be parsed, so a later lookup can ask again. After a Reset
        // the flag belongs to the newer session and is left alone.
        if (current()) self->_isRequesting = false;
    };
    CoroutineProxy::StartWithoutStop(request(centre, this, generation));
}

void RewardReplacement::ParseRewardReplacementCfg(
    const google::protobuf::RepeatedPtrField<pb::RewardReplacementConfig>& cfgs) {
    ParseRewardReplacementCfg(cfgs, Global::VersionCode());
}

void RewardReplacement::ParseRewardReplacementCfg(
    const google::protobuf::RepeatedPtrField<pb::RewardReplacementConfig>& cfgs, int clientVersionCode) {
    _needToReplaceList.clear();
    for (const auto& cfg : cfgs) {
        int maxVersion = 0;
        try {
            maxVersion = Utils::GetVersionCode(cfg.maxversion());
        } catch (const std::invalid_argument&) {
            // A malformed version names no client: the rule is not kept.
        }
        // The limit is exclusive: with a maximum code of 100, a client at 99 keeps the rule and
        // one at 100 does not. The stored copy does not depend on the table's lifetime.
        if (clientVersionCode < maxVersion)
            _needToReplaceList.push_back(std::make_shared<pb::RewardReplacementConfig>(cfg));
    }
    _isReplaceDataReady = true;
}

// The first match in table order wins. The list owns the returned rule, so the pointer holds only
// until the next parse or Reset.
const pb::RewardReplacementConfig* RewardReplacement::FindRule(std::string_view propertyKey,
                                                               std::int32_t subKey) const {
    for (const auto& rule : _needToReplaceList)
        if (rule->originproperty().type() == propertyKey && rule->originproperty().param() == subKey)
            return rule.get();
    return nullptr;
}

void RewardReplacement::ReplaceRewardDetailData(RewardDetailData& data) {
    if (!_isReplaceDataReady) InitConfig();
    const pb::RewardReplacementConfig* rule = FindRule(data.PropertyKey(), data.SubKey());
    if (!rule) return;
    // The whole-number rate, remainder dropped; only where that rate would be 0 (a replacement
    // smaller than its origin, which would wipe the reward out) does the exact share apply.
    const std::int64_t num = rule->replaceproperty().num();
    // At least 1, so an origin amount of 0 cannot divide by zero. Replacing 2 with 5 gives rate 2;
    // replacing 10 with 1 gives rate 0 and passes on the share 1/10.
    const std::int64_t per = std::max<std::int64_t>(1, rule->originproperty().num());
    const std::int64_t rate = num / per;
    if (rate >= 1)
        data.ReplaceReward(rule->replaceproperty(), rate, 1);
    else
        data.ReplaceReward(rule->replaceproperty(), num, per);
}

bool RewardReplacement::IsRewardNeedReplace(std::string_view propertyKey, std::int32_t subKey) {
    if (!_isReplaceDataReady) InitConfig();
    return FindRule(propertyKey, subKey) != nullptr;
}

void RewardReplacement::Reset() {
    _needToReplaceList.clear();
    _isReplaceDataReady = false;
    _isRequesting = false;
    ++_generation;
}

}  // namespace game
